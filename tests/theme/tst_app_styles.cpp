/*
 * Checks the styles derived from a palette: the seventeen numbered text styles, the border and
 * button styles, and the theme that gathers them into a colour scheme, control settings and Qt's
 * own palette. Palettes come from stylesPaletteOf, whose light fake source does not matter for the
 * fixed variants used here. Most expectations are read from the same palette by position, so
 * changing a palette's colours keeps these tests passing, while a style that takes the wrong
 * position fails them.
 */
#include "theme/app_style.h"
#include "theme/app_text_style.h"
#include "theme/app_theme.h"

#include "fake_system_theme.h"
#include "support/test_metatypes.h"

#include <QTest>

namespace {

// Only fixed variants are passed here, so the default light source just fills the parameter.
AppPalette stylesPaletteOf(AppPaletteVariant variant) {
    return AppPalette::fromVariant(variant, FakeSystemTheme());
}

} // namespace

class TestAppStyles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textStyles_data();
    void textStyles();
    void textStyleFollowsItsPalette();
    void styleNumbersOutsideTheRange();
    void borderAndButtonStyles();
    void themeColourScheme_data();
    void themeColourScheme();
    void themeControls();
};

void TestAppStyles::textStyles_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("colourPosition");
    QTest::addColumn<bool>("underline");

    // One expected text style: its number, the gadget property name it must also be reachable by,
    // its pixel size, its font weight, the palette position of its colour and whether it is
    // underlined.
    struct Row {
        int number;
        const char *name;
        int size;
        int weight;
        int colour;
        bool underline;
    };
    // Numbers run from 1 to 17 without gaps; styleNumbersOutsideTheRange relies on 0 and 18 lying
    // just outside.
    const Row rows[] = {
        {1, "regular", 14, 400, 21, false},
        {2, "medium", 14, 500, 21, false},
        {3, "semiBold", 14, 600, 21, false},
        {4, "bold", 14, 700, 21, false},
        {5, "primaryLarge", 16, 400, 1, false},
        {6, "link", 14, 600, 21, true},
        {7, "regularLarge", 16, 400, 21, false},
        {8, "variantLarge", 16, 400, 23, false},
        {9, "title", 18, 600, 21, false},
        {10, "variant", 14, 400, 23, false},
        {11, "semiBoldLarge", 16, 600, 21, false},
        {12, "semiBoldStrong", 14, 600, 21, false},
        {13, "mediumLarge", 16, 500, 21, false},
        {14, "semiBoldLargeAlt", 16, 600, 21, false},
        {15, "mediumVariantLarge", 16, 500, 23, false},
        {16, "semiBoldAlt", 14, 600, 21, false},
        {17, "variantAlt", 14, 400, 23, false},
    };
    for (const Row &row : rows) {
        // Each row is named after its style, so a failure shows which style differs.
        QTest::newRow(row.name) << row.number << QString::fromLatin1(row.name) << row.size
                                << row.weight << row.colour << row.underline;
    }
}

void TestAppStyles::textStyles() {
    QFETCH(int, number);
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(int, weight);
    QFETCH(int, colourPosition);
    QFETCH(bool, underline);

    // A dark palette, so that colours 1, 21 and 23 all differ.
    const AppPalette palette = stylesPaletteOf(AppPaletteVariant::VimoDark);
    const AppTextStyle styles = AppTextStyle::fromPalette(palette);
    QCOMPARE(AppTextStyle::styleName(number), name);

    // The numbered lookup here and the named property read below must give the same style.
    const TextStyle style = styles.style(number);
    QCOMPARE(style.size(), size);
    QCOMPARE(style.weight(), weight);
    QCOMPARE(style.color(), palette.colour(colourPosition));
    QCOMPARE(style.underline(), underline);

    // The font built from a style carries the style's size as its pixel size and the style's
    // weight, with one fixed family and the normal, upright style.
    const QFont font = style.font();
    QCOMPARE(font.family(), QStringLiteral("Segoe UI"));
    QCOMPARE(font.pixelSize(), size);
    QCOMPARE(int(font.weight()), weight);
    QCOMPARE(font.underline(), underline);
    QCOMPARE(font.style(), QFont::StyleNormal);

    // The named accessor is the same style.
    const QMetaProperty property = AppTextStyle::staticMetaObject.property(
        AppTextStyle::staticMetaObject.indexOfProperty(name.toLatin1().constData()));
    // The property is found by the row's name, so this checks the name-to-style mapping as well as
    // the value.
    QCOMPARE(property.readOnGadget(&styles).value<TextStyle>(), style);
}

