/*
 * Checks the value semantics of the connection state and its parts with Qt's data-driven tests. It
 * covers the initial state, copyWith, equality over every field, equality of local and cloud
 * options, subscribe sort options, and connection events. Most tests start from fullState, where
 * every field differs from its initial value, so a change to any single field shows up in a
 * comparison. Each _data slot fills a table, and its paired slot runs once per row, reading the
 * columns with QFETCH. A Mutation lambda in a row states the expected effect by editing a copy by
 * hand, so one check serves every row.
 */
#include "protocol/src/connection/connection_event.h"
#include "protocol/src/connection/connection_state.h"
#include "protocol/src/connection/outgoing/dimmer/dimmer_requests.h"
#include "protocol/src/connection/outgoing/relay/relay_requests.h"
#include "protocol/src/models/reports/reports.h"

#include <QTest>

#include <functional>

namespace {

// Every function sits on central unit 1, type 1, and differs only by load. The room argument lets
// cloudOptionsEquality keep the address and change only the room.
VexoFunction stateFunction(int load, const QString &room = QStringLiteral("Hall")) {
    VexoFunction f;
    f.name = QStringLiteral("Light %1").arg(load);
    f.room = room;
    f.address = VexoAddress{1, 1, load};
    return f;
}

// Each call makes a new object. Two calls with the same numbers therefore give reports that are
// equal in value but distinct in identity, which reportsCompareByIdentity and eventEquality depend
// on. Only the last argument varies in these tests, between 255 and 0.
std::shared_ptr<const Report> stateRelayReport(int load, int state) {
    return std::make_shared<const RelayReport>(VexoAddress{1, 1, load}, 0, state);
}

// The creation date and the central units text are set only so the equality rows can change them
// and show that options still compare equal.
VexoLocalConnectionOptions localOptions() {
    return {.ipAddress = QStringLiteral("127.0.0.7"),
            .functions = {stateFunction(1), stateFunction(2)},
            .xmlCreationDate = QDateTime(QDate(2023, 5, 1), QTime(12, 0), Qt::UTC),
            .xmlCentrales = QStringLiteral("1;2")};
}

// kmrNumber is left at its default, which optionsSpeakAsThisProduct expects to be 40731. The rows
// that set it to another value must compare unequal.
VexoCloudConnectionOptions cloudOptions() {
    return {.amqpUsername = QStringLiteral("ui_40731_17"),
            .devicePassword = QStringLiteral("s3cret"),
            .email = QStringLiteral("user@example.org"),
            .functions = {stateFunction(1)},
            .installationId = 1234,
            .xmlCreationDate = QDateTime(QDate(2023, 5, 1), QTime(12, 0), Qt::UTC),
            .xmlCentrales = QStringLiteral("1")};
}

// Carries a message as its second field, so the "error object" row in everyFieldCounts has
// something to reset.
const ConnectionErrorState refused{ConnectionErrorType::socketConnectOS,
                                   QStringLiteral("Connection refused")};

// A state with every field away from its initial value.
ConnectionState fullState() {
    ConnectionState state;
    state.type = ConnectionType::cloud;
    state.status = ConnectionStatus::error;
    state.error = refused;
    // The map key is the report's id. The two calls build separate objects, but both sit at
    // address 1.1.1, so they share an id and the map holds one entry.
    state.reports = {{stateRelayReport(1, 255)->id(), stateRelayReport(1, 255)}};
    state.retryCount = 3;
    state.publicIp = QStringLiteral("127.0.0.9");
    state.localConnectionOptions = localOptions();
    state.cloudConnectionOptions = cloudOptions();
    return state;
}

using Mutation = std::function<void(ConnectionState &)>;

} // namespace

// These declarations let the types serve as QTest columns and QFETCH targets. Mutation is a
// std::function alias, so each row can carry a lambda.
Q_DECLARE_METATYPE(ConnectionStateChanges)
Q_DECLARE_METATYPE(Mutation)
Q_DECLARE_METATYPE(VexoLocalConnectionOptions)
Q_DECLARE_METATYPE(VexoCloudConnectionOptions)
Q_DECLARE_METATYPE(ConnectionSubscribeSortOption)
Q_DECLARE_METATYPE(ConnectionEvent)

