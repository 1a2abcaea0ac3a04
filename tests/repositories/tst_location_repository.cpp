// The stored locations through LocationRepository on a real box: saveAll,
// the sorted lists, positions, renaming, visibility and logout.

#include "exceptions/argument_error.h"
#include "persistence/records/location_entity.h"
#include "repositories/location_repository.h"
#include "store_fixture.h"
#include "support/sample_locations.h"
#include "support/wait_for_task.h"

#include <QDir>
#include <QtTest>

#include <functional>

using testsupport::describe;
using testsupport::sampleCloudLocation;
using testsupport::sampleLocalLocation;
using testsupport::waitForTask;

namespace {

// Builds a cloud fixture from the sample helper, names it "Cloud <id>" so that every fixture has
// its own name, and can mark it hidden. Every fixture goes through testsupport::asStored, so the
// expected values in the describe comparisons are built the same way as the records they are
// compared with.
Location cloud(qint64 id, int installationId, qint64 lastUsedMs, bool hidden = false) {
    Location location = sampleCloudLocation(id, installationId, lastUsedMs);
    location.hidden = hidden;
    location.name = QStringLiteral("Cloud %1").arg(id);
    return testsupport::asStored(location);
}

Location local(qint64 id, qint64 lastUsedMs) {
    Location location = sampleLocalLocation(id, QStringLiteral("10.0.0.%1").arg(id), lastUsedMs);
    location.name = QStringLiteral("Local %1").arg(id);
    return testsupport::asStored(location);
}

// Keeps the list order, so each comparison checks which locations came back and also their order.
// The small ids of the fixtures fit in int; the test with timestamp ids compares its ids directly
// instead.
QList<int> idsOf(const QList<Location> &locations) {
    QList<int> ids;
    for (const Location &location : locations)
        ids.append(location.id);
    return ids;
}

// Reads the records as they are stored, in key order.
QList<Location> stored(const Box &box) {
    // Goes around the repository and decodes every stored value. The tests use it to see hidden
    // records and the raw key order, which the repository's sorted lists leave out or reorder.
    QList<Location> locations;
    for (const TypedValue &value : box.values())
        locations.append(value.toRecord<LocationEntity>()->toModel());
    return locations;
}

// The tests compare these keys as ascending lists, so a gap such as {0, 2, 3, 4} shows where a
// record was deleted and not yet renumbered.
QList<std::uint32_t> locationKeysOf(const Box &box) {
    QList<std::uint32_t> keys;
    for (const auto &[key, value] : box.toMap())
        keys.append(key.integer());
    return keys;
}

// Keys 0..4: a local, two visible clouds with the same last use, a hidden
// cloud used most recently, another local.
const QList<Location> &mixed() {
    // It is static, so every test reads the same five fixtures and can index them by key. Clouds
    // 21 and 23 share last use 500, which tests the tie order. The expected visible order {21, 23,
    // 11, 12} keeps 21 (key 1) before 23 (key 4). Hidden 22, at 900, is the most recent of all.
    static const QList<Location> locations{local(11, 300), cloud(21, 2001, 500),
                                           cloud(22, 2002, 900, true), local(12, 100),
                                           cloud(23, 2003, 500)};
    return locations;
}

using Query = std::function<QList<int>(const LocationRepository &)>;

} // namespace

// Each test slot gets a fresh StoreFixture in init and drops it in cleanup, so no box content
// carries over from one test to the next.
class TestLocationRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_store = std::make_unique<StoreFixture>(); }
    void cleanup() { m_store.reset(); }

    void saveAllRewritesTheBoxUnderKeysFromZero();
    void saveAllIsInTheBoxAtOnce();
    void saveAllKeepsHiddenCloudLocations();
    void saveAllIsAllOrNothing();
    void lists_data();
    void lists();
    void lastUsedIsNeverHidden();
    void positionsFollowKeyOrder();
    void deleteLocation();
    void saveAliasForLocation();
    void makeLocationVisible();
    void logoutHidesCloudLocations();
    void clear();
    void timeStampIdsSurviveTheStore();