void TestAppStyles::textStyleFollowsItsPalette() {
    const AppTextStyle gold =
        AppTextStyle::fromPalette(stylesPaletteOf(AppPaletteVariant::TavorGold));
    // The title keeps size 18 and weight 600 on any palette. Only its colour follows the palette,
    // which is why it differs from the light variant's title.
    QCOMPARE(gold.title().size(), 18);
    QCOMPARE(gold.title().weight(), 600);
    QCOMPARE(gold.title().color(), QColor::fromRgba(0xFFC8C5CA));
    QVERIFY(AppTextStyle::fromPalette(stylesPaletteOf(AppPaletteVariant::BrelvoLight)).title() !=
            gold.title());
}

void TestAppStyles::styleNumbersOutsideTheRange() {
    const AppTextStyle styles = AppTextStyle::fromPalette(AppPalette());
    // 0 and 18 are the nearest numbers below and above the 17 styles; both must give an invalid
    // colour and an empty name.
    for (int number : {0, 18}) {
        QVERIFY(!styles.style(number).color().isValid());
        QVERIFY(AppTextStyle::styleName(number).isEmpty());
    }
}

void TestAppStyles::borderAndButtonStyles() {
    const AppPalette palette = stylesPaletteOf(AppPaletteVariant::TavorGrey);

    const AppBorderStyle border = AppBorderStyle::fromPalette(palette);
    // The border sizes are constants; only the input border's colour, palette position 22, depends
    // on the palette.
    QCOMPARE(border.radius, 18.0);
    QCOMPARE(border.borderRadius, 8.0);
    QCOMPARE(border.boxShadow.colour, QColor(Qt::black));
    QCOMPARE(border.boxShadow.offset, QPointF(0, 2));
    QCOMPARE(border.boxShadow.blurRadius, 4.0);
    QCOMPARE(border.inputBorder.radius, 5.0);
    QCOMPARE(border.inputBorder.width, 1.0);
    QCOMPARE(border.inputBorder.colour, palette.colour(22));
    QCOMPARE(border.roundedShapeRadius, 10.0);

    const AppButtonStyle button = AppButtonStyle::fromPalette(palette);
    // The button takes palette positions 1 and 21, and text style 3, which textStyles_data names
    // semiBold.
    QCOMPARE(button.background, palette.colour(1));
    QCOMPARE(button.foreground, palette.colour(21));
    QCOMPARE(button.textStyle, AppTextStyle::fromPalette(palette).style(3));
    QCOMPARE(button.horizontalPadding, 20.0);
    QCOMPARE(button.verticalPadding, 16.0);
    QCOMPARE(button.radius, 14.0);

    // AppStyle must equal the three parts built separately from the same palette.
    const AppStyle style = AppStyle::fromPalette(palette);
    QCOMPARE(style.border, border);
    QCOMPARE(style.button, button);
    QCOMPARE(style.text, AppTextStyle::fromPalette(palette));
}

void TestAppStyles::themeColourScheme_data() {
    QTest::addColumn<AppPaletteVariant>("variant");
    // System is left out because its palette depends on the system source rather than on a fixed
    // table column.
    for (AppPaletteVariant variant : allAppPaletteVariants) {
        if (variant != AppPaletteVariant::System)
            QTest::newRow(qPrintable(appPaletteVariantName(variant))) << variant;
    }
}

