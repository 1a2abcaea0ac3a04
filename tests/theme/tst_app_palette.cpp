/*
 * Checks the colour palettes against a checked-in table. For each fixed palette, it checks the
 * colour at every position, the role name and its matching gadget property, and whether the
 * palette is dark or light. Each data function reads the table afresh and turns every palette
 * column into rows. Other tests cover positions outside the range, a System palette that asks its
 * theme source on every build and passes that source's failure on, and a variant number that names
 * no palette.
 */
#include "theme/app_palette.h"

#include "fake_system_theme.h"
#include "support/test_metatypes.h"

#include <QFile>
#include <QTest>

#include <stdexcept>

// AppBrightness is a data column only in this file, so its meta-type is declared here and not in
// the shared header.
Q_DECLARE_METATYPE(AppBrightness)

namespace {

// The checked-in table: a brightness row, then one row per colour position,
// one column per fixed palette.
struct ExpectedPalettes {
    // Palette names from the header line, in column order.
    QStringList variants;
    // Data rows; the first is the brightness row and the rest are colour positions.
    QList<QStringList> rows;
};

ExpectedPalettes readExpected() {
    QFile file(QStringLiteral(FENWA_TESTS_DIR "/theme/palettes_expected.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read the expected palettes");
    ExpectedPalettes expected;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // The header line has two label columns before the palette names, which mid(2) skips.
        if (line.startsWith(u"# position")) {
            expected.variants = line.split(u'\t').mid(2);
        } else if (!line.isEmpty() && !line.startsWith(u'#')) {
            expected.rows.append(line.split(u'\t'));
        }
    }
    // Any other shape stops the run, because the data functions index columns 2 to 9, and rows,
    // without bounds checks.
    if (expected.variants.size() != 8 || expected.rows.size() != 36)
        qFatal("the expected palettes table is not 8 palettes of a brightness and 35 colours");
    return expected;
}

// A name in the table that matches no variant stops the run at once, instead of producing rows for
// the wrong palette.
AppPaletteVariant variantNamed(const QString &name) {
    const std::optional<AppPaletteVariant> variant = appPaletteVariantFromName(name);
    if (!variant)
        qFatal("no palette variant %s", qPrintable(name));
    return *variant;
}

} // namespace

class TestAppPalette : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void colours_data();
    void colours();
    void brightness_data();
    void brightness();
    void positionsOutsideTheRange();
    void systemFollowsTheSourceEachTime();
    void systemSourceFailureReachesTheCaller();
    void unknownVariantIsRefused();
};

void TestAppPalette::colours_data() {
    QTest::addColumn<AppPaletteVariant>("variant");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("argb");

    const ExpectedPalettes expected = readExpected();
    for (qsizetype column = 0; column < expected.variants.size(); ++column) {
        const QString &name = expected.variants[column];
        // mid(1) skips the brightness row. Each colour row holds its position in column 0, its
        // role in column 1, and this palette's ARGB text at 2 + column.
        for (const QStringList &row : expected.rows.mid(1)) {
            QTest::addRow("%s %s", qPrintable(name), qPrintable(row[1]))
                << variantNamed(name) << row[0].toInt() << row[1] << row[2 + column];
        }
    }
}

void TestAppPalette::colours() {
    QFETCH(AppPaletteVariant, variant);
    QFETCH(int, position);
    QFETCH(QString, role);
    QFETCH(QString, argb);

    const AppPalette palette = AppPalette::fromVariant(variant, FakeSystemTheme());
    // The value is compared as eight upper-case hex digits; for example, 0xFF1A2B3C gives
    // "FF1A2B3C", and rightJustified keeps the leading zeros of a value with a small alpha.
    QCOMPARE(QString::number(palette.argb(position), 16).toUpper().rightJustified(8, u'0'), argb);
    QCOMPARE(palette.colour(position), QColor::fromRgba(argb.toUInt(nullptr, 16)));
    QCOMPARE(AppPalette::roleName(position), role);
    // The named role reads the same colour as its position.
    const QMetaObject &meta = AppPalette::staticMetaObject;
    // indexOfProperty gives -1 when no property has the role's name, and QVERIFY2 then reports
    // that name.
    const int property = meta.indexOfProperty(role.toLatin1().constData());
    QVERIFY2(property >= 0, qPrintable(role));
    QCOMPARE(meta.property(property).readOnGadget(&palette).value<QColor>(),
             palette.colour(position));
}

void TestAppPalette::brightness_data() {
    QTest::addColumn<AppPaletteVariant>("variant");
    QTest::addColumn<AppBrightness>("brightness");

    const ExpectedPalettes expected = readExpected();
    for (qsizetype column = 0; column < expected.variants.size(); ++column) {
        // Brightness comes from the first data row; any text other than "dark" counts as light.
        const QString &text = expected.rows[0][2 + column];
        QTest::newRow(qPrintable(expected.variants[column]))
            << variantNamed(expected.variants[column])
            << (text == u"dark" ? AppBrightness::dark : AppBrightness::light);
    }
}

void TestAppPalette::brightness() {
    QFETCH(AppPaletteVariant, variant);
    QFETCH(AppBrightness, brightness);
    const AppPalette palette = AppPalette::fromVariant(variant, FakeSystemTheme());
    QCOMPARE(palette.brightness(), brightness);
    QCOMPARE(palette.isDark(), brightness == AppBrightness::dark);
}

void TestAppPalette::positionsOutsideTheRange() {
    const AppPalette palette;
    // Positions 0, negative numbers, and 36 and above lie outside the table's 35 colour positions.
    // Each must give an invalid colour, ARGB 0 and an empty role name.
    for (int position : {0, -1, 36, 1000}) {
        QVERIFY(!palette.colour(position).isValid());
        QCOMPARE(palette.argb(position), QRgb(0));
        QVERIFY(AppPalette::roleName(position).isEmpty());
    }
}

void TestAppPalette::systemFollowsTheSourceEachTime() {
    FakeSystemTheme system(FakeSystemTheme::dark);
    QCOMPARE(AppPalette::fromVariant(AppPaletteVariant::System, system),
             AppPalette::fromVariant(AppPaletteVariant::BrelvoDark, system));
    system.mode = FakeSystemTheme::light;
    QCOMPARE(AppPalette::fromVariant(AppPaletteVariant::System, system),
             AppPalette::fromVariant(AppPaletteVariant::BrelvoLight, system));
    // Each System build asked the source once, so the two builds above give 2.
    QCOMPARE(system.asked, 2);
    // A fixed palette does not ask the system.
    AppPalette::fromVariant(AppPaletteVariant::TavorGold, system);
    QCOMPARE(system.asked, 2);
    // The first palette, before any choice, is BrelvoLight.
    QCOMPARE(AppPalette(), AppPalette::fromVariant(AppPaletteVariant::BrelvoLight, system));
}

void TestAppPalette::systemSourceFailureReachesTheCaller() {
    const FakeSystemTheme system(FakeSystemTheme::failing);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             AppPalette::fromVariant(AppPaletteVariant::System, system));
}

void TestAppPalette::unknownVariantIsRefused() {
    // 42 names no variant, so the factory throws out_of_range and does not fall back to some
    // palette.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                             AppPalette::fromVariant(AppPaletteVariant(42), FakeSystemTheme()));
}

QTEST_GUILESS_MAIN(TestAppPalette)
#include "tst_app_palette.moc"
