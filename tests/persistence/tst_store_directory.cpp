/*
 * Tests the two steps of storedirectory: safeName, which makes one path component safe to use, and
 * resolve, which builds the store's directory under the application-data folder, creates it and
 * sets its mode. safeName replaces each character in <>:"/\|?* with '_', trims trailing white
 * space and then trailing dots, and cuts the result to 255 characters. resolve joins the safe
 * company and product names below the application-data folder. It throws StoreError when either
 * known folder is empty, and it creates nothing for a path over 260 characters. FakeFolders hands
 * resolve fixed paths, so every case runs inside a temporary directory.
 */
#include "persistence/store_directory.h"
#include "persistence/store_error.h"
#include "store_test_support.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns whatever paths its constructor was given; missingFoldersFail passes an empty string for
// one of them to make resolve throw.
class FakeFolders : public KnownFolders {
public:
    FakeFolders(QString appData, QString documents)
        : m_appData(std::move(appData))
        , m_documents(std::move(documents)) {}
    QString localAppData() const override { return m_appData; }
    QString documents() const override { return m_documents; }

private:
    QString m_appData;
    QString m_documents;
};

} // namespace

class TestStoreDirectory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void safeNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << "Korvane"
                               << "Korvane";
        QTest::newRow("every unsafe character") << "a<b>c:d\"e/f\\g|h?i*j"
                                                << "a_b_c_d_e_f_g_h_i_j";
        // Each trim runs once, white space first: "Name. . \t " loses " \t " and becomes "Name.
        // .", then loses its last dot and becomes "Name. ". The space that is now last stays.
        QTest::newRow("trailing white space, then dots") << "Name. . \t "
                                                         << "Name. ";
        // Here the dots come before the final space, so trimming white space gives "Name ..",
        // trimming dots gives "Name ", and the space left at the end stays.
        QTest::newRow("dots before spaces") << "Name .. "
                                            << "Name ";
        // A name made only of dots trims to empty; directoryLayout shows resolve then leaves that
        // level out.
        QTest::newRow("only dots") << "..."
                                   << "";
        QTest::newRow("cut to 255") << QString(300, u'x') << QString(255, u'x');
        // Trace: "?" becomes "_" and the three dots are trimmed, which leaves 254 x's plus "_",
        // 255 characters, so the cut removes nothing.
        QTest::newRow("cut after the other rules")
            << QString(254, u'x') + "?..." << QString(254, u'x') + "_";
    }

    void safeNames() {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(storedirectory::safeName(name), safe);
    }

    void directoryLayout_data() {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("relative");
        QTest::newRow("company and product") << "Korvane"
                                             << "fenwa_3"
                                             << "/Korvane/fenwa_3";
        QTest::newRow("made safe") << "Kor:vane."
                                   << "fenwa?"
                                   << "/Kor_vane/fenwa_";
        QTest::newRow("no company") << ""
                                    << "fenwa_3"
                                    << "/fenwa_3";
        QTest::newRow("company that is only dots") << ".."
                                                   << "fenwa_3"
                                                   << "/fenwa_3";
        // A product that trims to empty falls back to the last component of the executable path
        // given to resolve, with only the final ".exe" removed: "brelvo.app.exe" gives
        // "brelvo.app".
        QTest::newRow("no product: the executable's name") << "Korvane"
                                                           << " "
                                                           << "/Korvane/brelvo.app";
    }

    void directoryLayout() {
        QFETCH(QString, company);
        QFETCH(QString, product);
        QFETCH(QString, relative);
        QTemporaryDir tmp;
        // The trailing slash on the application-data path must not double up: the expected path
        // joins "/data" and the relative part with single slashes.
        const FakeFolders folders(tmp.path() + "/data/", tmp.path() + "/docs");
        const QString dir = storedirectory::resolve(folders, company, product,
                                                    QStringLiteral("/opt/x/brelvo.app.exe"));
        QCOMPARE(dir, tmp.path() + "/data" + relative);
        QVERIFY(QFileInfo(dir).isDir());
        // resolve creates the directory readable, writable and searchable by its owner only.
        QCOMPARE(storetest::modeOf(dir), 0700);
    }

    void longPathsAreNotCreated() {
        QTemporaryDir tmp;
        const FakeFolders folders(tmp.path(), tmp.path());
        // The length makes tmp + "/" + product come to 261 characters, one over 260; resolve still
        // returns that path but must not create it.
        const QString product(260 - tmp.path().size(), u'p');
        const QString dir = storedirectory::resolve(folders, QString(), product, QString());
        QCOMPARE(dir.size(), 261);
        QVERIFY(!QFileInfo::exists(dir));
    }

    void missingFoldersFail_data() {
        QTest::addColumn<bool>("appData");
        QTest::addColumn<bool>("documents");
        QTest::newRow("no application-data folder") << false << true;
        QTest::newRow("no documents folder") << true << false;
    }

    void missingFoldersFail() {
        QFETCH(bool, appData);
        QFETCH(bool, documents);
        QTemporaryDir tmp;
        const FakeFolders folders(appData ? tmp.path() : QString(),
                                  documents ? tmp.path() : QString());
        // Both folders must be present even though the path uses only the application-data one;
        // the check fails before any directory is made.
        QVERIFY_THROWS_EXCEPTION(StoreError, storedirectory::resolve(folders, "K", "P", "x"));
        QVERIFY(!QFileInfo::exists(tmp.path() + "/K"));
    }
};

QTEST_GUILESS_MAIN(TestStoreDirectory)
#include "tst_store_directory.moc"
