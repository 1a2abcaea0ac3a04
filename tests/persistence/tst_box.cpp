/*
 * Exercises Box persistence against real files, with a fresh temporary directory for each test.
 * Each test opens boxes through a Store built by newStore, runs writes as tasks awaited with wait,
 * and then checks memory, the raw .box bytes, file sizes and modes. reopen closes a box and opens
 * it again in a new Store, so every check after it sees only what the file kept. StoreMessages and
 * the logging filter capture the store's debug lines, and FileSizeLimit makes file writes fail on
 * demand.
 */
#include "persistence/store.h"
#include "store_test_records.h"
#include "store_test_support.h"
#include "support/test_metatypes.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <optional>
#include <sys/resource.h>

using namespace storetest;

namespace {

// Collects the store's debug lines.
class StoreMessages {
public:
    // Clearing here means each instance sees only the lines logged while it exists, not those of
    // earlier tests.
    StoreMessages() {
        s_lines.clear();
        // The previous handler is kept so the destructor can put it back; lines are not passed on
        // to it while this one is installed.
        m_previous = qInstallMessageHandler(&StoreMessages::handle);
    }
    ~StoreMessages() { qInstallMessageHandler(m_previous); }
    const QStringList &lines() const { return s_lines; }

private:
    // A message handler is a plain function pointer with no context, which is why the collected
    // lines live in a static list.
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &text) {
        // Only lines from the store's logging category are kept; all other messages are dropped.
        if (qstrcmp(context.category, "fenwa.store") == 0)
            s_lines.append(text);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

// The store's debug lines are checked here, whatever the environment's logging rules say.
QLoggingCategory::CategoryFilter previousFilter = nullptr;
// The previous filter runs first so the environment's rules still apply to every category, and
// then the store's debug level is forced on so that it wins.
void storeDebugOn(QLoggingCategory *category) {
    if (previousFilter)
        previousFilter(category);
    if (qstrcmp(category->categoryName(), "fenwa.store") == 0)
        category->setEnabled(QtDebugMsg, true);
}

// Encodes one frame into a scratch buffer with an empty registry and returns the byte count that
// append reports, so tests can predict file sizes; this works only for values that need no
// registered adapter.
qint64 frameSize(const BoxKey &key, const TypedValue &value) {
    QByteArray out;
    return boxframe::append(out, key, &value, TypeRegistry());
}

// Lets the data file fail writes once it would pass `bytes`.
class FileSizeLimit {
public:
    // Only the soft limit is lowered, which leaves the hard limit free for the destructor to
    // restore the saved value.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // Ignoring SIGXFSZ makes an oversized write fail with an error instead of ending the test
        // process.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the size limit and the signal handler, so the limit lasts only for the scope of
    // this object.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved;
    void (*m_handler)(int);
};

} // namespace

class TestBox : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp;
    // Replaced by reopen and by some tests, so boxes opened earlier may belong to a Store that is
    // gone.
    std::unique_ptr<Store> store;

    // Each test's store lives in a "store" subdirectory of the temporary directory.
    QString dir() const { return tmp->path() + QStringLiteral("/store"); }
    QString file(const QString &name) const { return dir() + u'/' + name; }

    // Every store used by these tests registers the same two record adapters; a Store without them
    // cannot read boxes holding such records.
    std::unique_ptr<Store> newStore() const {
        auto s = std::make_unique<Store>();
        s->init(dir());
        s->registerAdapter(std::make_shared<FieldsAdapter<FieldsRecord>>(8));
        s->registerAdapter(std::make_shared<FieldsAdapter<BoundRecord>>(18));
        return s;
    }

    // Closes the box and opens it by name in a brand-new Store, so the returned box is built only
    // from the file on disk.
    std::shared_ptr<Box> reopen(const std::shared_ptr<Box> &box) {
        const QString name = box->name();
        wait(box->close());
        store = newStore();
        return store->openBox(name);
    }

private Q_SLOTS:
    // Installed once for the whole run; storeDebugOn chains to the filter it replaces.
    void initTestCase() { previousFilter = QLoggingCategory::installFilter(&storeDebugOn); }

