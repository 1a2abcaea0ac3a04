// SetupLocalBloc against fake central units (their configuration web server
// and Vexo port), with the real AppBloc, ConnectionBloc and store, and the
// configuration picker and setup-complete buttons that follow it.

#include "modules/setup/setup_local_bloc.h"

#include "data/demo_installation.h"
#include "modules/app/app_bloc.h"
#include "modules/setup/setup_cloud_bloc.h"
#include "modules/setup/setup_complete_actions.h"
#include "modules/setup/setup_configuration_picker_bloc.h"
#include "protocol/src/api/configuration_file.h"
#include "protocol/src/connection/connection_bloc.h"
#include "services/toast_service.h"
#include "translations/src/translation_service.h"

#include "support/app_store.h"
#include "support/fake_central_unit.h"
#include "support/gui_file.h"
#include "support/log_capture.h"
#include "support/recording_navigator.h"
#include "support/test_metatypes.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using testsupport::FakeCentralUnit;
using testsupport::RecordingNavigator;
using namespace std::chrono_literals;

namespace {

const QString UnitHost = QStringLiteral("127.0.0.80");
const QString RefusingHost = QStringLiteral("127.0.0.190"); // nothing listens
const QString DemoHost = QStringLiteral("127.0.0.191");     // the fake unit in demo mode
const QString Ipv6Host = QStringLiteral("::1");

const QString ListPath = QStringLiteral("/gui_files/Fenwa_V2.txt");

// The clock of the bloc: every reading one second after the one before.
const QDateTime LocalStart(QDate(2024, 6, 1), QTime(9, 30, 0, 250));

QStringList names(const QList<SetupConfigurationPickerConfig> &entries) {
    QStringList result;
    for (const SetupConfigurationPickerConfig &entry : entries)
        result.append(entry.name);
    return result;
}

// Searches the parsed functions in order and returns the first id whose name matches. qFatal ends
// the whole test run when a name is absent, so a renamed fixture function fails loudly instead of
// yielding a wrong favourite id.
int functionId(const ParsedXML &configuration, const QString &name) {
    for (const VexoFunction &function : configuration.functions) {
        if (function.name == name)
            return function.id();
    }
    qFatal("no function %s", qPrintable(name));
}

// The location the setup must make of a listed configuration.
Location expectedLocation(qint64 id, const QString &name, int idInTarnel, const QString &address,
                          const ParsedXML &parsed, const QDateTime &t1, const QDateTime &t2) {
    // t1 is both lastUsed and tarnelXmlConfigParsed, while t2 is only dateAdded. For a listed
    // configuration the callers pass t1 in milliseconds as the id; for the demo they pass
    // demoLocationId.
    Location location;
    location.id = id;
    location.lastUsed = t1;
    location.name = name;
    location.configName = parsed.configName;
    location.functions = parsed.functions;
    location.idInTarnel = idInTarnel;
    location.tarnelXmlConfigParsed = t1;
    location.tarnelversion = parsed.tarnelversion;
    location.localConnectionOptions =
        LocalConnectionOptions{address, parsed.creationDate, parsed.centrales};
    location.groups = parsed.groups;
    location.roomSections = parsed.roomSections;
    location.passwordProtection = parsed.passwordProtection;
    location.showError = parsed.showError;
    location.dateAdded = t2;
    return location;
}

// Takes the location by value, so the caller's expected location keeps its version for the AppBloc
// comparison.
Location withoutVersion(Location location) {
    location.tarnelversion.reset(); // the store does not keep it
    return location;
}

} // namespace

// Lets SetupLocalState values travel through QTest data rows and be compared in the spinner
// checks.
Q_DECLARE_METATYPE(SetupLocalState)

class TestSetupLocalBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void listedConfigurationsBecomeALocation_data();
    void listedConfigurationsBecomeALocation();
    void anIpv6AddressIsBracketedInTheRequests();
    void demoIsActiveAtOnceAndNeverStored();
    void failures_data();
    void failures();
    void aPressDuringARunIsIgnored_data();
    void aPressDuringARunIsIgnored();
    void setupCompleteAddAnother_data();
    void setupCompleteAddAnother();