private:
    // Each call builds a new repository over the same box. So whatever a test reads back after a
    // write comes from the box, not from state held in one repository object.
    LocationRepository repository() const { return LocationRepository(m_store->boxes.location); }
    const Box &box() const { return *m_store->boxes.location; }

    std::unique_ptr<StoreFixture> m_store;
};

// Five locals with ids 1..5 and last use 0..400 fill keys 0..4. Saving the middle three (ids 2, 3,
// 4) must renumber them to keys 0, 1, 2, not leave them at 1, 2, 3.
void TestLocationRepository::saveAllRewritesTheBoxUnderKeysFromZero() {
    QList<Location> five;
    for (int i = 0; i < 5; ++i)
        five.append(local(i + 1, 100 * i));
    waitForTask(repository().saveAll(five));
    waitForTask(repository().saveAll(five.mid(1, 3)));
    QCOMPARE(locationKeysOf(box()), (QList<std::uint32_t>{0, 1, 2}));
    QCOMPARE(idsOf(stored(box())), (QList<int>{2, 3, 4}));

    // Reopening reads the box again from its file, so these checks show that the rewrite reached
    // the disk.
    m_store->reopen();
    QCOMPARE(locationKeysOf(box()), (QList<std::uint32_t>{0, 1, 2}));
    QCOMPARE(idsOf(stored(box())), (QList<int>{2, 3, 4}));
    // A whole new file, not frames appended to the old one.
    QCOMPARE(box().deletedEntries(), 0);
    // The compaction file that the rewrite goes through must not be left behind once the rewrite
    // is done.
    QVERIFY(!QFile::exists(m_store->path(QStringLiteral("location.boxc"))));
}

// The save is not awaited before the read, so the new records must be in memory as soon as saveAll
// returns. They come back as {2, 1} because cloud 2 was last used at 20, later than local 1 at 10.
void TestLocationRepository::saveAllIsInTheBoxAtOnce() {
    auto pending = repository().saveAll({local(1, 10), cloud(2, 5, 20)});
    QCOMPARE(idsOf(repository().getAllAndSortViaLastUsed()), (QList<int>{2, 1}));
    waitForTask(std::move(pending));
}

// The callers hand over the visible locations only.
void TestLocationRepository::saveAllKeepsHiddenCloudLocations() {
    waitForTask(repository().saveAll(mixed()));
    const QList<Location> visible = repository().getAllAndSortViaLastUsed();
    // Hidden 22 is left out. The tie at 500 keeps 21 before 23, then come 11 (300) and 12 (100).
    QCOMPARE(idsOf(visible), (QList<int>{21, 23, 11, 12}));

    Location renamed = visible[0];
    renamed.alias = QStringLiteral("Renamed");
    // visible[0] is 21 and visible[2] is 11. Hidden 22 is not in the list, so it must survive and
    // is stored after the given ones: keys 0, 1, 2 hold 21, 11, 22.
    waitForTask(repository().saveAll({renamed, visible[2]}));
    QCOMPARE(locationKeysOf(box()), (QList<std::uint32_t>{0, 1, 2}));
    const QList<Location> all = stored(box());
    QCOMPARE(idsOf(all), (QList<int>{21, 11, 22}));
    QCOMPARE(all[0].alias, std::optional<QString>(QStringLiteral("Renamed")));
    QVERIFY(all[2].hidden);
    // The kept hidden record is unchanged in every field, not only in its id.
    QCOMPARE(describe(all[2]), describe(mixed()[2]));

    // A hidden location that is in the list is stored once, as given.
    Location shown = mixed()[2];
    // Passing 22 unhidden replaces its hidden copy instead of keeping both, and the other records
    // are dropped because they are not in the list.
    shown.hidden = false;
    waitForTask(repository().saveAll({shown}));
    QCOMPARE(idsOf(stored(box())), (QList<int>{22}));
    QVERIFY(!stored(box())[0].hidden);

    m_store->reopen();
    QCOMPARE(idsOf(stored(box())), (QList<int>{22}));
}

