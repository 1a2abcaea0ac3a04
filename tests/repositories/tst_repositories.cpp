// The small repositories on real boxes: preferences, cloud accounts,
// remembered codes, card icons, the build number and the shown status ids.

#include "exceptions/argument_error.h"
#include "persistence/records/preferences_entity.h"
#include "persistence/records/record_conversion_error.h"
#include "persistence/records/simple_entities.h"
#include "repositories/build_no_repository.h"
#include "repositories/card_icon_repository.h"
#include "repositories/cloud_account_repository.h"
#include "repositories/pincodes_repository.h"
#include "repositories/preferences_repository.h"
#include "repositories/status_messages_repository.h"
#include "store_fixture.h"
#include "support/test_support.h"
#include "support/wait_for_task.h"

#include <QtTest>

#include <functional>

using testsupport::waitForTask;

namespace {

// Same key listing as in the location tests. A box that only ever has its record at key 0 lists
// {0}.
QList<std::uint32_t> repositoryKeysOf(const Box &box) {
    QList<std::uint32_t> keys;
    for (const auto &[key, value] : box.toMap())
        keys.append(key.integer());
    return keys;
}

// The last field is built from the device id, so device 17 gives "K3y17". Accounts with different
// device ids therefore differ in more than one field.
CloudAccount account(const QString &email, bool active, int deviceId) {
    return {email,
            QStringLiteral("Ann"),
            QStringLiteral("Lee"),
            active,
            deviceId,
            QStringLiteral("K3y%1").arg(deviceId)};
}

using PreferencesChange = std::function<QCoro::Task<>(PreferencesRepository &)>;

} // namespace

// Each test slot gets a fresh StoreFixture and drops it afterwards, so every repository test
// starts from empty boxes.
class TestRepositories : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_store = std::make_unique<StoreFixture>(); }
    void cleanup() { m_store.reset(); }

    void preferencesDefaults();
    void preferencesChanges_data();
    void preferencesChanges();
    void preferencesWithAnUnknownName();

    void cloudAccounts();

    void pincodeMissing();
    void pincodeSavedAndReplacedInPlace();

    void cardIconsByFunction();
    void cardIconsDeletedForAnInstallation();

    void buildNumber();

    void statusMessageIds();

private:
    std::unique_ptr<StoreFixture> m_store;
};

void TestRepositories::preferencesDefaults() {
    PreferencesRepository preferences(m_store->boxes.preferences);
    // An empty box yields the defaults asc, en_US and System.
    QCOMPARE(preferences.get(), (Preferences{RoomSortingOptions::asc, TranslationLocale::en_US,
                                             AppPaletteVariant::System}));
    QCOMPARE(preferences.getLocale(), TranslationLocale::en_US);
    QCOMPARE(preferences.getPaletteVariant(), AppPaletteVariant::System);
    // Reading the defaults writes nothing to the box.
    QCOMPARE(m_store->boxes.preferences->length(), 0);
}

// Each single save keeps the other two settings; the result is the one
// record at key 0.
void TestRepositories::preferencesChanges_data() {
    QTest::addColumn<PreferencesChange>("change");
    QTest::addColumn<Preferences>("expected");

    // The starting values differ from the defaults in all three fields, so a single save that
    // wrongly reset another field would show up in the comparison.
    const Preferences start{RoomSortingOptions::desc, TranslationLocale::fr_FR,
                            AppPaletteVariant::VimoDark};
    QTest::newRow("locale") << PreferencesChange([](PreferencesRepository &r) {
        return r.saveLocale(TranslationLocale::nl_NL);
    }) << start.copyWith({.locale = TranslationLocale::nl_NL});
    QTest::newRow("room sorting") << PreferencesChange([](PreferencesRepository &r) {
        return r.saveRoomSorting(RoomSortingOptions::alphabetical);
    }) << start.copyWith({.roomSortingOptions = RoomSortingOptions::alphabetical});
    QTest::newRow("palette") << PreferencesChange([](PreferencesRepository &r) {
        return r.savePalette(AppPaletteVariant::TavorGold);
    }) << start.copyWith({.palette = AppPaletteVariant::TavorGold});
    // save replaces all three fields at once.
    QTest::newRow("all") << PreferencesChange([](PreferencesRepository &r) {
        return r.save(
            {RoomSortingOptions::asc, TranslationLocale::sk_SK, AppPaletteVariant::TavorGrey});
    })
                         << Preferences{RoomSortingOptions::asc, TranslationLocale::sk_SK,
                                        AppPaletteVariant::TavorGrey};
}

