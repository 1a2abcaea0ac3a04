/*
 * Table-driven checks of small utilities: the Basic authentication header, first-letter
 * capitalisation, a lazy interspersing range, the phone-or-tablet choice by window size, and the
 * device name service with its failures. Each _data slot fills QTest rows, and the slot of the
 * same name fetches them by column name, so column names and types must match between the two. Two
 * helpers turn results into values QCOMPARE can check. nameOf runs the service's coroutine to the
 * end synchronously and folds success or failure into a variant. collect copies any range into a
 * QStringList.
 */
#include "utils/basic_auth.h"
#include "utils/device_service.h"
#include "utils/device_type.h"
#include "utils/intersperse.h"
#include "utils/text_helpers.h"

#include <QHostInfo>
#include <QStringList>
#include <QTest>

#include <stdexcept>
#include <variant>

namespace {

// The name the service answers, or the printed form of its failure. The
// service's task ends without waiting, so driving it once is enough.
std::variant<QString, QString> nameOf(const DeviceService &service) {
    // Index 0 holds the answered name and index 1 the printed failure. Both alternatives are
    // QString, so callers must test index(), not the held type.
    std::variant<QString, QString> outcome;
    bool done = false;
    // The lambda captures by reference, so the coroutine must finish before outcome and done go
    // out of scope; the qFatal below enforces that.
    auto run = [&]() -> QCoro::Task<> {
        try {
            outcome.emplace<0>(co_await service.getName());
        } catch (const DeviceNameRetrievalException &error) {
            outcome.emplace<1>(error.toString());
        }
        done = true;
    };
    // The task is kept in a variable so its coroutine frame lives until the function returns. A
    // QCoro task starts running at once, so done already tells whether getName answered without
    // suspending.
    QCoro::Task<> task = run();
    if (!done)
        qFatal("the device name was not answered at once");
    return outcome;
}

// Walks any range whose elements bind to const QString &, such as the view intersperse returns,
// and copies it so QCOMPARE can compare and print it.
QStringList collect(const auto &sequence) {
    QStringList items;
    for (const QString &item : sequence)
        items.append(item);
    return items;
}

} // namespace

class TestSmallHelpers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void basicAuth_data();
    void basicAuth();
    void capitalizeFirst_data();
    void capitalizeFirst();
    void intersperse_data();
    void intersperse();
    void intersperseIsLazyAndRepeatable();
    void deviceType_data();
    void deviceType();
    void deviceName();
    void deviceNameFailures_data();
    void deviceNameFailures();
};

// Each expected value is "Basic " plus the Base64 of the user, a colon and the password, as RFC
// 7617 defines. The password column comes first to match createBasicAuth's argument order.
void TestSmallHelpers::basicAuth_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("expected");

    QTest::newRow("rfc 7617 example") << "open sesame"
                                      << "Aladdin"
                                      << "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==";
    // Password first: swapping the arguments would give "cHc6dXNlcg==".
    QTest::newRow("argument order") << "pw"
                                    << "user"
                                    << "Basic dXNlcjpwdw==";
    // The pound sign is two bytes in UTF-8, so "test:123£" encodes to 10 bytes. A Latin-1 encoder
    // would give 9 bytes and a different header.
    QTest::newRow("utf-8, not latin-1") << QString::fromUtf8("123\u00a3") << "test"
                                        << "Basic dGVzdDoxMjPCow==";
    // An empty password still keeps the colon: "a:" is 2 bytes, which Base64 turns into 3
    // characters plus one '=' of padding.
    QTest::newRow("padding") << ""
                             << "a"
                             << "Basic YTo=";
    QTest::newRow("device credentials") << "Xy5aM8yE7gCf5tLs"
                                        << "ui_40731_17"
                                        << "Basic dWlfNDA3MzFfMTc6WHk3cFEyclQ5bUthNGJMYw==";
}

void TestSmallHelpers::basicAuth() {
    QFETCH(QString, password);
    QFETCH(QString, user);
    QFETCH(QString, expected);
    QCOMPARE(createBasicAuth(password, user), expected);
}

// In these rows the first character is upper-cased and every later one lower-cased. This holds
// across words, for non-ASCII letters and for code points stored as surrogate pairs; an empty
// string stays empty.
void TestSmallHelpers::capitalizeFirst_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("mixed case") << "lIGHTS"
                                << "Lights";
    QTest::newRow("one character") << "a"
                                   << "A";
    QTest::newRow("already capitalised") << "Motors"
                                         << "Motors";
    QTest::newRow("several words") << "LIVING ROOM"
                                   << "Living room";
    QTest::newRow("non-ascii") << QString::fromUtf8("\u00e9T\u00c9")
                               << QString::fromUtf8("\u00c9t\u00e9");
    // One character outside the BMP, DESERET SMALL LETTER LONG I then LONG E.
    QTest::newRow("surrogate pair")
        << QString::fromUtf8("\U00010428\U00010401") << QString::fromUtf8("\U00010400\U00010429");
    QTest::newRow("empty") << ""
                           << "";
}