    void init() {
        // A new temporary directory per test keeps box files from leaking between tests.
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp->isValid());
        store = newStore();
    }

    void cleanup() {
        // The store is released before the directory so that it lets go of its files before they
        // are removed.
        store.reset();
        tmp.reset();
    }

    void openingCreatesOwnerOnlyFilesUnderTheLowerCasedName() {
        // Re-initialising with a nested path and a trailing slash checks that missing directories
        // are created and the slash does no harm.
        store->init(tmp->path() + QStringLiteral("/a/b/"));
        auto box = store->openBox(QStringLiteral("buildNo"));
        // Box names are lower-cased, and the files use the lower-cased name.
        QCOMPARE(box->name(), "buildno");
        const QString base = tmp->path() + QStringLiteral("/a/b/buildno");
        QCOMPARE(modeOf(tmp->path() + QStringLiteral("/a")), 0700);
        QCOMPARE(modeOf(tmp->path() + QStringLiteral("/a/b")), 0700);
        QCOMPARE(modeOf(base + QStringLiteral(".box")), 0600);
        QCOMPARE(modeOf(base + QStringLiteral(".lock")), 0600);
        // Opening creates an empty data file; nothing is written until the first write.
        QCOMPARE(QFileInfo(base + QStringLiteral(".box")).size(), 0);
        // Opening an already open box under any letter case returns the same object.
        QCOMPARE(store->openBox(QStringLiteral("BUILDNO")), box);

        wait(box->put(0, 116));
        // The exact bytes of a single put frame pin down the on-disk format.
        QCOMPARE(readFile(base + QStringLiteral(".box")),
                 testsupport::hex("16000000 00 00000000 01 0000000000005D40 1A597629"));
        wait(box->close());
        // Closing removes the lock file but keeps the data; a later open yields a new Box object.
        QVERIFY(!QFileInfo::exists(base + QStringLiteral(".lock")));
        QVERIFY(QFileInfo::exists(base + QStringLiteral(".box")));
        QVERIFY(store->openBox(QStringLiteral("buildNo")) != box);
    }

    void openingNeedsAnInitialisedStoreAndAPlainName() {
        Store uninitialised;
        // A Store that was never given a directory refuses to open anything.
        QVERIFY_THROWS_EXCEPTION(StoreError, uninitialised.openBox(QStringLiteral("location")));
        for (const char *bad : {"", "..", "a/b", "../x"})
            QVERIFY_THROWS_EXCEPTION(StoreError, store->openBox(QString::fromLatin1(bad)));
        // Neither the failed opens nor init created anything on disk, not even the store
        // directory.
        QVERIFY(QDir(tmp->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    void writesApplyAtOnceAndCompleteLaterInCallOrder() {
        auto box = store->openBox(QStringLiteral("order"));
        QList<int> completed;
        auto t1 = box->put(0, 116);
        auto t2 = box->deleteKey(0);
        auto t3 = box->put(1, "one");
        // add is numbered from the counter, which put(1) has raised to 2, so this task completes
        // with key 2, as the last two numbers of the expected list show.
        auto t4 = box->add(true);
        // Memory is changed at the call, the completion comes in a later turn.
        QVERIFY(!t1.isReady() && !t4.isReady());
        QCOMPARE(box->length(), 2);
        QCOMPARE(box->get(0), TypedValue());
        QCOMPARE(box->get(1), TypedValue("one"));
        QCOMPARE(box->get(2), TypedValue(true));
        t1.then([&] { completed << 1; });
        t2.then([&] { completed << 2; });
        t3.then([&] { completed << 3; });
        t4.then([&](std::uint32_t key) { completed << 4 << int(key); });
        // Completions arrive in call order; the trailing 2 is the key handed to t4's continuation.
        QTRY_COMPARE(completed, (QList<int>{1, 2, 3, 4, 2}));

        QByteArray expected;
        const TypeRegistry registry;
        const TypedValue v116(116), one("one"), yes(true);
        boxframe::append(expected, 0, &v116, registry);
        // A null value pointer encodes a deletion frame, so the file records the delete as its own
        // frame.
        boxframe::append(expected, 0, nullptr, registry);
        boxframe::append(expected, 1, &one, registry);
        boxframe::append(expected, 2, &yes, registry);
        // Every call appends its frame in call order, even the put whose key is deleted by the
        // next call.
        QCOMPARE(readFile(file(QStringLiteral("order.box"))).toHex(' '), expected.toHex(' '));
    }

    void readsComeFromMemory() {
        auto box = store->openBox(QStringLiteral("memory"));
        wait(box->put(7, "seven"));
        // The file is overwritten with garbage while the box stays open; the reads below still
        // succeed because they never touch the file.
        writeFile(file(QStringLiteral("memory.box")), "garbage");
        QCOMPARE(box->get(7), TypedValue("seven"));
        QCOMPARE(box->get(8), TypedValue());
    }

    void entriesAreInKeyOrderAndSurviveAReopen() {
        auto box = store->openBox(QStringLiteral("keys"));
        const auto record = recordOf(RecordFields().add(0, "asc").add(1, "en_US").add(2, "System"));
        // Keys are given out of order and mix integers with text; a null TypedValue is still a
        // stored entry and counts toward length.
        wait(box->putAll({{10, "ten"},
                          {BoxKey::text("b"), 2.5},
                          {2, record},
                          {BoxKey::text("a"), TypedValue()},
                          {1, QList<qint64>{3, 1}}}));
        // Integer keys sort before text keys, and each kind is in ascending order.
        const BoxEntries expected{{1, QList<qint64>{3, 1}},
                                  {2, record},
                                  {10, "ten"},
                                  {BoxKey::text("a"), TypedValue()},
                                  {BoxKey::text("b"), 2.5}};
        // The second round checks the same things on the reopened box, showing that the order is
        // rebuilt from the file.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(box->toMap(), expected);
            QCOMPARE(box->length(), 5);
            QCOMPARE(box->keyAt(0), BoxKey(1));
            QCOMPARE(box->keyAt(2), BoxKey(10));
            QCOMPARE(box->getAt(1), TypedValue(record));
            QCOMPARE(box->values().last(), TypedValue(2.5));
            QVERIFY_THROWS_EXCEPTION(StoreRangeError, box->getAt(5));
            QVERIFY_THROWS_EXCEPTION(StoreRangeError, box->keyAt(-1));
            box = reopen(box);
        }
    }

    void positionalWrites() {
        auto box = store->openBox(QStringLiteral("positions"));
        wait(box->putAll({{0, "a"}, {5, "b"}, {9, "c"}}));
        // Index 1 in key order is key 5, so putAt overwrites "b" and does not create key 1.
        wait(box->putAt(1, "B"));
        QCOMPARE(box->get(5), TypedValue("B"));
        // Removing index 0 drops key 0 and shifts key 5 to index 0.
        wait(box->deleteAt(0));
        QCOMPARE(box->keyAt(0), BoxKey(5));
        QCOMPARE(box->length(), 2);
        // An index equal to the length is out of range; positional writes report this through the
        // task's error.
        QVERIFY(errorOf(box->putAt(2, "x")).contains(u"out of range"));
        QVERIFY(errorOf(box->deleteAt(-1)).contains(u"out of range"));
        box = reopen(box);
        QCOMPARE(box->toMap(), (BoxEntries{{5, "B"}, {9, "c"}}));
    }

    void autoIncrementKeys() {
        auto box = store->openBox(QStringLiteral("counter"));
        QCOMPARE(wait(box->add("a")), 0u);
        QCOMPARE(wait(box->add("b")), 1u);
        QCOMPARE(wait(box->addAll({"c", "d"})), (QList<std::uint32_t>{2, 3}));
        wait(box->deleteKey(3));
        // Key 4 comes after the deleted 3 because the counter is kept in memory and only ever goes
        // up.
        QCOMPARE(wait(box->add("e")), 4u); // deleting never lowers the counter
        wait(box->deleteKey(4));

        // After a reopen: the largest integer key among the value frames still in the file.
        box = reopen(box);
        // Keys 3 and 4 were deleted but their value frames are still in the uncompacted file, so
        // the counter restarts at 4 + 1 = 5.
        QCOMPARE(wait(box->add("f")), 5u);
        wait(box->put(BoxKey::text("t"), 1));
        // A text key leaves the counter alone, while an integer put of 20 raises it to 21.
        wait(box->put(20, "g"));
        QCOMPARE(wait(box->add("h")), 21u);

        // clear reports the seven entries it removed (keys 0, 1, 2, 5, 20 and 21 plus "t") and
        // resets the counter to 0.
        QCOMPARE(wait(box->clear()), 7);
        QCOMPARE(wait(box->add("i")), 0u);
        QCOMPARE(wait(box->add("j")), 1u);
    }

    void deletingAbsentKeysWritesNothing() {
        auto box = store->openBox(QStringLiteral("absent"));
        wait(box->putAll({{1, 1}, {2, 2}}));
        wait(box->put(1, 10));
        // The overwrite of key 1 left one dead frame; this size is the baseline that absent
        // deletes must not change.
        const qint64 size = QFileInfo(file(QStringLiteral("absent.box"))).size();
        wait(box->deleteKey(3));
        wait(box->deleteAll({4, 5}));
        QCOMPARE(QFileInfo(file(QStringLiteral("absent.box"))).size(), size);
        // Only the overwritten frame counts as deleted; deletes of absent keys add no frame and no
        // count.
        QCOMPARE(box->deletedEntries(), 1);

        // Present keys in one batch, each once.
        wait(box->deleteAll({2, 9, 2}));
        // Key 9 is absent and the repeated 2 is written once, so the file grows by a single
        // deletion frame, 13 bytes as the tests expect one to be, and the count rises by one.
        QCOMPARE(QFileInfo(file(QStringLiteral("absent.box"))).size(), size + 13);
        QCOMPARE(box->deletedEntries(), 2);
    }

    // Damaged tails, left-over compaction files: what an open finds and keeps.
    void openRecovers_data() {
        // Each row names the damage done to the closed box's files, the entries the reopened box
        // must hold, and which recovery message must be logged.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("recovering");
        QTest::addColumn<bool>("restoring");

        QTest::newRow("intact") << "none" << 3 << false << false;
        // Losing the last two bytes breaks only the third frame, so two entries survive.
        QTest::newRow("last frame cut short") << "cut" << 2 << true << false;
        QTest::newRow("garbage after the last frame") << "garbage" << 3 << true << false;
        // The damaged byte lies inside the second frame, so it and every frame after it are
        // dropped.
        QTest::newRow("wrong checksum in the middle") << "checksum" << 1 << true << false;
        // A leftover compaction file next to an intact data file is discarded without a recovery
        // message.
        QTest::newRow("data and compaction file") << "both" << 3 << false << false;
        // With the data file missing, the compaction file is restored as the data.
        QTest::newRow("only the compaction file") << "compacted" << 3 << false << true;
    }

    void openRecovers() {
        QFETCH(QString, damage);
        QFETCH(int, entries);
        QFETCH(bool, recovering);
        QFETCH(bool, restoring);

        const QString data = file(QStringLiteral("rec.box"));
        const QString compacted = file(QStringLiteral("rec.boxc"));
        auto box = store->openBox(QStringLiteral("rec"));
        wait(box->put(0, "zero"));
        wait(box->put(1, "one"));
        wait(box->put(2, "two"));
        wait(box->close());
        QByteArray bytes = readFile(data);
        // The size of the first frame, used below both to place the corrupted byte and as the
        // truncation point.
        const qint64 frame = frameSize(0, "zero");
        qint64 goodSize = bytes.size();
        if (damage == u"cut") {
            bytes.chop(2);
            goodSize = frameSize(0, "zero") + frameSize(1, "one");
        } else if (damage == u"garbage") {
            bytes += "\x05\x00\x00";
        } else if (damage == u"checksum") {
            // Offset frame + 10 falls ten bytes into the second frame.
            bytes[frame + 10] = 'X';
            goodSize = frame;
        } else if (damage == u"both") {
            writeFile(compacted, "stale compaction");
        } else if (damage == u"compacted") {
            writeFile(compacted, bytes);
            QFile::remove(data);
        }
        if (damage != u"compacted")
            writeFile(data, bytes);

        // The collector starts right before the open, so only lines from this open are checked.
        StoreMessages messages;
        box = store->openBox(QStringLiteral("rec"));
        QCOMPARE(box->length(), entries);
        QCOMPARE(box->get(0), TypedValue("zero"));
        QCOMPARE(messages.lines().contains(u"Recovering corrupted box."), recovering);
        QCOMPARE(messages.lines().contains(u"Restoring compacted file."), restoring);
        // Recovery truncates the data file to its last good frame; with garbage appended that is
        // the original size.
        QCOMPARE(QFileInfo(data).size(), goodSize);
        // Whatever case was set up, no compaction file is left after the open.
        QVERIFY(!QFileInfo::exists(compacted));

        // New frames follow the good ones and survive a reopen.
        wait(box->put(3, "three"));
        box = reopen(box);
        QCOMPARE(box->length(), entries + 1);
        QCOMPARE(box->get(3), TypedValue("three"));
    }

    void anUndecodableFrameFailsTheOpen() {
        auto box = store->openBox(QStringLiteral("bad"));
        wait(box->put(1, recordOf(RecordFields().add(0, "x"))));
        wait(box->close());
        const QByteArray good = readFile(file(QStringLiteral("bad.box")));

        // Only the record's adapter is missing in this store.
        Store other;
        other.init(dir());
        try {
            other.openBox(QStringLiteral("bad"));
            QFAIL("opened");
        } catch (const StoreError &e) {
            QCOMPARE(e.toString(),
                     "Cannot read, unknown typeId: 40. Did you forget to register an adapter?");
        }
        // The failed open let go of the box: nothing was truncated, the next open starts afresh.
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("bad.lock"))));
        // The failed open released its lock and left the file byte for byte as it was.
        QCOMPARE(readFile(file(QStringLiteral("bad.box"))), good);
        box = store->openBox(QStringLiteral("bad"));
        // The same file opens in the store that has the adapter, so the earlier failure left no
        // state behind.
        QCOMPARE(box->get(1).toRecord<FieldsRecord>()->fields.value(0), TypedValue("x"));
    }

    // The box compacts after a write when more than 60 frames are dead and
    // they are more than 15 % of the live entries.
    void compactionThreshold_data() {
        QTest::addColumn<int>("live");
        QTest::addColumn<int>("overwrites");
        QTest::addColumn<int>("framesInFile");
        // Exactly 60 dead frames do not trigger compaction, whatever the ratio.
        QTest::newRow("400 live, 60 dead") << 400 << 60 << 460;
        // 61 / 400 = 0.1525 is above 15 %, so compaction leaves only the 400 live frames.
        QTest::newRow("400 live, 61 dead: 0.1525") << 400 << 61 << 400;
        // 61 / 407 = 0.1499 stays under 15 %, so all 407 + 61 frames remain.
        QTest::newRow("407 live, 61 dead: 0.1499") << 407 << 61 << 468;
        // With few live entries the ratio is high, but 60 dead frames are still not enough.
        QTest::newRow("30 live, 60 dead") << 30 << 60 << 90;
        QTest::newRow("30 live, 61 dead") << 30 << 61 << 30;
    }

    void compactionThreshold() {
        QFETCH(int, live);
        QFETCH(int, overwrites);
        QFETCH(int, framesInFile);
        auto box = store->openBox(QStringLiteral("compact"));
        BoxEntries entries;
        for (int key = 0; key < live; ++key)
            entries.append({key, key});
        wait(box->putAll(entries));
        for (int i = 0; i < overwrites; ++i)
            wait(box->put(i % live, 1000 + i));

        const qint64 frame = frameSize(0, 0); // every frame here has the same size
        QCOMPARE(QFileInfo(file(QStringLiteral("compact.box"))).size(), framesInFile * frame);
        // A compaction resets the dead count to 0; otherwise each overwrite left exactly one dead
        // frame.
        QCOMPARE(box->deletedEntries(), framesInFile == live ? 0 : overwrites);
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("compact.boxc"))));

        const BoxEntries before = box->toMap();
        // Key live is the largest integer key, so it sorts last and the first live entries can be
        // compared on their own.
        wait(box->put(live, "after"));
        box = reopen(box);
        // Compacted or not, the file reopens to the same entries plus the new one.
        QCOMPARE(box->toMap().mid(0, live), before);
        QCOMPARE(box->get(live), TypedValue("after"));
    }

    void anEmptyBoxWithManyDeadFramesCompacts() {
        auto box = store->openBox(QStringLiteral("empty"));
        for (int i = 0; i < 61; ++i) {
            wait(box->put(1, i));
            wait(box->deleteKey(1));
            // After 60 rounds nothing has been compacted: the file holds 60 put frames and 60
            // deletion frames.
            if (i == 59)
                QCOMPARE(QFileInfo(file(QStringLiteral("empty.box"))).size(),
                         60 * (frameSize(1, 0) + 13));
        }
        // The 61st dead entry crosses the threshold even with no live entries, and compaction
        // leaves an empty file.
        QCOMPARE(QFileInfo(file(QStringLiteral("empty.box"))).size(), 0);
        QCOMPARE(box->deletedEntries(), 0);
    }

    void explicitCompactionKeepsLiveFramesInFileOrder() {
        auto box = store->openBox(QStringLiteral("manual"));
        wait(box->put(2, "old two"));
        wait(box->put(1, "one"));
        wait(box->put(2, "two"));
        wait(box->put(3, "three"));
        wait(box->deleteKey(3));
        // Of the five frames only the latest values of keys 1 and 2 are live; key 3 is deleted and
        // its deletion frame goes too.
        wait(box->compact());
        QByteArray expected;
        const TypeRegistry registry;
        const TypedValue one("one"), two("two");
        boxframe::append(expected, 1, &one, registry);
        boxframe::append(expected, 2, &two, registry);
        QCOMPARE(readFile(file(QStringLiteral("manual.box"))).toHex(' '), expected.toHex(' '));
        QCOMPARE(box->deletedEntries(), 0);
        // Offsets were renumbered: a later compaction copies the right bytes.
        wait(box->put(1, "ONE"));
        wait(box->compact());
        box = reopen(box);
        QCOMPARE(box->toMap(), (BoxEntries{{1, "ONE"}, {2, "two"}}));
    }

    void aCompactionThatFindsTheFileShortFails() {
        auto box = store->openBox(QStringLiteral("short"));
        wait(box->putAll({{1, "one"}, {2, "two"}}));
        wait(box->put(1, "uno"));
        const QString data = file(QStringLiteral("short.box"));
        // The file now ends five bytes into the frame of key 2, which compaction needs to copy.
        QVERIFY(QFile::resize(data, frameSize(1, "one") + 5));
        QCOMPARE(errorOf(box->compact()), "Could not compact box: Unexpected EOF.");
        // The failed compaction leaves the dead count, the short file and memory as they were, and
        // leaves no compaction file.
        QCOMPARE(box->deletedEntries(), 1);
        QCOMPARE(QFileInfo(data).size(), frameSize(1, "one") + 5);
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("short.boxc"))));
        QCOMPARE(box->get(1), TypedValue("uno"));
    }

    void clearEmptiesBoxAndFile() {
        auto box = store->openBox(QStringLiteral("clear"));
        wait(box->addAll({1, 2, 3}));
        // clear and add are both called before either completes; add already sees the cleared box
        // and gets key 0.
        auto cleared = box->clear();
        auto next = box->add("after");
        QCOMPARE(wait(std::move(cleared)), 3);
        QCOMPARE(wait(std::move(next)), 0u);
        QCOMPARE(box->toMap(), (BoxEntries{{0, "after"}}));
        // The file ends up holding only the frame written after the clear.
        QCOMPARE(QFileInfo(file(QStringLiteral("clear.box"))).size(), frameSize(0, "after"));
        box = reopen(box);
        QCOMPARE(box->toMap(), (BoxEntries{{0, "after"}}));
    }

    void replaceAllSwapsTheWholeContent() {
        auto box = store->openBox(QStringLiteral("replace"));
        wait(box->addAll({"a", "b", "c", "d", "e"}));
        wait(box->put(9, "nine"));
        auto replaced = box->replaceAll({{0, "x"}, {1, "y"}, {2, "z"}});
        // Memory holds the replacement as soon as the call returns, before the file work
        // completes.
        QCOMPARE(box->toMap(), (BoxEntries{{0, "x"}, {1, "y"}, {2, "z"}}));
        wait(std::move(replaced));
        QCOMPARE(QFileInfo(file(QStringLiteral("replace.box"))).size(),
                 frameSize(0, "x") + frameSize(1, "y") + frameSize(2, "z"));
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("replace.boxc"))));
        // The rewritten file keeps owner-only permissions and leaves no compaction file behind.
        QCOMPARE(modeOf(file(QStringLiteral("replace.box"))), 0600);
        QCOMPARE(box->deletedEntries(), 0);
        // The counter follows the new content: keys 0 to 2, so add hands out 3.
        QCOMPARE(wait(box->add("w")), 3u);
        box = reopen(box);
        QCOMPARE(box->toMap(), (BoxEntries{{0, "x"}, {1, "y"}, {2, "z"}, {3, "w"}}));
    }

    // The replacement is written off the box's thread; whatever the box is
    // asked next waits for it, so nothing overtakes it and nothing of it is lost.
    void callsAfterAReplacementComeAfterIt_data() {
        QTest::addColumn<QString>("next");
        QTest::newRow("a put") << QStringLiteral("put");
        QTest::newRow("a delete") << QStringLiteral("delete");
        QTest::newRow("a close") << QStringLiteral("close");
        QTest::newRow("the store let go") << QStringLiteral("drop");
    }

    void callsAfterAReplacementComeAfterIt() {
        // Each row names the call made while the replacement is still being written; the file is
        // then reopened in a new Store to check that nothing was lost or reordered.
        QFETCH(QString, next);
        auto box = store->openBox(QStringLiteral("order"));
        wait(box->addAll({"a", "b", "c"}));
        // Large enough that the file work takes a while.
        BoxEntries entries;
        for (int i = 0; i < 200; ++i)
            entries.append({i, QString(20000, QChar(u'a' + i % 26))});
        BoxEntries expected = entries;
        auto replaced = box->replaceAll(entries);
        std::optional<QCoro::Task<>> after;
        if (next == u"put") {
            after = box->put(1, "later");
            // The later put and delete must land on top of the replacement, so the expected
            // content is edited in the same way.
            expected[1].second = "later";
        } else if (next == u"delete") {
            after = box->deleteKey(2);
            expected.removeAt(2);
        } else if (next == u"close") {
            after = box->close();
        } else {
            // Dropping the box and the store mid-write must still let the replacement reach the
            // file.
            box.reset();
            store.reset();
        }
        // The replacement task is awaited even when its box and store are gone.
        wait(std::move(replaced));
        if (after)
            wait(std::move(*after));
        // After a close or a drop there is no open box to read, so only the reopened file is
        // checked.
        if (box && box->isOpen())
            QCOMPARE(box->toMap(), expected);
        if (box && box->isOpen())
            wait(box->close());
        box.reset();
        // A fresh Store reads the box back from disk, which is the check that counts for every
        // row.
        store = newStore();
        box = store->openBox(QStringLiteral("order"));
        QCOMPARE(box->length(), expected.size());
        QCOMPARE(box->toMap(), expected);
    }

    // The event loop turns while a large replacement is written.
    void theLoopTurnsWhileAReplacementIsWritten() {
        auto box = store->openBox(QStringLiteral("turns"));
        BoxEntries entries;
        for (int i = 0; i < 400; ++i)
            entries.append({i, QString(20000, u'x')});
        int turns = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++turns; });
        // A zero-interval timer fires once per event-loop turn, so turns counts how many times the
        // loop ran.
        ticker.start(0);
        auto replaced = box->replaceAll(entries);
        const int turnsAtCall = turns;
        wait(std::move(replaced));
        ticker.stop();
        // Zero turns at the call shows that replaceAll returns without spinning the loop itself.
        QCOMPARE(turnsAtCall, 0);
        // More than one turn during the wait shows that the box's thread stayed free while the
        // file was written.
        QVERIFY2(turns > 1, qPrintable(QString::number(turns)));
        QCOMPARE(box->length(), 400);
    }

    // Entries that take a while to build are built on the pool thread as
    // well; what the box is asked next still sees them. A builder that
    // fails, or hands back a record of another box, changes nothing.
    void aReplacementBuiltOffTheBoxThread() {
        auto box = store->openBox(QStringLiteral("built"));
        auto other = store->openBox(QStringLiteral("other"));
        wait(box->addAll({"a", "b"}));
        const BoxEntries built{{0, "x"}, {1, "y"}, {2, "z"}};
        QThread *builtOn = nullptr;
        // The builder records the thread it runs on; built is captured by value so that the
        // builder owns its copy.
        auto replaced = box->replaceAllFrom([&builtOn, built] {
            builtOn = QThread::currentThread();
            return built;
        });
        // toMap right after the call already returns the built entries, so it waits for the
        // builder.
        QCOMPARE(box->toMap(), built);
        wait(std::move(replaced));
        QVERIFY(builtOn != nullptr && builtOn != QThread::currentThread());

        // An exception from the builder becomes the task's error, and the box keeps its content.
        QCOMPARE(errorOf(box->replaceAllFrom(
                     []() -> BoxEntries { throw StoreError(QStringLiteral("no entries")); })),
                 "no entries");
        auto bound = recordOf<BoundRecord>(RecordFields().add(0, "id-1"));
        wait(other->put(1, bound));
        // A bound record already stored in another box makes the whole replacement fail.
        QVERIFY(errorOf(box->replaceAllFrom([bound] {
                    return BoxEntries{{0, "w"}, {1, bound}};
                })).contains(u"already stored in box other"));
        QCOMPARE(box->toMap(), built);
        box = reopen(box);
        QCOMPARE(box->toMap(), built);
    }

    void aFailedWriteIsUndone() {
        auto box = store->openBox(QStringLiteral("full"));
        wait(box->putAll({{1, "one"}, {2, "two"}}));
        const QString data = file(QStringLiteral("full.box"));
        const qint64 size = QFileInfo(data).size();
        const BoxEntries before = box->toMap();
        QString putError, replaceError;
        {
            // 30 bytes of headroom let the start of the batch fit, so the write fails partway
            // through the file.
            FileSizeLimit limit(rlim_t(size) + 30);
            // Part of this batch fits under the limit; none of it may stay.
            putError = errorOf(box->putAll({{1, "uno"}, {3, "three"}, {4, QString(100, u'x')}}));
            // The part that was written is undone: memory and the file size match the state before
            // the batch.
            QCOMPARE(box->toMap(), before);
            QCOMPARE(QFileInfo(data).size(), size);

            replaceError = errorOf(box->replaceAll({{7, QString(100, u'y')}}));
            QCOMPARE(box->toMap(), before);
            // A failed replacement also leaves no compaction file.
            QVERIFY(!QFileInfo::exists(file(QStringLiteral("full.boxc"))));
        }
        // The messages are checked only after the limit is lifted, so a failing check cannot leave
        // the limit in place.
        QVERIFY2(putError.startsWith(u"Cannot write"), qPrintable(putError));
        QVERIFY2(replaceError.startsWith(u"Cannot write"), qPrintable(replaceError));
        wait(box->put(5, "five"));
        // The rolled-back values stay gone after a reopen, while the write made after the failure
        // is kept.
        box = reopen(box);
        QCOMPARE(box->get(1), TypedValue("one"));
        QCOMPARE(box->get(3), TypedValue());
        QCOMPARE(box->get(5), TypedValue("five"));
    }

    void aValueWithoutAdapterChangesNothing() {
        auto box = store->openBox(QStringLiteral("unknown"));
        wait(box->put(1, "one"));
        // One unencodable value rejects the whole batch, including the valid overwrite of key 1.
        QCOMPARE(errorOf(box->putAll({{1, "uno"}, {2, std::make_shared<UnregisteredRecord>()}})),
                 "Cannot write, unknown type: UnregisteredRecord. Did you forget to register an "
                 "adapter?");
        QCOMPARE(box->toMap(), (BoxEntries{{1, "one"}}));
        QCOMPARE(QFileInfo(file(QStringLiteral("unknown.box"))).size(), frameSize(1, "one"));
        QVERIFY(!errorOf(box->add(std::make_shared<UnregisteredRecord>())).isEmpty());
        // The failed add did not use up a key: the counter stays at 2, after key 1.
        QCOMPARE(wait(box->add("next")), 2u);
    }

    void everyOperationOnAClosedBoxFails() {
        auto box = store->openBox(QStringLiteral("closed"));
        wait(box->put(1, 1));
        wait(box->close());
        QVERIFY(!box->isOpen());
        const QString closed = QStringLiteral("Box has already been closed.");
        const QList<std::pair<const char *, std::function<QString()>>> operations{
            {"length",
             [&] {
                 // Synchronous accessors throw directly; wrapping them in a coroutine turns the
                 // throw into a task error that errorOf can read.
                 return errorOf([&]() -> QCoro::Task<> {
                     box->length();
                     co_return;
                 }());
             }},
            {"get",
             [&] {
                 return errorOf([&]() -> QCoro::Task<> {
                     box->get(1);
                     co_return;
                 }());
             }},
            {"getAt",
             [&] {
                 return errorOf([&]() -> QCoro::Task<> {
                     box->getAt(0);
                     co_return;
                 }());
             }},
            {"keyAt",
             [&] {
                 return errorOf([&]() -> QCoro::Task<> {
                     box->keyAt(0);
                     co_return;
                 }());
             }},
            {"values",
             [&] {
                 return errorOf([&]() -> QCoro::Task<> {
                     box->values();
                     co_return;
                 }());
             }},
            {"toMap",
             [&] {
                 return errorOf([&]() -> QCoro::Task<> {
                     box->toMap();
                     co_return;
                 }());
             }},
            {"put", [&] { return errorOf(box->put(1, 2)); }},
            {"putAll",
             [&] {
                 return errorOf(box->putAll({{1, 2}}));
             }},
            {"putAt", [&] { return errorOf(box->putAt(0, 2)); }},
            {"add", [&] { return errorOf(box->add(2)); }},
            {"addAll", [&] { return errorOf(box->addAll({2})); }},
            {"delete", [&] { return errorOf(box->deleteKey(1)); }},
            {"deleteAll", [&] { return errorOf(box->deleteAll({1})); }},
            {"deleteAt", [&] { return errorOf(box->deleteAt(0)); }},
            {"replaceAll", [&] { return errorOf(box->replaceAll({})); }},
            {"clear", [&] { return errorOf(box->clear()); }},
            {"compact", [&] { return errorOf(box->compact()); }},
            {"close", [&] { return errorOf(box->close()); }},
        };
        for (const auto &[name, operation] : operations)
            QVERIFY2(operation() == closed, name);
        // None of the failed calls wrote to the file.
        QCOMPARE(QFileInfo(file(QStringLiteral("closed.box"))).size(), frameSize(1, 1));
    }

    void aSecondOpenerIsLockedOut() {
        auto box = store->openBox(QStringLiteral("locked"));
        auto second = newStore();
        try {
            // A second Store in the same process is refused too, and the name check ignores case.
            second->openBox(QStringLiteral("Locked"));
            QFAIL("opened twice");
        } catch (const StoreError &e) {
            QVERIFY2(e.toString().contains(u"another process"), qPrintable(e.toString()));
        }
        // The failed opener touched nothing.
        QVERIFY(QFileInfo::exists(file(QStringLiteral("locked.lock"))));
        wait(box->put(1, "mine"));
        wait(box->close());
        // Once the first box is closed, the second store opens it and sees the first store's
        // write.
        QCOMPARE(second->openBox(QStringLiteral("locked"))->get(1), TypedValue("mine"));
    }

    void aBoundRecordStaysWithItsEntry() {
        auto messages = store->openBox(QStringLiteral("status-messages"));
        auto other = store->openBox(QStringLiteral("other"));
        auto record = recordOf<BoundRecord>(RecordFields().add(0, "id-1"));
        wait(messages->put(1, record));
        // Putting a bound record again under the key it is bound to is allowed.
        wait(messages->put(1, record)); // the same entry again is fine
        // The same bound record under another key, or in another box, is rejected.
        QVERIFY(!errorOf(messages->put(2, record)).isEmpty());
        QVERIFY(!errorOf(other->put(1, record)).isEmpty());
        QVERIFY(
            !errorOf(messages->putAll({{5, recordOf<BoundRecord>({})}, {6, record}})).isEmpty());
        // The batch failed as a whole, so the fresh record at key 5 was not stored either.
        QCOMPARE(messages->length(), 1);

        // Replaced by another object, it loses its binding.
        wait(messages->put(1, recordOf<BoundRecord>(RecordFields().add(0, "id-2"))));
        wait(other->put(1, record));
        // The record read back is the same object that was stored, not a copy.
        QCOMPARE(other->get(1).toRecord(), StoreRecordPtr(record));

        // Records that do not bind may be stored anywhere.
        auto plain = recordOf(RecordFields());
        wait(messages->put(7, plain));
        wait(other->put(8, plain));
    }
};

QTEST_GUILESS_MAIN(TestBox)
#include "tst_box.moc"