class TestConnectionState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initialState() {
        const ConnectionState state = ConnectionState::initial();
        QCOMPARE(state.type, ConnectionType::unset);
        QCOMPARE(state.status, ConnectionStatus::idle);
        QVERIFY(!state.error);
        QVERIFY(state.reports.isEmpty());
        QCOMPARE(state.retryCount, 0);
        QVERIFY(!state.publicIp);
        QVERIFY(!state.localConnectionOptions);
        QVERIFY(!state.cloudConnectionOptions);
        // Two separately built initial states must compare equal, so equality never depends on
        // object identity for an empty state.
        QVERIFY(ConnectionState::initial() == ConnectionState::initial());
    }

    // Each change touches its own field and nothing else.
    void copyWith_data() {
        // changes is what copyWith receives, and expected applies the same change by hand to a
        // copy of fullState.
        QTest::addColumn<ConnectionStateChanges>("changes");
        QTest::addColumn<Mutation>("expected");

        const auto otherReports =
            ConnectionReports{{stateRelayReport(2, 0)->id(), stateRelayReport(2, 0)}};
        const ConnectionErrorState timeout{ConnectionErrorType::connectionTestTimeout,
                                           std::nullopt};
        auto otherLocal = localOptions();
        otherLocal.ipAddress = QStringLiteral("127.0.0.8");
        auto otherCloud = cloudOptions();
        otherCloud.installationId = 99;

        // Default-constructed changes must leave every field as it was, including the error that
        // fullState sets.
        QTest::newRow("nothing") << ConnectionStateChanges{} << Mutation([](ConnectionState &) {});
        QTest::newRow("type") << ConnectionStateChanges{.type = ConnectionType::local}
                              << Mutation(
                                     [](ConnectionState &s) { s.type = ConnectionType::local; });
        QTest::newRow("status") << ConnectionStateChanges{.status = ConnectionStatus::retrying}
                                << Mutation([](ConnectionState &s) {
                                       s.status = ConnectionStatus::retrying;
                                   });
        // Setting the error needs only the value. The next two rows show that an explicitly empty
        // Nullable or an empty std::optional clears the error, while the "nothing" row shows that
        // leaving the field out keeps it.
        QTest::newRow("error set") << ConnectionStateChanges{.error = timeout}
                                   << Mutation([=](ConnectionState &s) { s.error = timeout; });
        QTest::newRow("error cleared")
            << ConnectionStateChanges{.error = Nullable<ConnectionErrorState>()}
            << Mutation([](ConnectionState &s) { s.error.reset(); });
        QTest::newRow("error cleared by an empty optional")
            << ConnectionStateChanges{.error = std::optional<ConnectionErrorState>()}
            << Mutation([](ConnectionState &s) { s.error.reset(); });
        QTest::newRow("reports") << ConnectionStateChanges{.reports = otherReports}
                                 << Mutation([=](ConnectionState &s) { s.reports = otherReports; });
        // An empty map replaces the three-field state's one report rather than being taken as "no
        // change".
        QTest::newRow("reports emptied") << ConnectionStateChanges{.reports = ConnectionReports()}
                                         << Mutation([](ConnectionState &s) { s.reports.clear(); });
        // fullState has 3 retries. Passing 0 must apply, so zero is not read as absent.
        QTest::newRow("retry count") << ConnectionStateChanges{.retryCount = 0}
                                     << Mutation([](ConnectionState &s) { s.retryCount = 0; });
        QTest::newRow("public address set")
            << ConnectionStateChanges{.publicIp = QStringLiteral("127.0.0.10")}
            << Mutation([](ConnectionState &s) { s.publicIp = QStringLiteral("127.0.0.10"); });
        // Mirrors the error rows: an explicit empty Nullable clears the address.
        QTest::newRow("public address cleared")
            << ConnectionStateChanges{.publicIp = Nullable<QString>()}
            << Mutation([](ConnectionState &s) { s.publicIp.reset(); });
        QTest::newRow("local options")
            << ConnectionStateChanges{.localConnectionOptions = otherLocal}
            << Mutation([=](ConnectionState &s) { s.localConnectionOptions = otherLocal; });
        QTest::newRow("cloud options")
            << ConnectionStateChanges{.cloudConnectionOptions = otherCloud}
            << Mutation([=](ConnectionState &s) { s.cloudConnectionOptions = otherCloud; });
        // Three fields change together while type, reports, address and both options must stay as
        // they were.
        QTest::newRow("several at once")
            << ConnectionStateChanges{.status = ConnectionStatus::established,
                                      .error = Nullable<ConnectionErrorState>(),
                                      .retryCount = 0}
            << Mutation([](ConnectionState &s) {
                   s.status = ConnectionStatus::established;
                   s.error.reset();
                   s.retryCount = 0;
               });
    }

    // The single-field QCOMPAREs come first so a failure names the field. The final full equality
    // covers reports and both option sets, which are not compared one by one.
    void copyWith() {
        QFETCH(ConnectionStateChanges, changes);
        QFETCH(Mutation, expected);

        const ConnectionState before = fullState();
        ConnectionState want = before;
        expected(want);

        // before is const, so copyWith must return a new state and leave fullState untouched.
        const ConnectionState got = before.copyWith(changes);
        QCOMPARE(got.type, want.type);
        QCOMPARE(got.status, want.status);
        QCOMPARE(got.error, want.error);
        QCOMPARE(got.retryCount, want.retryCount);
        QCOMPARE(got.publicIp, want.publicIp);
        QVERIFY(got == want);
    }

    // Every field takes part in equality.
    void everyFieldCounts_data() {
        // Each row changes exactly one field of a copy of fullState.
        QTest::addColumn<Mutation>("change");

        QTest::newRow("type") << Mutation(
            [](ConnectionState &s) { s.type = ConnectionType::local; });
        QTest::newRow("status") << Mutation(
            [](ConnectionState &s) { s.status = ConnectionStatus::pending; });
        // fullState sets the error, so dereferencing it is valid here. These two rows change what
        // is inside the error rather than whether there is one.
        QTest::newRow("error type") << Mutation(
            [](ConnectionState &s) { s.error->type = ConnectionErrorType::socketConnectTimeout; });
        QTest::newRow("error object")
            << Mutation([](ConnectionState &s) { s.error->error.reset(); });
        QTest::newRow("no error") << Mutation([](ConnectionState &s) { s.error.reset(); });
        // A report at load 2 has another id, so the map grows from one entry to two.
        QTest::newRow("one more report") << Mutation([](ConnectionState &s) {
            const auto report = stateRelayReport(2, 0);
            s.reports.insert(report->id(), report);
        });
        QTest::newRow("retry count") << Mutation([](ConnectionState &s) { s.retryCount = 2; });
        QTest::newRow("public address") << Mutation([](ConnectionState &s) { s.publicIp.reset(); });
        QTest::newRow("local options")
            << Mutation([](ConnectionState &s) { s.localConnectionOptions->ipAddress += u'0'; });
        QTest::newRow("no local options")
            << Mutation([](ConnectionState &s) { s.localConnectionOptions.reset(); });
        QTest::newRow("cloud password") << Mutation(
            [](ConnectionState &s) { s.cloudConnectionOptions->devicePassword += u'!'; });
    }

    // Checks both operand orders so inequality holds symmetrically for every changed field.
    void everyFieldCounts() {
        QFETCH(Mutation, change);
        const ConnectionState base = fullState();
        ConnectionState changed = base;
        change(changed);
        QVERIFY(!(base == changed));
        QVERIFY(!(changed == base));
    }

    // A report received again with the same value still makes a new state, so
    // whoever waits for an answer sees it arrive.
    void reportsCompareByIdentity() {
        const auto first = stateRelayReport(1, 255);
        const auto again = stateRelayReport(1, 255);
        // The two reports are equal in value but are separate objects.
        QVERIFY(*first == *again);

        ConnectionState before = ConnectionState::initial();
        before.reports.insert(first->id(), first);

        ConnectionReports next = before.reports;
        // The insert replaces first under the same id, so the size stays 1. Yet the states differ,
        // which shows that reports are compared by pointer.
        next.insert(again->id(), again);
        const ConnectionState after = before.copyWith({.reports = next});

        QCOMPARE(after.reports.size(), 1);
        QVERIFY(!(after == before));
        // The very same report objects are the same state.
        QVERIFY(before.copyWith({.reports = ConnectionReports(before.reports)}) == before);
        // Two states built by different routes but holding the same report pointers compare equal,
        // so only the pointers held matter.
        QVERIFY(after == ConnectionState::initial().copyWith({.reports = next}));
    }

    // Date and central units text are left out of equality. Address, function list, function order
    // and kmrNumber all count.
    void localOptionsEquality_data() {
        QTest::addColumn<VexoLocalConnectionOptions>("other");
        QTest::addColumn<bool>("equal");

        auto o = localOptions();
        QTest::newRow("same") << o << true;
        o = localOptions();
        // Moves the date three days later and nothing else.
        o.xmlCreationDate = o.xmlCreationDate.addDays(3);
        QTest::newRow("configuration date only") << o << true;
        o = localOptions();
        o.xmlCentrales = QStringLiteral("9");
        QTest::newRow("central units text only") << o << true;
        o = localOptions();
        o.ipAddress = QStringLiteral("127.0.0.8");
        QTest::newRow("address") << o << false;
        o = localOptions();
        o.functions.removeLast();
        QTest::newRow("functions") << o << false;
        o = localOptions();
        // Same two functions in reverse order: the list is compared position by position.
        o.functions = {stateFunction(2), stateFunction(1)};
        QTest::newRow("function order") << o << false;
        o = localOptions();
        // Differs from the default of 40731 that localOptions keeps.
        o.kmrNumber = 40730;
        QTest::newRow("product number") << o << false;
    }

    void localOptionsEquality() {
        QFETCH(VexoLocalConnectionOptions, other);
        QFETCH(bool, equal);
        // Both operand orders are checked, as in everyFieldCounts.
        QCOMPARE(localOptions() == other, equal);
        QCOMPARE(other == localOptions(), equal);
    }

    // Cloud options ignore the same two fields as local ones, even when the date is cleared to a
    // null QDateTime. Credentials, e-mail, functions, installation and kmrNumber all count.
    void cloudOptionsEquality_data() {
        QTest::addColumn<VexoCloudConnectionOptions>("other");
        QTest::addColumn<bool>("equal");

        auto o = cloudOptions();
        QTest::newRow("same") << o << true;
        o = cloudOptions();
        o.xmlCreationDate = QDateTime();
        QTest::newRow("configuration date only") << o << true;
        o = cloudOptions();
        o.xmlCentrales.clear();
        QTest::newRow("central units text only") << o << true;
        o = cloudOptions();
        o.amqpUsername = QStringLiteral("ui_40731_18");
        QTest::newRow("user name") << o << false;
        o = cloudOptions();
        o.devicePassword = QStringLiteral("S3cret");
        QTest::newRow("password") << o << false;
        o = cloudOptions();
        o.email = QStringLiteral("other@example.org");
        QTest::newRow("e-mail") << o << false;
        o = cloudOptions();
        o.functions.append(stateFunction(3));
        QTest::newRow("functions") << o << false;
        o = cloudOptions();
        // Address 1.1.1 is kept and only the room changes from Hall to Kitchen, so functions are
        // compared by more than their address.
        o.functions = {stateFunction(1, QStringLiteral("Kitchen"))};
        QTest::newRow("same address, other room") << o << false;
        o = cloudOptions();
        o.installationId = 1235;
        QTest::newRow("installation") << o << false;
        o = cloudOptions();
        o.kmrNumber = 1;
        QTest::newRow("product number") << o << false;
    }

    void cloudOptionsEquality() {
        QFETCH(VexoCloudConnectionOptions, other);
        QFETCH(bool, equal);
        QCOMPARE(cloudOptions() == other, equal);
        QCOMPARE(other == cloudOptions(), equal);
    }

    void optionsSpeakAsThisProduct() {
        QCOMPARE(VexoLocalConnectionOptions{}.kmrNumber, 40731);
        QCOMPARE(VexoCloudConnectionOptions{}.kmrNumber, 40731);
    }

    // The sort option is a variant. Two options are equal only when they hold the same alternative
    // with equal content.
    void sortOptionsEquality_data() {
        QTest::addColumn<ConnectionSubscribeSortOption>("a");
        QTest::addColumn<ConnectionSubscribeSortOption>("b");
        QTest::addColumn<bool>("equal");

        using Favorites = ConnectionSubscribeSortViaFavorites;
        using Room = ConnectionSubscribeSortViaRoom;
        using Category = ConnectionSubscribeSortViaCategory;
        const auto option = [](auto value) { return ConnectionSubscribeSortOption(value); };

        QTest::newRow("same favourites")
            << option(Favorites{{3, 1}}) << option(Favorites{{3, 1}}) << true;
        // The favourites list is compared in order, so {3, 1} and {1, 3} differ.
        QTest::newRow("favourites in another order")
            << option(Favorites{{3, 1}}) << option(Favorites{{1, 3}}) << false;
        QTest::newRow("same room") << option(Room{QStringLiteral("Kitchen")})
                                   << option(Room{QStringLiteral("Kitchen")}) << true;
        QTest::newRow("other room") << option(Room{QStringLiteral("Kitchen")})
                                    << option(Room{QStringLiteral("Hall")}) << false;
        QTest::newRow("same category") << option(Category{FunctionCategory::LIGHTS})
                                       << option(Category{FunctionCategory::LIGHTS}) << true;
        QTest::newRow("other category") << option(Category{FunctionCategory::LIGHTS})
                                        << option(Category{FunctionCategory::MOTORS}) << false;
        // Two empty values of different alternatives still differ: the kind alone decides.
        QTest::newRow("no favourites, no room") << option(Favorites{}) << option(Room{}) << false;
    }

    void sortOptionsEquality() {
        QFETCH(ConnectionSubscribeSortOption, a);
        QFETCH(ConnectionSubscribeSortOption, b);
        QFETCH(bool, equal);
        QCOMPARE(a == b, equal);
    }

    // Events are values: what they carry decides, not where it lives.
    void eventEquality_data() {
        QTest::addColumn<ConnectionEvent>("a");
        QTest::addColumn<ConnectionEvent>("b");
        QTest::addColumn<bool>("equal");

        const VexoAddress address{1, 1, 5};
        // Each call wraps a freshly made request or report with the same fixed address. Equal rows
        // therefore show that events compare the pointed-to values, unlike ConnectionState
        // reports, which compare by identity.
        const auto send = [&](VexoRequestPtr request) {
            return ConnectionEvent(ConnectionSendVexoRequest{std::move(request), address});
        };
        const auto received = [&](std::shared_ptr<const Report> report) {
            return ConnectionEvent(ConnectionReportReceived{std::move(report), address});
        };
        auto otherDate = localOptions();
        otherDate.xmlCreationDate = QDateTime();
        const QList<ConnectionSubscribeSortOption> favorites{
            ConnectionSubscribeSortViaFavorites{{1, 2}}};

        QTest::newRow("requests of equal value")
            << send(std::make_shared<const RelayOn>(stateFunction(5)))
            << send(std::make_shared<const RelayOn>(stateFunction(5))) << true;
        QTest::newRow("other request")
            << send(std::make_shared<const RelayOn>(stateFunction(5)))
            << send(std::make_shared<const RelayOff>(stateFunction(5))) << false;
        QTest::newRow("other level")
            << send(std::make_shared<const DimTo>(stateFunction(5), 10))
            << send(std::make_shared<const DimTo>(stateFunction(5), 20)) << false;
        QTest::newRow("reports of equal value")
            << received(stateRelayReport(5, 255)) << received(stateRelayReport(5, 255)) << true;
        QTest::newRow("other report")
            << received(stateRelayReport(5, 255)) << received(stateRelayReport(5, 0)) << false;
        // A null report equals only another null report.
        QTest::newRow("no report and a report")
            << received(nullptr) << received(stateRelayReport(5, 0)) << false;
        QTest::newRow("no report twice") << received(nullptr) << received(nullptr) << true;
        // The request takes its equality from the local options, so the date difference is
        // ignored. The sort option list, however, counts.
        QTest::newRow("same request, other configuration date")
            << ConnectionEvent(ConnectionLocalRequested{localOptions(), favorites})
            << ConnectionEvent(ConnectionLocalRequested{otherDate, favorites}) << true;
        QTest::newRow("other sort options")
            << ConnectionEvent(ConnectionLocalRequested{localOptions(), favorites})
            << ConnectionEvent(ConnectionLocalRequested{localOptions(), {}}) << false;
        // The same error type with and without a message is unequal.
        QTest::newRow("errors") << ConnectionEvent(ConnectionError{ConnectionErrorType::amqpClient,
                                                                   QStringLiteral("closed")})
                                << ConnectionEvent(ConnectionError{ConnectionErrorType::amqpClient,
                                                                   std::nullopt})
                                << false;
        // Alternatives that carry no fields still differ by kind.
        QTest::newRow("two kinds without fields")
            << ConnectionEvent(ConnectionResetRequested{})
            << ConnectionEvent(ConnectionRetryRequested{}) << false;
    }

    void eventEquality() {
        QFETCH(ConnectionEvent, a);
        QFETCH(ConnectionEvent, b);
        QFETCH(bool, equal);
        QCOMPARE(a == b, equal);
        // Both orders are checked so event equality is symmetric for every row.
        QCOMPARE(b == a, equal);
    }
};

// Runs the slots under a QCoreApplication, which the timers used in the tests need.
QTEST_GUILESS_MAIN(TestConnectionState)
#include "tst_connection_state.moc"
