/*
 * Unit tests for the app's model value types, run by QtTest: cloud account credentials, equality
 * of cloud and local connection options, preferences and their copyWith, round-tripping of stored
 * enum names, translated function-category names and sensor-mode icon colour positions. Most
 * checks are data-driven: each foo_data slot fills a table of rows, QtTest runs the matching foo
 * slot once per row, and that slot reads the columns with QFETCH. The slots share no state, and
 * each one builds its own models and its own TranslationService.
 */
#include "models/cloud_account.h"
#include "models/cloud_connection_options.h"
#include "models/function_category_translate.h"
#include "models/local_connection_options.h"
#include "models/preferences.h"
#include "models/sensor_mode_icon_color.h"
#include "translations/src/translation_service.h"

#include <QTest>

#include <functional>

// Registers the mutator type so a QTest column can hold a lambda that edits one field. Without it,
// addColumn and QFETCH on this type do not compile.
Q_DECLARE_METATYPE(std::function<void(CloudConnectionOptions &)>)

namespace {

// Builds a fresh baseline on each call, so the equality test compares an edited copy with a value
// built separately rather than with itself.
CloudConnectionOptions appModelsCloudOptions() {
    return {QStringLiteral("ui_40731_17"),
            QStringLiteral("secret"),
            QStringLiteral("a@b.example"),
            777,
            55,
            QDateTime(QDate(2024, 3, 14), QTime(0, 0)),
            QStringLiteral("1,2")};
}

} // namespace

class TestAppModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cloudAccountCredentials_data();
    void cloudAccountCredentials();
    void cloudOptionsEquality_data();
    void cloudOptionsEquality();
    void localOptions();
    void preferences();
    void storedEnumNames();
    void categoryNames_data();
    void categoryNames();
    void categoryNamesFollowTheLocale();
    void sensorModeColours_data();
    void sensorModeColours();
};