void TestRepositories::preferencesChanges() {
    QFETCH(PreferencesChange, change);
    QFETCH(Preferences, expected);

    PreferencesRepository preferences(m_store->boxes.preferences);
    // The starting record is saved and awaited before the change is made.
    waitForTask(preferences.save(
        {RoomSortingOptions::desc, TranslationLocale::fr_FR, AppPaletteVariant::VimoDark}));
    auto pending = change(preferences);
    // The change is read back before its task is awaited, so it must be in memory at once.
    QCOMPARE(preferences.get(), expected);
    waitForTask(std::move(pending));

    m_store->reopen();
    PreferencesRepository reopened(m_store->boxes.preferences);
    QCOMPARE(reopened.get(), expected);
    // After the reopen the box still holds one record at key 0; a save never adds a second key.
    QCOMPARE(repositoryKeysOf(*m_store->boxes.preferences), QList<std::uint32_t>{0});
}

void TestRepositories::preferencesWithAnUnknownName() {
    // On an empty box a single save starts from the defaults.
    PreferencesRepository preferences(m_store->boxes.preferences);
    // On an empty box, only the locale changes; sorting and palette take their defaults, asc and
    // System.
    waitForTask(preferences.saveLocale(TranslationLocale::nl_NL));
    QCOMPARE(preferences.get(), (Preferences{RoomSortingOptions::asc, TranslationLocale::nl_NL,
                                             AppPaletteVariant::System}));

    // This writes a raw record whose palette name no enum value matches.
    auto stale = std::make_shared<PreferencesEntity>();
    stale->roomSortingOptions = QStringLiteral("asc");
    stale->locale = QStringLiteral("en_US");
    stale->palette = QStringLiteral("Retired");
    waitForTask(m_store->boxes.preferences->put(0, stale));
    // get throws RecordConversionError for such a record instead of falling back to a default.
    QVERIFY_THROWS_EXCEPTION(RecordConversionError, preferences.get());
}

void TestRepositories::cloudAccounts() {
    CloudAccountRepository accounts(m_store->boxes.cloudAccount);
    QVERIFY(accounts.getAll().isEmpty());
    QVERIFY(!accounts.getActive());

    // Each save adds a record: the three accounts land at keys 0, 1, 2.
    waitForTask(accounts.save(account(QStringLiteral("old@example.com"), false, 3)));
    waitForTask(accounts.save(account(QStringLiteral("new@example.com"), true, 17)));
    waitForTask(accounts.save(account(QStringLiteral("other@example.com"), true, 18)));
    QCOMPARE(repositoryKeysOf(*m_store->boxes.cloudAccount), (QList<std::uint32_t>{0, 1, 2}));

    m_store->reopen();
    CloudAccountRepository reopened(m_store->boxes.cloudAccount);
    QCOMPARE(reopened.getAll(),
             (QList<CloudAccount>{account(QStringLiteral("old@example.com"), false, 3),
                                  account(QStringLiteral("new@example.com"), true, 17),
                                  account(QStringLiteral("other@example.com"), true, 18)}));
    // Accounts 17 and 18 are both active; getActive returns 17, the earlier one in key order.
    QCOMPARE(reopened.getActive(), account(QStringLiteral("new@example.com"), true, 17));

    // After clear, the box is empty and the next save starts again at key 0.
    waitForTask(reopened.clear());
    QVERIFY(reopened.getAll().isEmpty());
    // Keys start again from 0 after a clear.
    waitForTask(reopened.save(account(QStringLiteral("a@example.com"), true, 1)));
    QCOMPARE(repositoryKeysOf(*m_store->boxes.cloudAccount), QList<std::uint32_t>{0});
}