// The box is replaced through its compaction file: when that cannot be
// written, the old content stays, in memory and on disk.
void TestLocationRepository::saveAllIsAllOrNothing() {
    waitForTask(repository().saveAll({local(1, 10), local(2, 20)}));
    const QByteArray before = m_store->fileBytes(QStringLiteral("location.box"));
    // A directory with the compaction file's name keeps that file from being written, so the next
    // saveAll has to fail.
    QVERIFY(QDir(m_store->path(QString())).mkdir(QStringLiteral("location.boxc")));

    // The failure arrives through the task as a StoreError. Then both the in-memory records and
    // the bytes of the box file must be as before.
    QVERIFY(testsupport::failureOf<StoreError>(repository().saveAll({local(3, 30)})));
    QCOMPARE(idsOf(stored(box())), (QList<int>{1, 2}));
    QCOMPARE(m_store->fileBytes(QStringLiteral("location.box")), before);

    // The blocking directory is removed before reopening, so the reopen shows that the disk still
    // holds locals 1 and 2.
    QVERIFY(QDir(m_store->path(QString())).rmdir(QStringLiteral("location.boxc")));
    m_store->reopen();
    QCOMPARE(idsOf(stored(box())), (QList<int>{1, 2}));
}

// Each row pairs a query over the repository with the ids it should return. lists saves mixed()
// first, so every row reads the same five records.
void TestLocationRepository::lists_data() {
    QTest::addColumn<Query>("query");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("visible, most recent first")
        << Query([](const LocationRepository &r) { return idsOf(r.getAllAndSortViaLastUsed()); })
        << QList<int>{21, 23, 11, 12};
    // With hidden records included, 22 comes first because its last use of 900 is the highest.
    QTest::newRow("hidden included") << Query([](const LocationRepository &r) {
        return idsOf(r.getAllAndSortViaLastUsed(true));
    }) << QList<int>{22, 21, 23, 11, 12};
    // The cloud list includes hidden 22, unlike the default list.
    QTest::newRow("cloud, hidden included") << Query([](const LocationRepository &r) {
        return idsOf(r.getAllCloudAndSortViaLastUsed());
    }) << QList<int>{22, 21, 23};
    QTest::newRow("visible local") << Query([](const LocationRepository &r) {
        return idsOf(r.getAllLocalAndSortViaLastUsed());
    }) << QList<int>{11, 12};
    // Keys 0, 1, 3 and 4 hold the visible records 11, 21, 12 and 23. The locals have no
    // installation id and are mapped to -1 here. Hidden 22 at key 2 is skipped.
    QTest::newRow("installation ids of the visible, in key order")
        << Query([](const LocationRepository &r) {
               QList<int> ids;
               for (const std::optional<int> &id : r.getAllLocationIds())
                   ids.append(id.value_or(-1));
               return ids;
           })
        << QList<int>{-1, 2001, -1, 2003};
}

void TestLocationRepository::lists() {
    QFETCH(Query, query);
    QFETCH(QList<int>, expected);
    waitForTask(repository().saveAll(mixed()));
    QCOMPARE(query(repository()), expected);
    // The locations come back whole.
    const QList<Location> all = repository().getAllAndSortViaLastUsed(true);
    QCOMPARE(describe(all[1]), describe(mixed()[1]));
}

void TestLocationRepository::lastUsedIsNeverHidden() {
    // An empty box has no last used location. A box holding only a hidden cloud has none either,
    // even though that cloud has the latest time.
    QVERIFY(!repository().getLastUsed());
    waitForTask(repository().saveAll({cloud(1, 1, 900, true)}));
    QVERIFY(!repository().getLastUsed());
    waitForTask(repository().saveAll(mixed()));
    // 22 has the latest time but is hidden. 21 and 23 tie at 500, and 21 wins because its key
    // comes first.
    QCOMPARE(repository().getLastUsed()->id, 21);
}