// One row has a two-digit device id and one a seven-digit id. Each username in the table is a
// fixed prefix followed by the device id.
void TestAppModels::cloudAccountCredentials_data() {
    QTest::addColumn<int>("deviceId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("basicAuth");
    QTest::newRow("device 17") << 17 << "Xy7pQ2rT9mKa4bLc"
                               << "ui_40731_17"
                               << "Basic dWlfNDA3MzFfMTc6WHk3cFEyclQ5bUthNGJMYw==";
    QTest::newRow("large id") << 1234567 << "p"
                              << "ui_40731_1234567"
                              << "Basic dWlfNDA3MzFfMTIzNDU2Nzpw";
}

void TestAppModels::cloudAccountCredentials() {
    QFETCH(int, deviceId);
    QFETCH(QString, password);
    QFETCH(QString, user);
    QFETCH(QString, basicAuth);
    CloudAccount account;
    account.email = QStringLiteral("a@b.example");
    account.deviceId = deviceId;
    account.devicePassword = password;
    // The email is set, but the expected username in both rows depends only on deviceId.
    QCOMPARE(account.amqpUsername(), user);
    // Drops the six-character "Basic " prefix and base64-decodes the rest. This checks that the
    // header carries "user:password" in UTF-8 without relying on the literal in the table; the
    // next check then pins the exact string.
    QCOMPARE(QByteArray::fromBase64(account.basicAuth().sliced(6).toLatin1()),
             (user + u':' + password).toUtf8());
    QCOMPARE(account.basicAuth(), basicAuth);
}

// Each row applies one edit to the baseline and says whether the result must still equal it. The
// rows expect operator== to ignore installationChannelId (set or cleared), xmlCreationDate and
// xmlCentrales, and to compare username, password, email and installationId.
void TestAppModels::cloudOptionsEquality_data() {
    using Change = std::function<void(CloudConnectionOptions &)>;
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("equal");
    QTest::newRow("channel") << Change([](auto &o) { o.installationChannelId = 56; }) << true;
    QTest::newRow("channel cleared")
        << Change([](auto &o) { o.installationChannelId.reset(); }) << true;
    QTest::newRow("creation date")
        << Change([](auto &o) { o.xmlCreationDate = o.xmlCreationDate.addDays(1); }) << true;
    QTest::newRow("central units") << Change([](auto &o) { o.xmlCentrales = "1"; }) << true;
    QTest::newRow("username") << Change([](auto &o) { o.username = "ui_40731_18"; }) << false;
    QTest::newRow("password") << Change([](auto &o) { o.password = "other"; }) << false;
    QTest::newRow("email") << Change([](auto &o) { o.email = "c@d.example"; }) << false;
    QTest::newRow("installation") << Change([](auto &o) { o.installationId = 778; }) << false;
}

void TestAppModels::cloudOptionsEquality() {
    QFETCH(std::function<void(CloudConnectionOptions &)>, change);
    QFETCH(bool, equal);
    CloudConnectionOptions changed = appModelsCloudOptions();
    change(changed);
    QCOMPARE(changed == appModelsCloudOptions(), equal);
}

void TestAppModels::localOptions() {
    const LocalConnectionOptions options{QStringLiteral("192.168.1.10"),
                                         QDateTime(QDate(2024, 3, 14), QTime(0, 0)),
                                         QStringLiteral("1,2")};
    // toString shows only the IP address. The next check shows that xmlCentrales, which
    // cloud-option equality ignores, does count for local-option equality.
    QCOMPARE(options.toString(), QStringLiteral("LocalConnectionOptions{ipAddress: 192.168.1.10}"));
    LocalConnectionOptions other = options;
    other.xmlCentrales = QStringLiteral("1");
    QVERIFY(other != options);
}

// copyWith takes a change set written with designated initializers. Fields left out keep the
// receiver's value, so an empty set gives an equal copy and the nl_NL change touches only the
// locale.
void TestAppModels::preferences() {
    const Preferences defaults;
    QCOMPARE(defaults.roomSortingOptions, RoomSortingOptions::asc);
    QCOMPARE(defaults.locale, TranslationLocale::en_US);
    QCOMPARE(defaults.palette, AppPaletteVariant::System);

    QCOMPARE(defaults.copyWith({}), defaults);
    const Preferences dutch = defaults.copyWith({.locale = TranslationLocale::nl_NL});
    QCOMPARE(dutch, (Preferences{RoomSortingOptions::asc, TranslationLocale::nl_NL,
                                 AppPaletteVariant::System}));
    // Changes two fields on top of the previous copy, so the nl_NL locale from that step must
    // survive.
    const Preferences all = dutch.copyWith({.roomSortingOptions = RoomSortingOptions::alphabetical,
                                            .palette = AppPaletteVariant::FenwaClassic});
    QCOMPARE(all, (Preferences{RoomSortingOptions::alphabetical, TranslationLocale::nl_NL,
                               AppPaletteVariant::FenwaClassic}));
    QVERIFY(all != dutch);
}

// The store keeps these names; they must read back to the same values.
void TestAppModels::storedEnumNames() {
    QStringList sorting;
    // The expected lists also fix the iteration order of allRoomSortingOptions and
    // allAppPaletteVariants. Reordering those arrays fails this test even if every name stays the
    // same.
    for (RoomSortingOptions option : allRoomSortingOptions) {
        sorting.append(roomSortingOptionsName(option));
        QCOMPARE(roomSortingOptionsFromName(sorting.last()), option);
    }
    QCOMPARE(sorting, (QStringList{"asc", "desc", "alphabetical"}));

    QStringList palettes;
    for (AppPaletteVariant variant : allAppPaletteVariants) {
        palettes.append(appPaletteVariantName(variant));
        QCOMPARE(appPaletteVariantFromName(palettes.last()), variant);
    }
    QCOMPARE(palettes,
             (QStringList{"System", "BrelvoLight", "BrelvoDark", "TavorBlackDark", "VimoDark",
                          "TavorWhite", "TavorGold", "TavorGrey", "FenwaClassic"}));

    // Lookup must be exact. A different case, a trailing space or an enum-qualified name must all
    // give std::nullopt, not the nearest match.
    for (const char *unknown : {"", "Asc", "alphabetical ", "system", "AppPaletteVariant.System"}) {
        QCOMPARE(roomSortingOptionsFromName(QString::fromLatin1(unknown)), std::nullopt);
        QCOMPARE(appPaletteVariantFromName(QString::fromLatin1(unknown)), std::nullopt);
    }
}

// Expected en_US text for every category. THERMOSTAT maps to the plural "Thermostats", while the
// other rows use the bare category word.
void TestAppModels::categoryNames_data() {
    QTest::addColumn<FunctionCategory>("category");
    QTest::addColumn<QString>("english");
    QTest::newRow("ALL") << FunctionCategory::ALL << "All";
    QTest::newRow("LIGHTS") << FunctionCategory::LIGHTS << "Lights";
    QTest::newRow("DEVICES") << FunctionCategory::DEVICES << "Devices";
    QTest::newRow("MOODS") << FunctionCategory::MOODS << "Moods";
    QTest::newRow("MOTORS") << FunctionCategory::MOTORS << "Motors";
    QTest::newRow("SENSORS") << FunctionCategory::SENSORS << "Sensors";
    QTest::newRow("AUDIO") << FunctionCategory::AUDIO << "Audio";
    QTest::newRow("CAMERA") << FunctionCategory::CAMERA << "Camera";
    QTest::newRow("CONTROL") << FunctionCategory::CONTROL << "Control";
    QTest::newRow("CLOCK") << FunctionCategory::CLOCK << "Clock";
    QTest::newRow("THERMOSTAT") << FunctionCategory::THERMOSTAT << "Thermostats";
    QTest::newRow("ENERGY") << FunctionCategory::ENERGY << "Energy";
    QTest::newRow("UNKNOWN") << FunctionCategory::UNKNOWN << "Unknown";
}

void TestAppModels::categoryNames() {
    QFETCH(FunctionCategory, category);
    QFETCH(QString, english);
    // Each row builds and initialises its own service, so no locale carries over between rows.
    TranslationService service;
    service.init(TranslationLocale::en_US);
    QCOMPARE(translate(category, service), english);
}

// Under de_DE, every category must come from the service through its translationKeyOf key. The
// last check guards against translate returning fixed English text.
void TestAppModels::categoryNamesFollowTheLocale() {
    TranslationService service;
    service.init(TranslationLocale::de_DE);
    for (FunctionCategory category : allFunctionCategories) {
        QCOMPARE(translate(category, service), service.translate(translationKeyOf(category)));
    }
    QVERIFY(translate(FunctionCategory::LIGHTS, service) != QStringLiteral("Lights"));
}

// The rows group modes by expected colour position: HEAT and HEATP share one value, COOL and DRY
// share another, and the four other modes listed all expect 1.
void TestAppModels::sensorModeColours_data() {
    QTest::addColumn<SensorMode>("mode");
    QTest::addColumn<int>("colour");
    QTest::newRow("HEAT red") << SensorMode::HEAT << 32;
    QTest::newRow("HEATP red") << SensorMode::HEATP << 32;
    QTest::newRow("COOL blue") << SensorMode::COOL << 35;
    QTest::newRow("DRY blue") << SensorMode::DRY << 35;
    QTest::newRow("NONE primary") << SensorMode::NONE << 1;
    QTest::newRow("AUTO primary") << SensorMode::AUTO << 1;
    QTest::newRow("VENT primary") << SensorMode::VENT << 1;
    QTest::newRow("STOP primary") << SensorMode::STOP << 1;
}

void TestAppModels::sensorModeColours() {
    QFETCH(SensorMode, mode);
    QFETCH(int, colour);
    QCOMPARE(SensorModeIconColorExt::iconColorPosition(mode), colour);
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestAppModels)
#include "tst_app_models.moc"