void TestRepositories::pincodeMissing() {
    PincodesRepository pincodes(m_store->boxes.pincodes);
    // No record exists, so each lookup comes back empty, and hasSavedPincode is false even with an
    // empty hash.
    QCOMPARE(pincodes.get(1700000000000), std::nullopt);
    QVERIFY(!pincodes.hasSavedPincode(1700000000000, QString()));
    QCOMPARE(pincodes.getPincodeIndexByLocationId(1700000000000), std::nullopt);
    // The location id text "12a" is not a whole number, so save throws ArgumentError before
    // anything is written.
    QVERIFY_THROWS_EXCEPTION(ArgumentError,
                             pincodes.save({QStringLiteral("h"), QStringLiteral("12a")}));
    QCOMPARE(m_store->boxes.pincodes->length(), 0);
}

void TestRepositories::pincodeSavedAndReplacedInPlace() {
    PincodesRepository pincodes(m_store->boxes.pincodes);
    // home needs more than 32 bits, while office is small, so lookups by id must work for both
    // sizes.
    const qint64 home = 1700000000000;
    const qint64 office = 99999;
    waitForTask(pincodes.save({QStringLiteral("oldHash="), QString::number(home)}));
    waitForTask(pincodes.save({QStringLiteral("officeHash="), QString::number(office)}));
    // hasSavedPincode matches both the location and the hash: home with office's hash is false.
    QVERIFY(pincodes.hasSavedPincode(home, QStringLiteral("oldHash=")));
    QVERIFY(!pincodes.hasSavedPincode(home, QStringLiteral("officeHash=")));

    // A new code for the same location replaces its record, not adds one.
    waitForTask(pincodes.save({QStringLiteral("newHash="), QString::number(home)}));
    // The new hash for home overwrites key 0, and office stays at key 1.
    QCOMPARE(repositoryKeysOf(*m_store->boxes.pincodes), (QList<std::uint32_t>{0, 1}));
    QVERIFY(!pincodes.hasSavedPincode(home, QStringLiteral("oldHash=")));
    QVERIFY(pincodes.hasSavedPincode(home, QStringLiteral("newHash=")));

    m_store->reopen();
    PincodesRepository reopened(m_store->boxes.pincodes);
    QCOMPARE(reopened.get(home), (SavedPincode{QStringLiteral("newHash="), QString::number(home)}));
    // After the reopen, office is still at position 1.
    QCOMPARE(reopened.getPincodeIndexByLocationId(office), std::optional<qsizetype>(1));
    QVERIFY(reopened.hasSavedPincode(office, QStringLiteral("officeHash=")));
}

void TestRepositories::cardIconsByFunction() {
    CardIconRepository icons(m_store->boxes.cardIcon);
    QCOMPARE(icons.getCardIconStringByFunctionId(7), std::nullopt);
    waitForTask(icons.save({7, QStringLiteral("2-Lights/bulb")}));
    waitForTask(icons.save({8, QStringLiteral("4-Motors/blind")}));
    // A second save for function 7 overwrites its record at key 0, so the keys stay {0, 1} and
    // "2-Lights/spot" wins.
    waitForTask(icons.save({7, QStringLiteral("2-Lights/spot")}));
    QCOMPARE(repositoryKeysOf(*m_store->boxes.cardIcon), (QList<std::uint32_t>{0, 1}));

    m_store->reopen();
    CardIconRepository reopened(m_store->boxes.cardIcon);
    QCOMPARE(reopened.getCardIconStringByFunctionId(7),
             std::optional<QString>(QStringLiteral("2-Lights/spot")));
    QCOMPARE(reopened.getCardIconStringByFunctionId(8),
             std::optional<QString>(QStringLiteral("4-Motors/blind")));
    QCOMPARE(reopened.getCardIconIndexByFunctionId(8), std::optional<qsizetype>(1));
    // Function 9 never got an icon, so it has no index.
    QCOMPARE(reopened.getCardIconIndexByFunctionId(9), std::nullopt);
}