private:
    void startBlocs();
    bool writeGuiFile(const QString &name, const QByteArray &bytes);
    QList<TranslationKey> toastKeys() const;

    // Opened in init and closed in cleanup, so each test starts from a freshly opened store.
    testsupport::AppStore store_;
    QTemporaryDir guiDir_;
    // The three fake units are started once for the whole case and reset before each test. Each
    // listens on its own address, so the request paths of a unit show which one the bloc asked.
    FakeCentralUnit unit_;
    FakeCentralUnit demoUnit_;
    FakeCentralUnit ipv6Unit_;
    TranslationService translations_;
    std::unique_ptr<ToastService> toastService_;
    // Every toast the ToastService emits, in arrival order; emptied in init.
    QList<ToastMessage> toasts_;
    std::unique_ptr<ConnectionBloc> connection_;
    std::unique_ptr<AppBloc> appBloc_;
    std::unique_ptr<SetupLocalBloc> bloc_;
    std::unique_ptr<SetupCloudBloc> cloudBloc_; // for the picker; never asked here
    // The bloc's state after each stateChanged, which gives the spinner sequence of a run.
    QList<SetupLocalState> states_;
    // How many times the bloc's clock has been read; reset in init so the first reading is always
    // LocalStart.
    int clockReadings_ = 0;
    RecordingNavigator navigator_;
};

// unit_ and ipv6Unit_ serve files from guiDir_, so tests write the list and .gui files there.
// demoUnit_ is started with the demo flag and no directory.
void TestSetupLocalBloc::initTestCase() {
    QVERIFY(guiDir_.isValid());
    const QStringList served{QStringLiteral("--gui-dir"), guiDir_.path()};
    QVERIFY2(unit_.start(UnitHost, served), qPrintable(unit_.errorString()));
    QVERIFY2(demoUnit_.start(DemoHost, {QStringLiteral("--demo")}),
             qPrintable(demoUnit_.errorString()));
    QVERIFY2(ipv6Unit_.start(Ipv6Host, served), qPrintable(ipv6Unit_.errorString()));
}

// Resets the units and deletes every file a previous test wrote, so a row that writes no list file
// finds none. The store is opened before startBlocs because the AppBloc is built on its
// repositories.
void TestSetupLocalBloc::init() {
    QVERIFY(unit_.reset());
    QVERIFY(demoUnit_.reset());
    QVERIFY(ipv6Unit_.reset());
    for (const QString &name : QDir(guiDir_.path()).entryList(QDir::Files))
        QVERIFY(QFile::remove(guiDir_.path() + u'/' + name));
    QVERIFY2(store_.open(), qPrintable(store_.errorString()));
    toasts_.clear();
    states_.clear();
    clockReadings_ = 0;
    navigator_ = RecordingNavigator();
    startBlocs();
}

// Destroys in reverse order of dependency: the setup blocs refer to appBloc_, which refers to
// connection_ and toastService_. The store closes last because the repositories belong to it.
void TestSetupLocalBloc::cleanup() {
    bloc_.reset();
    cloudBloc_.reset();
    appBloc_.reset();
    connection_.reset();
    toastService_.reset();
    store_.close();
}

void TestSetupLocalBloc::startBlocs() {
    toastService_ = std::make_unique<ToastService>();
    connect(toastService_.get(), &ToastService::toastMessage, this,
            [this](const ToastMessage &message) { toasts_.append(message); });
    // Subscribing starts with the first frame from the unit: the answer to
    // the first connection test, soon here.
    ConnectionBlocTiming timing;
    timing.tester.periodicInterval = 200ms;
    connection_ = std::make_unique<ConnectionBloc>(CloudBrokerSettings{}, nullptr, timing);
    appBloc_ = std::make_unique<AppBloc>(
        AppRepositories{store_.preferences(), store_.location(), store_.cloudAccount(),
                        store_.buildNo(), store_.statusMessages(), store_.pincodes(),
                        store_.cardIcon()},
        *connection_, CardIconCatalogue(), *toastService_, translations_);
    // Waits up to five seconds for the AppBloc's first state change, which it emits after loading
    // from the store. Only then are the setup blocs built on top of it.
    QSignalSpy started(appBloc_.get(), &BlocBase::stateChanged);
    QVERIFY(started.wait(5000));

    SetupLocalBlocOptions options;
    options.demoHost = DemoHost;
    // Each call returns LocalStart plus the number of earlier readings in seconds: 09:30:00.250
    // first, then 09:30:01.250.
    options.now = [this] { return LocalStart.addSecs(clockReadings_++); };
    bloc_ = std::make_unique<SetupLocalBloc>(*appBloc_, *toastService_, std::move(options));
    connect(bloc_.get(), &BlocBase::stateChanged, this, [this] { states_.append(bloc_->state()); });
    cloudBloc_ = std::make_unique<SetupCloudBloc>(*appBloc_, store_.cloudAccount(), *toastService_,
                                                  SetupCloudBlocOptions{});
}

