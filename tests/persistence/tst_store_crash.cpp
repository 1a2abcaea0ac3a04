#include "persistence/store.h"
#include "store_crash_ops.h"
#include "store_test_support.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <random>

using namespace storetest;

// A writer process is killed at random points of a long run of puts,
// deletes and whole-box replacements, again and again on the same box.
// Every reopen must succeed and hold the content after exactly the
// acknowledged operations, or after the one that was under way.
class TestStoreCrash : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyReopenHoldsAPrefixOfTheAcknowledgedOperations() {
        QTemporaryDir tmp;
        constexpr int runs = 20;
        constexpr int opsPerRun = 4000;
        std::mt19937 timing(20240611);
        std::uniform_int_distribution<int> delayMs(0, 300);

        crashops::Content content;
        int killedMidway = 0;
        for (int run = 0; run < runs; ++run) {
            const unsigned seed = 1000 + unsigned(run);
            QProcess writer;
            writer.start(QStringLiteral(STORE_HELPER),
                         {QStringLiteral("write"), tmp.path(), QString::number(seed),
                          QString::number(opsPerRun)});
            QVERIFY(writer.waitForStarted());
            QByteArray out;
            QTRY_VERIFY_WITH_TIMEOUT((out += writer.readAllStandardOutput()).contains("ready\n"),
                                     10000);
            QTest::qWait(delayMs(timing));
            writer.kill();
            // A fast file system may let the writer finish before the kill;
            // waitForFinished() answers false for a process that has ended.
            QVERIFY(writer.state() == QProcess::NotRunning || writer.waitForFinished(10000));
            out += writer.readAllStandardOutput();
            QVERIFY2(writer.readAllStandardError().isEmpty(), "the writer reported an error");

            const int acked = int(out.count("\nack "));
            killedMidway += acked < opsPerRun ? 1 : 0;
            const QList<crashops::Op> ops = crashops::ops(seed, opsPerRun);
            crashops::Content expected = content;
            for (int i = 0; i < acked; ++i)
                crashops::apply(expected, ops[i]);
            crashops::Content underWay = expected;
            if (acked < opsPerRun)
                crashops::apply(underWay, ops[acked]);

            Store store;
            store.init(tmp.path());
            std::shared_ptr<Box> box;
            try {
                box = store.openBox(QStringLiteral("crash"));
            } catch (const StoreError &e) {
                QFAIL(qPrintable(
                    QStringLiteral("run %1: reopen failed: %2").arg(run).arg(e.toString())));
            }
            const BoxEntries found = box->toMap();
            const bool isPrefix = found == crashops::entriesOf(expected);
            const bool isNext = found == crashops::entriesOf(underWay);
            QVERIFY2(isPrefix || isNext,
                     qPrintable(QStringLiteral("run %1: %2 acknowledged, %3 entries found")
                                    .arg(run)
                                    .arg(acked)
                                    .arg(found.size())));
            content = isPrefix ? expected : underWay;
            wait(box->close());
        }
        // The kills must have landed inside the runs for this to show anything.
        QVERIFY(killedMidway > runs / 2);
    }
};

QTEST_GUILESS_MAIN(TestStoreCrash)
#include "tst_store_crash.moc"
