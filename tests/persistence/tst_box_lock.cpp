/*
 * Runs a box-holding helper as a separate process and checks that this process cannot open the
 * same box while the helper holds it. After the helper either exits normally or is killed, the box
 * opens here and shows the helper's write. A killed helper leaves its lock file behind, and the
 * open still succeeds.
 */
#include "persistence/store.h"
#include "store_test_support.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace storetest;

// A box held by another process cannot be opened; once that process is gone,
// however it ended, the box opens again.
class TestBoxLock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anotherProcessHoldsTheBox_data() {
        QTest::addColumn<bool>("killed");
        // Only a normal exit removes the lock file; a killed holder leaves it on disk.
        QTest::addColumn<bool>("lockFileLeft");
        QTest::newRow("holder closes the box") << false << false;
        QTest::newRow("holder is killed") << true << true;
    }

    void anotherProcessHoldsTheBox() {
        QFETCH(bool, killed);
        QFETCH(bool, lockFileLeft);
        QTemporaryDir tmp;
        const QString lockFile = tmp.path() + QStringLiteral("/shared.lock");

        QProcess holder;
        holder.start(QStringLiteral(STORE_HELPER),
                     {QStringLiteral("hold"), tmp.path(), QStringLiteral("Shared")});
        QVERIFY(holder.waitForStarted());
        QByteArray out;
        // Output is gathered across reads until the helper reports that the box is open, so the
        // open below is sure to collide with it.
        QTRY_VERIFY_WITH_TIMEOUT((out += holder.readAllStandardOutput()).contains("open\n"), 10000);

        Store store;
        store.init(tmp.path());
        try {
            store.openBox(QStringLiteral("shared"));
            QFAIL("opened a box another process holds");
        } catch (const StoreError &e) {
            // The message names the lock file under the lower-cased box name.
            QCOMPARE(e.toString(),
                     QStringLiteral("Cannot lock %1: the box is open in another process.")
                         .arg(lockFile));
        }
        QVERIFY(QFileInfo::exists(lockFile));

        if (killed)
            holder.kill();
        else
            holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));
        // Opening works in both rows, so a stale lock file alone does not block the box.
        QCOMPARE(QFileInfo::exists(lockFile), lockFileLeft);

        auto box = store.openBox(QStringLiteral("shared"));
        QCOMPARE(box->get(0), TypedValue("held"));
        QVERIFY(QFileInfo::exists(lockFile));
        wait(box->close());
        // Closing here removes the lock file, including one left by the killed holder.
        QVERIFY(!QFileInfo::exists(lockFile));
    }
};

QTEST_GUILESS_MAIN(TestBoxLock)
#include "tst_box_lock.moc"