// After a deletion positions and keys differ until the next saveAll.
void TestLocationRepository::positionsFollowKeyOrder() {
    waitForTask(repository().saveAll(mixed()));
    waitForTask(repository().deleteLocation(mixed()[1]));
    // Deleting 21 removes key 1 without renumbering the rest.
    QCOMPARE(locationKeysOf(box()), (QList<std::uint32_t>{0, 2, 3, 4}));

    QCOMPARE(repository().getLocationIndex(mixed()[0]), std::optional<qsizetype>(0));
    // Indexes are positions in key order, not keys: 23 sits at key 4 but at position 3.
    QCOMPARE(repository().getLocationIndex(mixed()[4]), std::optional<qsizetype>(3));
    QCOMPARE(repository().getLocationIndex(mixed()[1]), std::nullopt);
    // Installation-id lookup counts hidden records too: hidden 22 (2002) is at position 1. 2001
    // belonged to the deleted 21, and 0 matches no record.
    QCOMPARE(repository().getLocationIndexByLocationId(2002), std::optional<qsizetype>(1));
    QCOMPARE(repository().getLocationIndexByLocationId(2003), std::optional<qsizetype>(3));
    QCOMPARE(repository().getLocationIndexByLocationId(2001), std::nullopt);
    QCOMPARE(repository().getLocationIndexByLocationId(0), std::nullopt);
}

void TestLocationRepository::deleteLocation() {
    waitForTask(repository().saveAll(mixed()));
    // The deletion of 12 (key 3) shows in the box before the task is awaited.
    auto pending = repository().deleteLocation(mixed()[3]);
    QCOMPARE(idsOf(stored(box())), (QList<int>{11, 21, 22, 23}));
    waitForTask(std::move(pending));
    // Not stored: nothing happens.
    waitForTask(repository().deleteLocation(local(99, 1)));
    // The box still has four records after the delete of a location that is not stored.
    QCOMPARE(box().length(), 4);

    m_store->reopen();
    QCOMPARE(idsOf(stored(box())), (QList<int>{11, 21, 22, 23}));
}

void TestLocationRepository::saveAliasForLocation() {
    waitForTask(repository().saveAll(mixed()));
    // Deleting key 0 first makes keys 1..4 differ from positions 0..3, so the alias must go to the
    // right key, not to the record's position.
    waitForTask(repository().deleteLocation(mixed()[0]));

    Location target = mixed()[3];
    auto pending = repository().saveAliasForLocation(target, QStringLiteral("Grandma"));
    target.alias = QStringLiteral("Grandma");
    // 12 sits at key 3 and position 2. The key set is unchanged, so the alias is written in place,
    // and it is in memory before the task is awaited.
    QCOMPARE(locationKeysOf(box()), (QList<std::uint32_t>{1, 2, 3, 4}));
    QCOMPARE(describe(stored(box())[2]), describe(target));
    waitForTask(std::move(pending));

    const QByteArray before = m_store->fileBytes(QStringLiteral("location.box"));
    // A location that is no longer stored makes saveAliasForLocation throw at once, and the file
    // is left byte for byte as it was.
    QVERIFY_THROWS_EXCEPTION(ArgumentError,
                             repository().saveAliasForLocation(mixed()[0], QStringLiteral("x")));
    QCOMPARE(m_store->fileBytes(QStringLiteral("location.box")), before);

    m_store->reopen();
    QCOMPARE(describe(stored(box())[2]), describe(target));
    QCOMPARE(idsOf(stored(box())), (QList<int>{21, 22, 12, 23}));
}

void TestLocationRepository::makeLocationVisible() {
    waitForTask(repository().saveAll(mixed()));
    // The passed location is stored, found by its installation id.
    Location shown = mixed()[2];
    shown.name = QStringLiteral("Back again");
    // 22 is matched by its installation id and replaced with the passed record, including its new
    // name, and it comes back unhidden. It then leads the visible list because of its 900.
    waitForTask(repository().makeLocationVisible(shown));
    shown.hidden = false;
    QCOMPARE(describe(stored(box())[2]), describe(shown));
    QCOMPARE(idsOf(repository().getAllAndSortViaLastUsed()), (QList<int>{22, 21, 23, 11, 12}));

    const QByteArray before = m_store->fileBytes(QStringLiteral("location.box"));
    // A cloud whose installation id is not stored, and a local that has none, both leave the file
    // unchanged.
    waitForTask(repository().makeLocationVisible(cloud(30, 3000, 1, true)));
    waitForTask(repository().makeLocationVisible(local(31, 1)));
    QCOMPARE(m_store->fileBytes(QStringLiteral("location.box")), before);
}