// Positions and keys part after a deletion; a save replaces by position and
// keeps the key.
void TestRepositories::cardIconsDeletedForAnInstallation() {
    CardIconRepository icons(m_store->boxes.cardIcon);
    // Functions 7, 8 and 9 land at keys 0, 1 and 2.
    for (int function : {7, 8, 9})
        waitForTask(icons.save({function, QStringLiteral("icon-%1").arg(function)}));
    QCOMPARE(repositoryKeysOf(*m_store->boxes.cardIcon), (QList<std::uint32_t>{0, 1, 2}));

    // 42 has no icon and is ignored. The records for 7 and 8 are gone before the task is awaited,
    // leaving key 2.
    auto pending = icons.deleteCardIconsForInstallation({7, 8, 42});
    QCOMPARE(repositoryKeysOf(*m_store->boxes.cardIcon), QList<std::uint32_t>{2});
    waitForTask(std::move(pending));
    // Function 9 is at position 0 although its key is 2.
    QCOMPARE(icons.getCardIconIndexByFunctionId(9), std::optional<qsizetype>(0));
    QCOMPARE(icons.getCardIconStringByFunctionId(7), std::nullopt);

    // Saving 9 again overwrites key 2 in place.
    waitForTask(icons.save({9, QStringLiteral("new-9")}));
    QCOMPARE(repositoryKeysOf(*m_store->boxes.cardIcon), QList<std::uint32_t>{2});
    // The new icon for 7 gets key 3, one past the highest key in use, not the freed key 0.
    waitForTask(icons.save({7, QStringLiteral("new-7")}));
    QCOMPARE(repositoryKeysOf(*m_store->boxes.cardIcon), (QList<std::uint32_t>{2, 3}));

    m_store->reopen();
    CardIconRepository reopened(m_store->boxes.cardIcon);
    // The reopen keeps the keys 2 and 3 as they were written.
    QCOMPARE(repositoryKeysOf(*m_store->boxes.cardIcon), (QList<std::uint32_t>{2, 3}));
    QCOMPARE(reopened.getCardIconStringByFunctionId(9), std::optional<QString>("new-9"));
    QCOMPARE(reopened.getCardIconStringByFunctionId(7), std::optional<QString>("new-7"));
    // Deleting functions that have no icon writes nothing.
    const QByteArray before = m_store->fileBytes(QStringLiteral("card-icon.box"));
    waitForTask(reopened.deleteCardIconsForInstallation({1, 2}));
    QCOMPARE(m_store->fileBytes(QStringLiteral("card-icon.box")), before);
}

void TestRepositories::buildNumber() {
    BuildNoRepository buildNo(m_store->boxes.buildNo);
    // Before any save there is no build number.
    QCOMPARE(buildNo.get(), std::nullopt);
    waitForTask(buildNo.save(116));
    QCOMPARE(buildNo.get(), std::optional<qint64>(116));
    // A bare integer at key 0.
    QCOMPARE(m_store->fileBytes(QStringLiteral("buildno.box")),
             testsupport::hex("16 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 5D 40 1A 59 76 29"));

    // Saving 117 replaces 116, and the reopen reads 117 back. After clear the number is gone
    // again.
    waitForTask(buildNo.save(117));
    m_store->reopen();
    BuildNoRepository reopened(m_store->boxes.buildNo);
    QCOMPARE(reopened.get(), std::optional<qint64>(117));
    waitForTask(reopened.clear());
    QCOMPARE(reopened.get(), std::nullopt);
}

void TestRepositories::statusMessageIds() {
    StatusMessagesRepository messages(m_store->boxes.statusMessages);
    QVERIFY(messages.getAllIds().isEmpty());
    // The main shell records shown messages straight in the box.
    for (const char *id : {"b", "a", "c"})
        waitForTask(m_store->boxes.statusMessages->add(StatusMessageEntity::create(id)));

    m_store->reopen();
    StatusMessagesRepository reopened(m_store->boxes.statusMessages);
    // getAllIds returns the ids in the order they were added, b, a, c, not sorted.
    QCOMPARE(reopened.getAllIds(), (QStringList{"b", "a", "c"}));
    waitForTask(reopened.clear());
    QVERIFY(reopened.getAllIds().isEmpty());
    // The clear is also on disk: a new repository over the reopened box finds no ids.
    m_store->reopen();
    QVERIFY(StatusMessagesRepository(m_store->boxes.statusMessages).getAllIds().isEmpty());
}

QTEST_GUILESS_MAIN(TestRepositories)
#include "tst_repositories.moc"