// True only when the file opened and every byte was written. WriteOnly truncates any existing file
// of that name.
bool TestSetupLocalBloc::writeGuiFile(const QString &name, const QByteArray &bytes) {
    QFile file(guiDir_.path() + u'/' + name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Only the keys, in arrival order, so a failure row can compare them with one expected key.
QList<TranslationKey> TestSetupLocalBloc::toastKeys() const {
    QList<TranslationKey> keys;
    for (const ToastMessage &message : toasts_)
        keys.append(message.key);
    return keys;
}

// ------------------------------------------------------ listed configurations

void TestSetupLocalBloc::listedConfigurationsBecomeALocation_data() {
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("offered"); // by the picker; empty: no picker
    QTest::addColumn<QString>("chosen");
    // The XML fixture turned into the .gui file that is served under the chosen name.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("idInTarnel");
    QTest::addColumn<QStringList>("requests");

    // The list holds names between two KV lines, one name;number;idInTarnel entry per line. One
    // list uses LF line endings and the other uses CRLF, so both endings are parsed.
    const QByteArray one = "KV\nHouse;1718000000000;5\nKV\n";
    const QByteArray two = "KV\r\nHouse;1718000000000;5\r\nUpper floor;1718000000001;8\r\nKV\r\n";
    // A single entry skips the picker, so the bloc downloads House.gui and pushes setupComplete
    // straight away.
    QTest::newRow("one configuration: straight to the end")
        << false << one << QStringList() << QStringLiteral("House") << QStringLiteral("house.xml")
        << 5 << QStringList{ListPath, QStringLiteral("/gui_files/House.gui")};
    // The space in the chosen name reaches the URL as %20.
    QTest::newRow("two configurations: the picker, then the one picked")
        << false << two << QStringList{QStringLiteral("House"), QStringLiteral("Upper floor")}
        << QStringLiteral("Upper floor") << QStringLiteral("demo_house.xml") << 8
        << QStringList{ListPath, QStringLiteral("/gui_files/Upper%20floor.gui")};
    // The demo flag does not travel into the picker: an ordinary location.
    QTest::newRow("a demonstration unit with two configurations")
        << true << two << QStringList{QStringLiteral("House"), QStringLiteral("Upper floor")}
        << QStringLiteral("House") << QStringLiteral("house.xml") << 5
        << QStringList{ListPath, QStringLiteral("/gui_files/House.gui")};
}

void TestSetupLocalBloc::listedConfigurationsBecomeALocation() {
    QFETCH(bool, demo);
    QFETCH(QByteArray, list);
    QFETCH(QStringList, offered);
    QFETCH(QString, chosen);
    QFETCH(QString, fixture);
    QFETCH(int, idInTarnel);
    QFETCH(QStringList, requests);

    // Only the chosen configuration gets a .gui file, so downloading any other entry would fail
    // with a 404.
    QVERIFY(writeGuiFile(QStringLiteral("Fenwa_V2.txt"), list));
    QVERIFY(writeGuiFile(chosen + QStringLiteral(".gui"), testsupport::guiFileOfFixture(fixture)));
    // The demo row asks the same unit as the demonstration unit.
    if (demo) {
        // Destroying the old bloc also drops its stateChanged connection. The new bloc uses
        // UnitHost as its demo host, so a demo request reaches unit_ and its two-entry list.
        bloc_.reset();
        SetupLocalBlocOptions options;
        options.demoHost = UnitHost;
        options.now = [this] { return LocalStart.addSecs(clockReadings_++); };
        bloc_ = std::make_unique<SetupLocalBloc>(*appBloc_, *toastService_, std::move(options));
        connect(bloc_.get(), &BlocBase::stateChanged, this,
                [this] { states_.append(bloc_->state()); });
        bloc_->add(SetupLocalDemoRequested{&navigator_});
    } else {
        // Typed with blanks around it.
        bloc_->add(SetupLocalFormSubmitted{&navigator_, QStringLiteral(" ") + UnitHost + u'\t'});
    }

    std::unique_ptr<SetupConfigurationPickerBloc> picker;
    QList<bool> pickerLoading;
    // The picker appears only when the list has more than one entry.
    if (!offered.isEmpty()) {
        // QTRY polls with Qt's default timeout while the event loop delivers the HTTP answers.
        QTRY_COMPARE(navigator_.routes,
                     QStringList{QStringLiteral("push /setupConfigurationPicker")});
        // While the picker is shown, the bloc is back in its initial state, which is the second
        // entry of the expected spinner states.
        QCOMPARE(bloc_->state(), SetupLocalState());
        const auto arguments = navigator_.lastArguments<SetupConfigurationPickerScreenArgs>();
        QCOMPARE(names(arguments.configurations), offered);
        for (const SetupConfigurationPickerConfig &entry : arguments.configurations) {
            // Every entry carries the address trimmed of its blanks and no cloud identifiers.
            QCOMPARE(entry.ipAddress, std::make_optional(UnitHost));
            QVERIFY(!entry.configurationID && !entry.installationID && !entry.installationName);
        }
        // The idInTarnel comes from the last field of the entry's list line.
        QCOMPARE(arguments.configurations.at(1).idInTarnel, 8);
        // So far only the list was fetched; no .gui file is downloaded before a choice is made.
        QCOMPARE(unit_.httpRequestPaths(), QStringList{ListPath});

        // The picker is given both blocs. These entries carry an IP address, and the run they
        // start shows up in bloc_'s states and in unit_'s requests.
        picker = std::make_unique<SetupConfigurationPickerBloc>(arguments.configurations,
                                                                *cloudBloc_, *bloc_);
        // The Next spinner as it changes.
        pickerLoading.append(picker->state().loading);
        // Appends only when the loading flag changes, so repeated states collapse and the expected
        // sequence is false, true, false. The lambda captures locals by reference, which holds
        // because picker lives to the end of the test.
        connect(picker.get(), &BlocBase::stateChanged, this, [&] {
            if (picker->state().loading != pickerLoading.last())
                pickerLoading.append(picker->state().loading);
        });
        // Next does nothing before a tap; the last tap counts.
        picker->add(SetupConfigurationPickerConfigSelected{&navigator_});
        // Taps every entry in turn, then the chosen one again, so the selection only works if the
        // last tap wins.
        for (const SetupConfigurationPickerConfig &entry : arguments.configurations)
            picker->add(SetupConfigurationPickerConfigTapped{entry});
        // Indexes into configurations with a position found in offered; this holds because the
        // names were checked to match. "Upper floor" gives 1.
        const qsizetype chosenIndex = offered.indexOf(chosen);
        picker->add(SetupConfigurationPickerConfigTapped{arguments.configurations[chosenIndex]});
        picker->add(SetupConfigurationPickerConfigSelected{&navigator_});
    }

    // One route without a picker; two with one (the picker, then setupComplete).
    QTRY_COMPARE(navigator_.routes.size(), offered.isEmpty() ? 1 : 2);
    QCOMPARE(navigator_.routes.last(), QStringLiteral("push /setupComplete"));
    QCOMPARE(navigator_.lastArguments<SetupCompleteScreenArgs>().local, true);
    // Exactly the list and then the chosen file: nothing else is downloaded.
    QCOMPARE(unit_.httpRequestPaths(), requests);
    QCOMPARE(toasts_, QList<ToastMessage>());

    // The spinners of the run.
    const QList<SetupLocalState> expectedStates =
        offered.isEmpty()
            ? QList<SetupLocalState>{{true, false}, {true, true}, {false, false}}
            : QList<SetupLocalState>{{true, false}, {false, false}, {false, true}, {false, false}};
    // Without a picker, the first flag is set for the list, both are set during the download, then
    // both clear. With a picker, the first flag clears before the second rises for the download.
    QCOMPARE(states_, expectedStates);
    if (picker) {
        QCOMPARE(picker->state().selectedConfiguration->name, chosen);
        QCOMPARE(pickerLoading, QList<bool>({false, true, false}));
    }

    // Clock readings: T1 for the id and times, then T2 for the date added.
    const ParsedXML parsed = parseDecodedXML(testsupport::fixtureText(fixture));
    // The run reads the clock twice: T1 for the id, lastUsed and parse time, and T2 for the date
    // added. Because the id comes from a local QDateTime, its value depends on the machine's time
    // zone, but it is the same on both sides.
    const QDateTime t1 = LocalStart;
    const QDateTime t2 = LocalStart.addSecs(1);
    const Location expected =
        expectedLocation(t1.toMSecsSinceEpoch(), chosen, idInTarnel, UnitHost, parsed, t1, t2);
    // Polled because the AppBloc takes the new location asynchronously.
    QTRY_COMPARE(appBloc_->state().activeLocation, std::make_optional(expected));
    // A listed location gets no favourites, alias or cloud options, unlike the demo.
    QVERIFY(expected.favorites.isEmpty() && !expected.alias && !expected.cloudConnectionOptions);
    QCOMPARE(appBloc_->state().locations, QList<Location>{expected});
    // The stored copy lacks the version, which the store does not keep.
    QCOMPARE(store_.location().getAllAndSortViaLastUsed(),
             QList<Location>{withoutVersion(expected)});

    // Complete: connects to the new location, the main screen alone on the stack.
    QCOMPARE(connection_->state(), ConnectionState::initial());
    // Until next is called the connection is still initial, so storing a location does not connect
    // by itself. Next replaces the stack with /main and connects to the active location.
    SetupCompleteActions(navigator_.lastArguments<SetupCompleteScreenArgs>(), *appBloc_)
        .next(navigator_);
    QCOMPARE(navigator_.routes.last(), QStringLiteral("reset /main"));
    QTRY_COMPARE(connection_->state().status, ConnectionStatus::established);
    QCOMPARE(connection_->state().localConnectionOptions->ipAddress, UnitHost);
}

void TestSetupLocalBloc::anIpv6AddressIsBracketedInTheRequests() {
    QVERIFY(writeGuiFile(QStringLiteral("Fenwa_V2.txt"), "KV\nHouse;1718000000000;5\nKV\n"));
    QVERIFY(writeGuiFile(QStringLiteral("House.gui"),
                         testsupport::guiFileOfFixture(QStringLiteral("house.xml"))));
    // Brackets and blanks are typed around the address.
    bloc_->add(SetupLocalFormSubmitted{&navigator_, QStringLiteral(" [::1] ")});
    QTRY_COMPARE(navigator_.routes, QStringList{QStringLiteral("push /setupComplete")});
    // Only the unit on ::1 was asked, so the address reached the URL whole.
    QCOMPARE(ipv6Unit_.httpRequestPaths(),
             QStringList({ListPath, QStringLiteral("/gui_files/House.gui")}));
    // unit_ saw nothing, so the request went to ::1 rather than to a mangled host.
    QCOMPARE(unit_.httpRequestPaths(), QStringList());
    QTRY_VERIFY(appBloc_->state().activeLocation);
    // The stored address is the bare ::1; the brackets belong only in the URL.
    QCOMPARE(appBloc_->state().activeLocation->localConnectionOptions->ipAddress, Ipv6Host);
}

// ---------------------------------------------------------------------- demo

void TestSetupLocalBloc::demoIsActiveAtOnceAndNeverStored() {
    bloc_->add(SetupLocalDemoRequested{&navigator_});
    // The demo skips setupComplete and replaces the stack with the main screen.
    QTRY_COMPARE(navigator_.routes, QStringList{QStringLiteral("reset /main")});
    QCOMPARE(demoUnit_.httpRequestPaths(),
             QStringList({ListPath, QStringLiteral("/gui_files/Demo%20house.gui")}));
    QCOMPARE(toasts_, QList<ToastMessage>());
    // The same spinner sequence as a single-entry listed run: list fetch, then download.
    QCOMPARE(states_, QList<SetupLocalState>({{true, false}, {true, true}, {false, false}}));

    const ParsedXML parsed =
        parseDecodedXML(testsupport::fixtureText(QStringLiteral("demo_house.xml")));
    // The demo location takes the fixed id and name, idInTarnel 1 and the demo host. It reads the
    // clock the same two times as a listed setup.
    Location expected = expectedLocation(demoLocationId, QStringLiteral("Demo"), 1, DemoHost,
                                         parsed, LocalStart, LocalStart.addSecs(1));
    // The five demo functions, in the fixed order, whatever their order in the file.
    expected.favorites = {functionId(parsed, QStringLiteral("Dining table")),
                          functionId(parsed, QStringLiteral("Away mode")),
                          functionId(parsed, QStringLiteral("Colour strip")),
                          functionId(parsed, QStringLiteral("Living room shutter")),
                          functionId(parsed, QStringLiteral("Living room thermostat"))};
    // Compares with the five favourites set on the expectation.
    QTRY_COMPARE(appBloc_->state().activeLocation, std::make_optional(expected));
    QCOMPARE(appBloc_->state().activeLocation->favorites, expected.favorites);
    // The demo is active but absent from the location list.
    QCOMPARE(appBloc_->state().locations, QList<Location>());

    // Connected at once, to the demonstration unit, which reports the state
    // of every function of its house: the favourites come alive.
    QTRY_COMPARE(connection_->state().status, ConnectionStatus::established);
    QCOMPARE(connection_->state().localConnectionOptions->ipAddress, DemoHost);
    // Report ids collected into a set, so functions sharing a report id count once against the
    // number of reports received.
    QSet<int> addresses;
    for (const VexoFunction &function : parsed.functions)
        addresses.insert(function.reportId());
    QTRY_COMPARE(connection_->state().reports.size(), qsizetype(addresses.size()));
    // Each favourite must have a report; the function name is printed for the one that does not.
    for (const VexoFunction &function : appBloc_->state().getFavorites())
        QVERIFY2(connection_->state().reports.contains(function.reportId()),
                 qPrintable(function.name));

    // Not in the store, not even after a restart.
    QCOMPARE(store_.location().getAllAndSortViaLastUsed(true), QList<Location>());
    // Torn down in cleanup's order before the store is reopened, as an application restart would
    // be.
    bloc_.reset();
    cloudBloc_.reset();
    appBloc_.reset();
    connection_.reset();
    QVERIFY2(store_.reopen(), qPrintable(store_.errorString()));
    QCOMPARE(store_.location().getAllAndSortViaLastUsed(true), QList<Location>());
    // Built again so cleanup has blocs to destroy. The reloaded AppBloc then shows whether the
    // demo was persisted.
    startBlocs();
    QVERIFY(!appBloc_->state().activeLocation);
}

// ------------------------------------------------------------------ failures

void TestSetupLocalBloc::failures_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("list"); // empty: no list file
    QTest::addColumn<QByteArray>("file"); // "Broken.gui"; empty: none
    QTest::addColumn<TranslationKey>("toast");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QString>("printed"); // the exception the run ended with
    QTest::addColumn<QList<SetupLocalState>>("states");

    // The spinner sequences of a run that fails during the list fetch and of one that fails during
    // the download.
    const QList<SetupLocalState> signIn{{true, false}, {false, false}};
    const QList<SetupLocalState> download{{true, false}, {true, true}, {false, false}};
    const QString broken = QStringLiteral("/gui_files/Broken.gui");

    // Only the start of the message is given, because the rest of the HTTP error text is not
    // pinned down.
    QTest::newRow("nothing listens")
        << RefusingHost << QByteArray() << QByteArray()
        << TranslationKey::setupLocalConfigurationsFetchException << QStringList()
        << QStringLiteral("SetupLocalConfigurationsFetchException{error: HttpException") << signIn;
    // A page that is not in the list format fails parsing, and the logged message ends with the
    // address that was asked.
    QTest::newRow("a list that is no list")
        << UnitHost << QByteArray("<html>router login</html>") << QByteArray()
        << TranslationKey::setupLocalConfigurationsFetchException << QStringList{ListPath}
        << QStringLiteral("SetupLocalConfigurationsFetchException{error: "
                          "LocalConfigurationsParseException: Invalid format, ipAddress: ") +
               UnitHost + u'}'
        << signIn;
    // KV lines with no entry between them count as empty rather than as malformed.
    QTest::newRow("an empty list")
        << UnitHost << QByteArray("KV\nKV\n") << QByteArray()
        << TranslationKey::setupLocalConfigurationsEmptyException << QStringList{ListPath}
        << QStringLiteral("SetupLocalConfigurationsEmptyException") << signIn;
    // The list names Gone, but no Gone.gui is written, so the unit answers 404. A download failure
    // is logged under its own exception but shows the same toast key as a list failure.
    QTest::newRow("the file is missing (404)")
        << UnitHost << QByteArray("KV\nGone;1;3\nKV\n") << QByteArray()
        << TranslationKey::setupLocalConfigurationsFetchException
        << QStringList{ListPath, QStringLiteral("/gui_files/Gone.gui")}
        << QStringLiteral("SetupLocalConfigurationFetchException") << download;
    QTest::newRow("the file is no configuration")
        << UnitHost << QByteArray("KV\nBroken;1;3\nKV\n") << QByteArray("not a configuration")
        << TranslationKey::setupLocalConfigurationsFetchException << QStringList{ListPath, broken}
        << QStringLiteral("SetupLocalConfigurationFetchException") << download;
    // The three validation rows are rejected before any request: no state change, no log line
    // checked, and unit_ is not asked.
    QTest::newRow("an empty field") << QString() << QByteArray() << QByteArray()
                                    << TranslationKey::setupLocalSignInIpAddressRequiredError
                                    << QStringList() << QString() << QList<SetupLocalState>();
    QTest::newRow("an incomplete address")
        << QStringLiteral("192.168.0.") << QByteArray() << QByteArray()
        << TranslationKey::setupLocalSignInIpAddressRequiredError << QStringList() << QString()
        << QList<SetupLocalState>();
    QTest::newRow("an address with a port")
        << UnitHost + QStringLiteral(":55959") << QByteArray() << QByteArray()
        << TranslationKey::setupLocalSignInIpAddressRequiredError << QStringList() << QString()
        << QList<SetupLocalState>();
}

void TestSetupLocalBloc::failures() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, file);
    QFETCH(TranslationKey, toast);
    QFETCH(QStringList, requests);
    QFETCH(QString, printed);
    QFETCH(QList<SetupLocalState>, states);

    // A file is written only for rows that give its bytes; an empty column means the unit has no
    // such file.
    if (!list.isEmpty())
        QVERIFY(writeGuiFile(QStringLiteral("Fenwa_V2.txt"), list));
    if (!file.isEmpty())
        QVERIFY(writeGuiFile(QStringLiteral("Broken.gui"), file));

    // Created before the press so it captures the message logged at the end of the run.
    testsupport::LogCapture log;
    bloc_->add(SetupLocalFormSubmitted{&navigator_, typed});
    // Exactly one toast, with the row's key.
    QTRY_COMPARE(toastKeys(), QList<TranslationKey>{toast});
    QCOMPARE(toasts_.first().icon, ToastIcon::error);
    if (!printed.isEmpty())
        QTRY_VERIFY2(log.contains(printed), qPrintable(log.messages().join(u'\n')));
    // Leaves time for any late state change, request or navigation to appear before the final
    // checks.
    QTest::qWait(100);

    QCOMPARE(states_, states);
    QCOMPARE(bloc_->state(), SetupLocalState());
    QCOMPARE(unit_.httpRequestPaths(), requests);
    QCOMPARE(navigator_.routes, QStringList());
    QVERIFY(!appBloc_->state().activeLocation);
    QCOMPARE(store_.location().getAllAndSortViaLastUsed(true), QList<Location>());
    // The run has ended, so a later press would start a new one.
    QVERIFY(!bloc_->isRunning());
}