void TestAppStyles::themeColourScheme() {
    QFETCH(AppPaletteVariant, variant);
    const AppPalette palette = stylesPaletteOf(variant);
    const AppColorScheme scheme = AppTheme::fromPalette(palette).colorScheme;

    QCOMPARE(scheme.isDark(), palette.isDark());
    // The 28 role names are the role names of positions 1 to 26 plus surfaceTint and shadow, which
    // are checked below.
    QCOMPARE(AppColorScheme::roleNames().size(), 28);
    for (int position = 1; position <= 26; ++position)
        QCOMPARE(scheme.color(AppPalette::roleName(position)), palette.colour(position));
    // surfaceTint reads palette position 28, and shadow is black whatever the palette.
    QCOMPARE(scheme.color(QStringLiteral("surfaceTint")), palette.colour(28));
    QCOMPARE(scheme.color(QStringLiteral("shadow")), QColor(Qt::black));
    // The screens' own colours are no roles of the scheme.
    for (int position = 29; position <= 35; ++position)
        QVERIFY(!scheme.color(AppPalette::roleName(position)).isValid());
}

void TestAppStyles::themeControls() {
    const AppPalette palette = stylesPaletteOf(AppPaletteVariant::FenwaClassic);
    const AppTextStyle text = AppTextStyle::fromPalette(palette);
    const AppTheme theme = AppTheme::fromPalette(palette);

    // This is the same family that every text style's font uses in textStyles.
    QCOMPARE(theme.fontFamily, QStringLiteral("Segoe UI"));
    QCOMPARE(theme.font().family(), QStringLiteral("Segoe UI"));
    // The large body, medium body and large label text all use the regular style.
    QCOMPARE(theme.bodyLarge, text.regular());
    QCOMPARE(theme.bodyMedium, text.regular());
    QCOMPARE(theme.labelLarge, text.regular());

    // The input hint uses variantLarge (size 16, colour position 23), and the field is filled with
    // position 20, like the app bars below.
    QCOMPARE(theme.inputDecoration.hintStyle, text.variantLarge());
    QCOMPARE(theme.inputDecoration.horizontalPadding, 20.0);
    QCOMPARE(theme.inputDecoration.verticalPadding, 16.0);
    QVERIFY(theme.inputDecoration.filled);
    QCOMPARE(theme.inputDecoration.fillColour, palette.colour(20));
    const AppInputBorder inputBorder = AppBorderStyle::fromPalette(palette).inputBorder;
    // The enabled and focused borders are the same border, so focus leaves the input's outline
    // unchanged.
    QCOMPARE(theme.inputDecoration.enabledBorder, inputBorder);
    QCOMPARE(theme.inputDecoration.focusedBorder, inputBorder);

    QCOMPARE(theme.visualDensity, AppVisualDensity::adaptivePlatformDensity());
    QCOMPARE(theme.outlinedButton, AppButtonStyle::fromPalette(palette));

    // The tab indicator uses position 1 with thickness 2. Selected labels use position 21 and
    // unselected labels 23, both in the semiBold style.
    QCOMPARE(theme.tabBar.indicatorColour, palette.colour(1));
    QCOMPARE(theme.tabBar.indicatorThickness, 2.0);
    QCOMPARE(theme.tabBar.labelColour, palette.colour(21));
    QCOMPARE(theme.tabBar.unselectedLabelColour, palette.colour(23));
    QCOMPARE(theme.tabBar.labelStyle, text.semiBold());
    QCOMPARE(theme.tabBar.unselectedLabelStyle, text.semiBold());

    QCOMPARE(theme.appBarColour, palette.colour(20));
    QCOMPARE(theme.bottomAppBarColour, palette.colour(20));

    // Qt's own controls draw with the same colours.
    QCOMPARE(theme.palette.color(QPalette::Window), palette.background());
    QCOMPARE(theme.palette.color(QPalette::Text), palette.onSurface());
    QCOMPARE(theme.palette.color(QPalette::Highlight), palette.primary());
}

QTEST_GUILESS_MAIN(TestAppStyles)
#include "tst_app_styles.moc"
