// The card rules that do not depend on a screen: the columns and cell width
// of a window, the least card height, the round icon's colours and what its
// centre shows.

#include "modules/function/function_card_layout.h"

#include <QTest>

// Checks the functioncard layout helpers, each a pure function of numbers and flags.
class TestFunctionCardLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cellsFollowTheWindowWidth_data();
    void cellsFollowTheWindowWidth();
    void minimumHeightFollowsTheTextScale_data();
    void minimumHeightFollowsTheTextScale();
    void iconColours_data();
    void iconColours();
    void iconContentPrecedence_data();
    void iconContentPrecedence();
};

// Every row's cell width equals the floor of (width − 2 − 4 × (columns − 1)) / columns. For
// example, 922 gives (920 − 16) / 5 = 180.8, so 180. Five columns start at 922, 921 still gives
// four, and narrow windows keep at least two.
void TestFunctionCardLayout::cellsFollowTheWindowWidth_data() {
    QTest::addColumn<qreal>("windowWidth");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("cellWidth");
    QTest::newRow("400") << 400.0 << 2 << 197;
    QTest::newRow("1000") << 1000.0 << 5 << 196;
    QTest::newRow("the product's 1040") << 1040.0 << 5 << 204;
    QTest::newRow("just under five columns") << 921.0 << 4 << 226;
    QTest::newRow("exactly five columns") << 922.0 << 5 << 180;
    QTest::newRow("narrower than two columns") << 300.0 << 2 << 147;
    // A zero width still gives two columns, but with cells of width 0; the gap check below is
    // skipped for it.
    QTest::newRow("no width") << 0.0 << 2 << 0;
}

void TestFunctionCardLayout::cellsFollowTheWindowWidth() {
    QFETCH(qreal, windowWidth);
    QFETCH(int, columns);
    QFETCH(int, cellWidth);
    // At 400 the two cells and one gap use exactly 398 = 400 − 2, so the check below holds with
    // equality.
    const FunctionListGeometry geometry = functioncard::listGeometry(windowWidth);
    QCOMPARE(geometry.columns, columns);
    QCOMPARE(geometry.cellWidth, cellWidth);
    // The cells and their gaps never need more than the window gives.
    if (windowWidth > 2)
        QVERIFY(geometry.columns * geometry.cellWidth + (geometry.columns - 1) * 4 <=
                windowWidth - 2);
}

// A cell 7 wider (204 against 197) gives a height 3.5 greater, and scale 1.5 gives 1.5 × 88.5 =
// 132.75.
void TestFunctionCardLayout::minimumHeightFollowsTheTextScale_data() {
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("textScale");
    QTest::addColumn<qreal>("height");
    QTest::newRow("scale 1") << 197.0 << 1.0 << 88.5;
    QTest::newRow("scale 1.5") << 197.0 << 1.5 << 132.75;
    // Scales below 1 are raised to 1, so 0.8 gives the same 88.5 as scale 1.
    QTest::newRow("a smaller scale counts as 1") << 197.0 << 0.8 << 88.5;
    QTest::newRow("cell of the product's window") << 204.0 << 1.0 << 92.0;
}

void TestFunctionCardLayout::minimumHeightFollowsTheTextScale() {
    QFETCH(qreal, width);
    QFETCH(qreal, textScale);
    QFETCH(qreal, height);
    QCOMPARE(functioncard::minimumHeight(width, textScale), height);
}

// Background and foreground are colour indices compared as plain ints. Only the SENSORS category
// combined with the SENSOR type keeps 22 and 1 whether or not it is active; other active pairs
// give 29 and 3, and an inactive light gives 22 and 30.
void TestFunctionCardLayout::iconColours_data() {
    QTest::addColumn<FunctionCategory>("category");
    QTest::addColumn<FunctionType>("type");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("foreground");
    QTest::newRow("active light") << FunctionCategory::LIGHTS << FunctionType::DIMMER << true << 29
                                  << 3;
    QTest::newRow("light off") << FunctionCategory::LIGHTS << FunctionType::DIMMER << false << 22
                               << 30;
    QTest::newRow("plain sensor, active")
        << FunctionCategory::SENSORS << FunctionType::SENSOR << true << 22 << 1;
    QTest::newRow("plain sensor, idle")
        << FunctionCategory::SENSORS << FunctionType::SENSOR << false << 22 << 1;
    // Only the pair keeps the sensor colours.
    QTest::newRow("thermostat sensor")
        << FunctionCategory::THERMOSTAT << FunctionType::SENSOR << true << 29 << 3;
    QTest::newRow("relay among the sensors")
        << FunctionCategory::SENSORS << FunctionType::RELAY << true << 29 << 3;
}

void TestFunctionCardLayout::iconColours() {
    QFETCH(FunctionCategory, category);
    QFETCH(FunctionType, type);
    QFETCH(bool, active);
    QFETCH(int, background);
    QFETCH(int, foreground);
    const functioncard::IconColours colours = functioncard::iconColours(category, type, active);
    QCOMPARE(colours.background, background);
    QCOMPARE(colours.foreground, foreground);
}

// The rows set the order loader, then text, then picture, with the glyph only when no picture
// could be drawn.
void TestFunctionCardLayout::iconContentPrecedence_data() {
    QTest::addColumn<bool>("loading");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<bool>("pictureDrawn");
    QTest::addColumn<FunctionCardIconContent>("content");
    QTest::newRow("loading wins over a text")
        << true << true << true << FunctionCardIconContent::loader;
    QTest::newRow("a text wins over a picture")
        << false << true << true << FunctionCardIconContent::text;
    QTest::newRow("the picture") << false << false << true << FunctionCardIconContent::picture;
    QTest::newRow("a picture that could not be drawn")
        << false << false << false << FunctionCardIconContent::glyph;
}

void TestFunctionCardLayout::iconContentPrecedence() {
    QFETCH(bool, loading);
    QFETCH(bool, hasText);
    QFETCH(bool, pictureDrawn);
    QFETCH(FunctionCardIconContent, content);
    QCOMPARE(functioncard::iconContent(loading, hasText, pictureDrawn), content);
}

// QTEST_APPLESS_MAIN runs the slots without creating an application object, which these helpers do
// not need.
QTEST_APPLESS_MAIN(TestFunctionCardLayout)
#include "tst_function_card_layout.moc"
