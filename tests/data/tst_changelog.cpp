/*
 * Checks the changelog table from versioning() against the released builds: keys and version texts
 * in order, some notes word for word, the lookup done after an update, and that no entry lacks
 * notes. The table is a sorted map walked in ascending build order, so every expected list is
 * built the same way.
 */
#include "data/changelog.h"

#include <QTest>

class TestChangelog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buildsAndVersions();
    void quotedNotes_data();
    void quotedNotes();
    void newerThanAStoredBuild();
    void everyEntryHasNotes();
};

// The builds and their version texts as released; a missing, extra or
// mistyped entry would show the wrong notes after an update.
void TestChangelog::buildsAndVersions() {
    // Ascending by build, the order the map iterates in. Builds may share a version text: 21 and
    // 22 both read 1.0.2, and 51 and 52 both read 1.0.31.
    const QString expected = QStringLiteral(
        "20 1.0.1, 21 1.0.2, 22 1.0.2, 23 1.0.3, 24 1.0.4, 25 1.0.5, 26 1.0.6, 27 1.0.7, "
        "28 1.0.8, 29 1.0.9, 30 1.0.10, 31 1.0.11, 32 1.0.12, 33 1.0.13, 34 1.0.14, 35 1.0.15, "
        "36 1.0.16, 37 1.0.17, 38 1.0.18, 48 1.0.28, 49 1.0.29, 50 1.0.30, 51 1.0.31, "
        "52 1.0.31, 53 1.0.32, 54 1.0.33, 55 1.0.34, 56 1.0.35, 57 1.0.36, 59 1.0.38, "
        "61 1.0.40, 63 1.0.42, 64 1.0.43, 65 1.0.44, 66 1.0.45, 67 1.0.46, 68 1.0.47, "
        "69 1.0.48, 70 1.0.49, 71 1.0.51, 72 1.0.52, 73 1.0.53, 74 1.0.54, 75 1.0.55, "
        "76 1.0.56, 77 1.0.57, 78 1.0.58, 79 1.0.59, 80 1.0.60, 81 1.0.61, 82 1.0.62, "
        "83 1.0.63, 84 1.0.64, 85 1.0.65, 86 1.0.66, 88 1.0.68, 89 1.0.69, 90 1.0.70, "
        "91 1.0.71, 92 1.0.72, 93 1.0.73, 94 1.0.74, 95 1.0.75, 96 1.0.76, 97 1.0.77, "
        "98 1.0.78, 99 1.0.79, 100 1.0.80, 101 1.0.81, 102 1.0.82, 103 1.0.83, 104 1.0.84, "
        "105 1.0.85, 106 1.0.86, 107 1.0.87, 108 1.0.88, 109 1.0.89, 110 1.0.90, 111 1.0.91, "
        "112 1.0.92, 113 1.0.93, 114 1.0.94, 115 1.0.95, 116 1.0.96");
    QStringList actual;
    for (auto it = versioning().cbegin(); it != versioning().cend(); ++it)
        actual.append(QStringLiteral("%1 %2").arg(it.key()).arg(it.value().version));
    QCOMPARE(actual.join(QStringLiteral(", ")), expected);
    // The newest key, 116, must also be what currentBuildNo() returns.
    QCOMPARE(versioning().size(), 84);
    QCOMPARE(currentBuildNo(), 116);
    // Each listed build lies in a gap. Its number is the failure message, so a stray entry names
    // itself.
    for (int missing : {39, 47, 58, 60, 62, 87})
        QVERIFY2(!versioning().contains(missing), qPrintable(QString::number(missing)));
}

// One row per sampled build. The texts must match exactly, typos and missing full stops included.
void TestChangelog::quotedNotes_data() {
    QTest::addColumn<int>("build");
    QTest::addColumn<QStringList>("changes");
    QTest::newRow("20") << 20
                        << QStringList{"Temperature rounding on cards.",
                                       "Motor start percentage fix.",
                                       "Demo version now has favorites by default."};
    QTest::newRow("21") << 21
                        << QStringList{"Added changelog.", "Better search results",
                                       "Fix demo version favorites.",
                                       "Rounded temperate values on detail view."};
    QTest::newRow("22") << 22 << QStringList{"Automatic deployments."};
    QTest::newRow("112") << 112 << QStringList{"Various small stability improvements"};
    QTest::newRow("116") << 116
                         << QStringList{"Bugfix: Show roomsection 'ALL' always",
                                        "Add: Added ability to set audio level using volumebar "
                                        "for supported devices"};
}

void TestChangelog::quotedNotes() {
    QFETCH(int, build);
    QFETCH(QStringList, changes);
    // value() gives a default-constructed entry for an absent build, so a dropped build fails the
    // comparison instead of crashing.
    QCOMPARE(versioning().value(build).changes, changes);
}

// What the main shell shows after an update from build 112.
void TestChangelog::newerThanAStoredBuild() {
    QList<int> newestFirst;
    // upperBound(112) starts at the first build after 112, so 112 itself is left out. Prepending
    // turns the ascending walk into newest first.
    for (auto it = versioning().upperBound(112); it != versioning().cend(); ++it)
        newestFirst.prepend(it.key());
    QCOMPARE(newestFirst, (QList<int>{116, 115, 114, 113}));
    // The build after 38 is 48, so a walk from 38 steps over the whole gap in one move.
    QCOMPARE(std::next(versioning().find(38)).key(), 48);
}

void TestChangelog::everyEntryHasNotes() {
    for (auto it = versioning().cbegin(); it != versioning().cend(); ++it) {
        // The failure message is the build number; a line of only whitespace counts as empty.
        QVERIFY2(!it.value().changes.isEmpty(), qPrintable(QString::number(it.key())));
        for (const QString &line : it.value().changes)
            QVERIFY2(!line.trimmed().isEmpty(), qPrintable(QString::number(it.key())));
    }
}

// A QCoreApplication is enough, as no test draws. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestChangelog)
#include "tst_changelog.moc"