void TestSmallHelpers::capitalizeFirst() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(::capitalizeFirst(text), expected);
}

// Separators go only between items, so n items give 2n - 1 entries, and none for an empty list. An
// item equal to the separator is kept, not merged.
void TestSmallHelpers::intersperse_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("none") << QStringList() << QStringList();
    QTest::newRow("one") << QStringList{"a"} << QStringList{"a"};
    QTest::newRow("two") << QStringList{"a", "b"} << QStringList{"a", "|", "b"};
    QTest::newRow("three") << QStringList{"a", "b", "c"} << QStringList{"a", "|", "b", "|", "c"};
    QTest::newRow("items equal to the separator")
        << QStringList{"|", "|"} << QStringList{"|", "|", "|"};
}

void TestSmallHelpers::intersperse() {
    QFETCH(QStringList, items);
    QFETCH(QStringList, expected);
    QCOMPARE(collect(::intersperse(QStringLiteral("|"), items)), expected);
    // Taking over a temporary list works the same.
    QCOMPARE(collect(::intersperse(QStringLiteral("|"), QStringList(items))), expected);
}

void TestSmallHelpers::intersperseIsLazyAndRepeatable() {
    QStringList items{"a", "b"};
    // Built from an lvalue list, the sequence refers to that list instead of copying it, which the
    // append below makes visible.
    const auto sequence = ::intersperse(QStringLiteral("-"), items);
    // An lvalue list is read when the sequence is walked, not when it is made.
    items.append(QStringLiteral("c"));
    // Walking the view a second time gives the same five entries, so it can be iterated
    // repeatedly.
    QCOMPARE(collect(sequence), (QStringList{"a", "-", "b", "-", "c"}));
    QCOMPARE(collect(sequence), (QStringList{"a", "-", "b", "-", "c"}));
    // Three items plus two separators make 5. std::ranges::distance only compiles if the view
    // models a range, not merely something a range-for accepts.
    QCOMPARE(std::ranges::distance(sequence), 5);
}

// The rows pin the boundary. 549.9 x 1200 is a phone, 550 x 550 is a tablet, and 1920 x 500 is a
// phone despite its width, so the shorter side decides, at 550 or more.
void TestSmallHelpers::deviceType_data() {
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<bool>("tablet");
    QTest::newRow("phone portrait") << QSizeF(390, 844) << false;
    QTest::newRow("phone landscape") << QSizeF(844, 390) << false;
    QTest::newRow("just under") << QSizeF(549.9, 1200) << false;
    QTest::newRow("exactly 550") << QSizeF(550, 550) << true;
    QTest::newRow("tablet landscape") << QSizeF(1280, 800) << true;
    QTest::newRow("wide but short") << QSizeF(1920, 500) << false;
}

void TestSmallHelpers::deviceType() {
    QFETCH(QSizeF, window);
    QFETCH(bool, tablet);
    QCOMPARE(getDeviceType(window), tablet ? DeviceType::Tablet : DeviceType::Phone);
}

void TestSmallHelpers::deviceName() {
    // A service given a function answers with that function's result unchanged.
    const auto given = nameOf(DeviceService([] { return QStringLiteral("desk-7.home.lan"); }));
    QCOMPARE(std::get<0>(given), QStringLiteral("desk-7.home.lan"));

    // The default service answers systemName(), which begins with the local host name.
    const auto system = nameOf(DeviceService());
    QVERIFY(system.index() == 0);
    QCOMPARE(std::get<0>(system), DeviceService::systemName());
    QVERIFY(std::get<0>(system).startsWith(QHostInfo::localHostName()));
}

// failure selects a branch of the lambda in deviceNameFailures: 0 throws a PrintableError, 1 a
// std::exception, 2 a plain int, and 3 returns an empty name. Each must surface as a
// DeviceNameRetrievalException whose printed form wraps the cause.
void TestSmallHelpers::deviceNameFailures_data() {
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("printed");
    QTest::newRow("typed error") << 0 << "DeviceNameRetrievalException{error: Boom{code: 5}}";
    QTest::newRow("standard exception") << 1 << "DeviceNameRetrievalException{error: no host}";
    QTest::newRow("anything else") << 2 << "DeviceNameRetrievalException{error: unknown error}";
    QTest::newRow("empty name")
        << 3 << "DeviceNameRetrievalException{error: the computer reports no name}";
}

void TestSmallHelpers::deviceNameFailures() {
    QFETCH(int, failure);
    QFETCH(QString, printed);
    const DeviceService service([failure]() -> QString {
        switch (failure) {
        case 0:
            throw PrintableError(QStringLiteral("Boom{code: 5}"));
        case 1:
            throw std::runtime_error("no host");
        case 2:
            throw 42;
        default:
            // An empty QString is expected to be reported as a failure, not as a name.
            return QString();
        }
    });
    const auto outcome = nameOf(service);
    QVERIFY(outcome.index() == 1);
    QCOMPARE(std::get<1>(outcome), printed);
}

QTEST_GUILESS_MAIN(TestSmallHelpers)
#include "tst_small_helpers.moc"