// -------------------------------------------------------------- double press

void TestSetupLocalBloc::aPressDuringARunIsIgnored_data() {
    QTest::addColumn<QString>("press"); // connect, demo or next
    QTest::newRow("Connect twice") << QStringLiteral("connect");
    QTest::newRow("Try demo version twice") << QStringLiteral("demo");
    QTest::newRow("Next twice in the picker") << QStringLiteral("next");
}

// The list gives House the idInTarnel 5 that the next row's selection also uses.
void TestSetupLocalBloc::aPressDuringARunIsIgnored() {
    QFETCH(QString, press);
    QVERIFY(writeGuiFile(QStringLiteral("Fenwa_V2.txt"), "KV\nHouse;1;5\nKV\n"));
    QVERIFY(writeGuiFile(QStringLiteral("House.gui"),
                         testsupport::guiFileOfFixture(QStringLiteral("house.xml"))));
    // Demo presses go to the demonstration unit, which serves its own house and does not use these
    // files.
    FakeCentralUnit &asked = press == QLatin1String("demo") ? demoUnit_ : unit_;
    // Both presses are added back to back, so the second arrives while the first run is still
    // going.
    for (int i = 0; i < 2; ++i) {
        if (press == QLatin1String("connect"))
            bloc_->add(SetupLocalFormSubmitted{&navigator_, UnitHost});
        else if (press == QLatin1String("demo"))
            bloc_->add(SetupLocalDemoRequested{&navigator_});
        else
            bloc_->add(SetupLocalConfigurationSelected{
                {QStringLiteral("House"), 5, UnitHost, {}, {}, {}}, &navigator_});
    }
    // The first run ends in one route: setupComplete for connect and next, reset /main for the
    // demo.
    QTRY_COMPARE(navigator_.routes.size(), 1);
    // Time for a second run to show up had the second press not been ignored.
    QTest::qWait(300);
    QCOMPARE(navigator_.routes.size(), 1);
    const QStringList paths = asked.httpRequestPaths();
    // Next skips the list and downloads the selected file directly; the other presses fetch the
    // list exactly once.
    QCOMPARE(paths.count(ListPath), press == QLatin1String("next") ? 0 : 1);
    // Exactly one configuration download for all presses together.
    QCOMPARE(paths.size() - paths.count(ListPath), 1);
    if (press == QLatin1String("demo")) {
        QCOMPARE(appBloc_->state().activeLocation->id, demoLocationId);
    } else {
        // One location in the AppBloc and one in the store: the second press made no duplicate.
        QCOMPARE(appBloc_->state().locations.size(), 1);
        QCOMPARE(store_.location().getAllAndSortViaLastUsed().size(), 1);
    }
    QVERIFY(!bloc_->isRunning());

    // Once the run is over, a press counts again.
    bloc_->add(SetupLocalFormSubmitted{&navigator_, UnitHost});
    // A new submit after the run ends gives a second route. In the demo row this second run also
    // stores a listed location.
    QTRY_COMPARE(navigator_.routes.size(), 2);
}

// --------------------------------------------------------- setup complete

void TestSetupLocalBloc::setupCompleteAddAnother_data() {
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("route");
    QTest::newRow("after a local setup: the connection choice alone")
        << true << QStringLiteral("reset /setupLocalCloudPicker");
    QTest::newRow("after a cloud setup: the installation picker on top")
        << false << QStringLiteral("push /setupCloudInstallationPicker");
}

void TestSetupLocalBloc::setupCompleteAddAnother() {
    QFETCH(bool, local);
    QFETCH(QString, route);
    // addAnother depends only on the local flag: after a local setup it resets the stack to the
    // connection choice, and after a cloud setup it pushes the installation picker.
    SetupCompleteActions(SetupCompleteScreenArgs{local}, *appBloc_).addAnother(navigator_);
    QCOMPARE(navigator_.routes, QStringList{route});
}

QTEST_MAIN(TestSetupLocalBloc)
#include "tst_setup_local_bloc.moc"