void TestLocationRepository::logoutHidesCloudLocations() {
    waitForTask(repository().saveAll(mixed()));
    auto pending = repository().logout();
    // This is read before the logout task is awaited, so the change must already be in memory.
    const QList<Location> after = stored(box());
    waitForTask(std::move(pending));

    // Keys and order stay the same. Every cloud becomes hidden and loses its
    // installationChannelId, and the locals are untouched.
    for (int i = 0; i < mixed().size(); ++i) {
        Location expected = mixed()[i];
        if (expected.cloudConnectionOptions) {
            expected.hidden = true;
            expected.cloudConnectionOptions->installationChannelId.reset();
        }
        QCOMPARE(describe(after[i]), describe(expected));
    }
    QCOMPARE(idsOf(repository().getAllAndSortViaLastUsed()), (QList<int>{11, 12}));

    m_store->reopen();
    QCOMPARE(idsOf(repository().getAllAndSortViaLastUsed()), (QList<int>{11, 12}));
    // After the reopen, every cloud read from disk is still hidden and has no channel id.
    for (const Location &location : repository().getAllCloudAndSortViaLastUsed()) {
        QVERIFY(location.hidden);
        QVERIFY(!location.cloudConnectionOptions->installationChannelId);
    }
    // Without cloud locations nothing is written.
    waitForTask(repository().clear());
    waitForTask(repository().saveAll({local(1, 1)}));
    const QByteArray before = m_store->fileBytes(QStringLiteral("location.box"));
    waitForTask(repository().logout());
    QCOMPARE(m_store->fileBytes(QStringLiteral("location.box")), before);
}

void TestLocationRepository::clear() {
    waitForTask(repository().saveAll(mixed()));
    waitForTask(repository().clear());
    // The box is empty in memory and, after the reopen, on disk, and even the list with hidden
    // records is empty.
    QCOMPARE(box().length(), 0);
    m_store->reopen();
    QCOMPARE(box().length(), 0);
    QVERIFY(repository().getAllAndSortViaLastUsed(true).isEmpty());
}

// Ids are creation times in milliseconds. These two agree in their low 32
// bits, so a narrowed id would mix them up.
void TestLocationRepository::timeStampIdsSurviveTheStore() {
    constexpr qint64 createdAt = 1734300000000;
    // twin differs from createdAt by exactly 2^32, so both have the same low 32 bits.
    constexpr qint64 twin = createdAt + (qint64(1) << 32);
    // first was last used at 200, later than second's 100, so first sorts first.
    const Location first = local(createdAt, 200);
    const Location second = local(twin, 100);
    waitForTask(repository().saveAll({first, second}));

    m_store->reopen();
    const QList<Location> reread = repository().getAllAndSortViaLastUsed();
    QCOMPARE(reread.size(), 2);
    // The 64-bit ids are compared directly, without idsOf.
    QCOMPARE(reread[0].id, createdAt);
    QCOMPARE(reread[1].id, twin);
    QCOMPARE(describe(reread[0]), describe(first));
    QCOMPARE(repository().getLocationIndex(first), std::optional<qsizetype>(0));
    QCOMPARE(repository().getLocationIndex(second), std::optional<qsizetype>(1));

    // Renaming and deleting by id touch only the record with that exact id.
    waitForTask(repository().saveAliasForLocation(second, QStringLiteral("Twin")));
    // With an alias on the twin and a delete of first, only the twin must remain, and it must
    // still carry its alias after the reopen.
    waitForTask(repository().deleteLocation(first));
    m_store->reopen();
    const QList<Location> left = stored(box());
    QCOMPARE(left.size(), 1);
    QCOMPARE(left[0].id, twin);
    QCOMPARE(left[0].alias, std::optional<QString>(QStringLiteral("Twin")));
    QCOMPARE(repository().getLocationIndex(first), std::nullopt);
}

QTEST_GUILESS_MAIN(TestLocationRepository)
#include "tst_location_repository.moc"
