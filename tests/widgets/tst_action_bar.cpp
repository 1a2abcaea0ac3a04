// The segmented bars as the user sees them: ActionBarItem's colours and
// content, ActionBar's row, dividers and round ends, and the two bars made
// of it, ToggleButton and PrevNextBar.

#include "control_window.h"

#include <QSignalSpy>

using namespace controls;

namespace {

enum class Fg { state, override, greyed };

// One item on its own, given its inputs from the test.
constexpr char singleItem[] = R"(
import QtQuick
import Fenwa

Item {
    width: 300
    height: 200
    property alias item: item

    ActionBarItem {
        id: item
        objectName: "item"
        x: 20
        y: 20
        verticalPadding: 10
        horizontalPadding: 18
    }
}
)";

// A bar of `count` items; the second is taller than the others.
QByteArray barOf(int count) {
    // Each item gets objectName segmentN and text TN. Index 1 gets a vertical padding of 16
    // instead of 10, which makes it the tallest, so the bar's height and vertical centring are
    // exercised.
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        items += QByteArray("ActionBarItem { objectName: \"segment") + QByteArray::number(i) +
                 "\"; text: \"T" + QByteArray::number(i) +
                 "\"; verticalPadding: " + (i == 1 ? "16" : "10") + "; horizontalPadding: 18 }\n";
    }
    // The raw strings are joined around the generated items, so the items land as children of the
    // ActionBar.
    return R"(
import QtQuick
import Fenwa

Item {
    width: 400
    height: 120
    ActionBar {
        objectName: "bar"
        x: 20
        y: 20
        )" +
           items +
           R"(
    }
}
)";
}

// Dividers are direct children of the bar named actionBarDivider. Sorting them by x lines them up
// with the segments, so dividers[i] sits between segment i and segment i + 1.
QList<QQuickItem *> dividersOf(QQuickItem *bar) {
    QList<QQuickItem *> found;
    for (QQuickItem *child : bar->childItems()) {
        if (child->objectName() == u"actionBarDivider")
            found.append(child);
    }
    std::sort(found.begin(), found.end(),
              [](QQuickItem *a, QQuickItem *b) { return a->x() < b->x(); });
    return found;
}

} // namespace

class TestActionBar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void itemColours_data();
    void itemColours();
    void itemContent_data();
    void itemContent();
    void itemTapsCountInEveryState_data();
    void itemTapsCountInEveryState();
    void itemFollowsThePalette();
    void barLayout_data();
    void barLayout();
    void barSkipsHiddenItems();
    void barTakesItemsFromARepeater();
    void itemColourChangesAnimate();
    void toggleButton_data();
    void toggleButton();
    void toggleButtonTakesTheOwnersValueAgain();
    void prevNextBar();
    void screens_data();
    void screens();

public Q_SLOTS:
    // toggleButton connects this to the toggle's changed signal. It records shownValue at the
    // moment the signal fires, which shows whether the new side was already displayed. m_toggle
    // must be set before the click.
    void recordShown() { m_shownWhenReported.append(m_toggle->property("shownValue").toBool()); }

private:
    QObject *m_toggle = nullptr;
    QList<bool> m_shownWhenReported;
};

// background and foreground are palette colour indices, resolved through AppPalette::colour.
void TestActionBar::itemColours_data() {
    QTest::addColumn<QString>("palette");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("greyed");
    QTest::addColumn<bool>("override");
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("foreground");
    // The override is colour 32 (red).
    for (const char *palette : {"BrelvoLight", "TavorGold"}) {
        // addRow returns a QTestData reference. Returning its address lets each call site keep
        // streaming the remaining columns with *row(...) <<.
        const auto row = [palette](const char *name) {
            return &(QTest::addRow("%s, %s", palette, name) << QString::fromLatin1(palette));
        };
        *row("active") << 0 << false << false << 1 << 3;
        *row("inactive") << 1 << false << false << 22 << 1;
        *row("disabled") << 2 << false << false << 22 << 30;
        *row("active, greyed") << 0 << true << false << 1 << 30;
        *row("inactive, given colour") << 1 << false << true << 22 << 32;
        *row("disabled, given colour") << 2 << false << true << 22 << 32;
        *row("active, given colour, greyed") << 0 << true << true << 1 << 30;
    }
}

void TestActionBar::itemColours() {
    QFETCH(QString, palette);
    QFETCH(int, state);
    QFETCH(bool, greyed);
    QFETCH(bool, override);
    QFETCH(int, background);
    QFETCH(int, foreground);

    const AppPalette colours = paletteNamed(palette);
    // Each row runs twice, once with a text and once with a glyph, each in a fresh Stage so
    // nothing from the first pass lingers.
    for (const bool withIcon : {false, true}) {
        Stage stage;
        QVERIFY(stage.show(singleItem, colours));
        QQuickItem *item = stage.item("item");
        item->setProperty("itemState", state);
        item->setProperty("greyed", greyed);
        if (override)
            item->setProperty("foregroundColor", colours.red());
        if (withIcon)
            item->setProperty("glyph", QString(QChar(0xE83E)));
        else
            item->setProperty("text", QStringLiteral("OFF"));
        const QImage image = stage.grab();

        const QRect area = Stage::box(item);
        const QColor ground = colours.colour(background);
        // The ground fills the padding (the item stands alone: square ends).
        QCOMPARE(image.pixelColor(area.topLeft()), ground);
        QCOMPARE(image.pixelColor(area.center().x(), area.top() + 4), ground);
        // The foreground may be translucent, so the expected ink is that colour blended over the
        // ground. For example, black at half alpha over white gives mid grey.
        const QColor ink = over(colours.colour(foreground), ground);
        QQuickItem *content = stage.item(withIcon ? "actionBarItemIcon" : "actionBarItemText");
        QVERIFY(content->isVisible());
        // Text drawing blends a see-through colour with a slight gamma.
        const QColor drawn = Stage::inkOf(image, Stage::box(content), ground);
        // Colour 30 is allowed 6 per channel because of the blending noted above; every other
        // foreground must match exactly.
        QVERIFY2(near(drawn, ink, foreground == 30 ? 6 : 0),
                 qPrintable(drawn.name() + " drawn, not " + ink.name()));
    }
}

// When both glyph and text are set, only the icon shows. With neither, both children are hidden
// and the item is just its padding.
void TestActionBar::itemContent_data() {
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("icon and text: the icon") << QString(QChar(0xE841)) << "ON"
                                             << "icon";
    QTest::newRow("icon") << QString(QChar(0xE841)) << ""
                          << "icon";
    QTest::newRow("text") << ""
                          << "ON"
                          << "text";
    QTest::newRow("neither: an empty box") << ""
                                           << ""
                                           << "";
}

void TestActionBar::itemContent() {
    QFETCH(QString, glyph);
    QFETCH(QString, text);
    QFETCH(QString, shown);

    Stage stage;
    QVERIFY(stage.show(singleItem));
    QQuickItem *item = stage.item("item");
    item->setProperty("glyph", glyph);
    item->setProperty("text", text);
    QQuickItem *icon = stage.item("actionBarItemIcon");
    QQuickItem *label = stage.item("actionBarItemText");
    QCOMPARE(icon->isVisible(), shown == u"icon");
    QCOMPARE(label->isVisible(), shown == u"text");
    // The label always renders its text as plain text, never as rich text.
    QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));

    // The content, padded 18 left and right and 10 above and below.
    const QSizeF content = shown == u"text" ? label->size() : QSizeF(24, 24);
    if (shown == u"icon") {
        QCOMPARE(icon->size(), QSizeF(24, 24));
        QCOMPARE(icon->property("font").value<QFont>().pixelSize(), 24);
        QCOMPARE(icon->property("font").value<QFont>().family(), QStringLiteral("KorvaneIcons"));
    }
    if (shown == u"text") {
        const QFont font = label->property("font").value<QFont>();
        QCOMPARE(font.pixelSize(), 14);
        QCOMPARE(font.weight(), QFont::Bold);
    }
    // Padding adds 18 + 18 to the width and 10 + 10 to the height. The empty row still counts a 24
    // x 24 content, so it is 60 x 44 like an icon item.
    QCOMPARE(item->size(), content + QSizeF(36, 20));
}

// A tap must emit clicked whatever the state, disabled and greyed included.
void TestActionBar::itemTapsCountInEveryState_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("greyed");
    QTest::newRow("active") << 0 << false;
    QTest::newRow("inactive") << 1 << false;
    QTest::newRow("disabled") << 2 << false;
    QTest::newRow("greyed") << 1 << true;
    QTest::newRow("disabled, greyed") << 2 << true;
}

void TestActionBar::itemTapsCountInEveryState() {
    QFETCH(int, state);
    QFETCH(bool, greyed);
    Stage stage;
    QVERIFY(stage.show(singleItem));
    QQuickItem *item = stage.item("item");
    item->setProperty("itemState", state);
    item->setProperty("greyed", greyed);
    QSignalSpy taps(item, SIGNAL(clicked()));
    stage.click(item);
    // A tap on the padding counts too.
    QTest::mouseClick(stage.window(), Qt::LeftButton, {},
                      Stage::box(item).topLeft() + QPoint(2, 2));
    // One tap on the centre and one on the padding make 2.
    QCOMPARE(taps.size(), 2);

    // While held down the ground shows it.
    const QPoint corner = Stage::box(item).topLeft();
    const QColor ground = stage.grab().pixelColor(corner);
    // The button is pressed without being released, so grab sees the pressed ground; the release
    // that follows completes the third tap.
    QTest::mousePress(stage.window(), Qt::LeftButton, {}, Stage::centre(item));
    const QColor held = stage.grab().pixelColor(corner);
    QVERIFY2(held != ground, qPrintable(held.name()));
    QTest::mouseRelease(stage.window(), Qt::LeftButton, {}, Stage::centre(item));
    QCOMPARE(taps.size(), 3);
    // After the release the ground returns to the colour sampled before the press.
    QCOMPARE(stage.grab().pixelColor(corner), ground);
}

void TestActionBar::itemFollowsThePalette() {
    const AppPalette light = paletteNamed("BrelvoLight");
    const AppPalette dark = paletteNamed("TavorGold");
    // The test needs palettes whose primary colours differ, or the switch below would prove
    // nothing.
    QVERIFY(light.primary() != dark.primary());
    Stage stage;
    QVERIFY(stage.show(singleItem, light));
    QQuickItem *item = stage.item("item");
    item->setProperty("itemState", 0);
    const QPoint corner = Stage::box(item).topLeft();
    QCOMPARE(stage.grab().pixelColor(corner), light.primary());
    // Changing the palette must recolour the live item without reloading it; grab waits out the
    // colour animation.
    stage.setPalette(dark);
    QCOMPARE(stage.grab().pixelColor(corner), dark.primary());
}

void TestActionBar::barLayout_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
    QTest::newRow("three") << 3;
}

void TestActionBar::barLayout() {
    QFETCH(int, count);
    const AppPalette colours;
    Stage stage;
    QVERIFY(stage.show(barOf(count), colours));
    QQuickItem *bar = stage.item("bar");
    QList<QQuickItem *> segments;
    for (int i = 0; i < count; ++i)
        segments.append(stage.item(QStringLiteral("segment%1").arg(i)));
    const QList<QQuickItem *> dividers = dividersOf(bar);
    // n items have n - 1 dividers, and qMax keeps an empty bar at zero.
    QCOMPARE(dividers.size(), qMax(0, count - 1));
    if (count == 0) {
        QCOMPARE(bar->implicitWidth(), 0.0);
        QCOMPARE(bar->implicitHeight(), 0.0);
        return;
    }

    // One row, as narrow as its items and the 1 px dividers between them,
    // as tall as the tallest item; every item centred in its height.
    qreal width = 0;
    qreal height = 0;
    for (QQuickItem *segment : segments) {
        width += segment->width();
        height = qMax(height, segment->height());
    }
    // For example, items 50, 60 and 50 px wide make a bar 162 px wide: 160 plus two dividers.
    QCOMPARE(bar->implicitWidth(), width + count - 1);
    QCOMPARE(bar->implicitHeight(), height);
    const QRect barBox = Stage::box(bar);
    for (QQuickItem *segment : segments)
        QCOMPARE(Stage::box(segment).center().y(), barBox.center().y());
    for (int i = 0; i + 1 < count; ++i) {
        // Each divider is the 1 px column right after segment i and spans the bar's full height.
        // Segment i + 1 starts one pixel after the divider, hence right() + 2.
        QCOMPARE(Stage::box(dividers[i]),
                 QRect(Stage::box(segments[i]).right() + 1, barBox.top(), 1, barBox.height()));
        QCOMPARE(Stage::box(segments[i + 1]).left(), Stage::box(segments[i]).right() + 2);
    }

    const QImage image = stage.grab();
    const QColor ground = colours.surfaceVariant();
    // Round outer ends: the window shows at the outer corners, the ground
    // at the middle of each end.
    const QRect first = Stage::box(segments.first());
    const QRect last = Stage::box(segments.last());
    // Rounded ends leave the stage colour showing at the outer corners. No palette holds that
    // colour, so any uncovered pixel is caught.
    for (const QPoint outer : {first.topLeft(), QPoint(first.left(), first.bottom()),
                               last.topRight(), QPoint(last.right(), last.bottom())}) {
        QCOMPARE(image.pixelColor(outer), stageColour);
    }
    QCOMPARE(image.pixelColor(first.left() + 1, first.center().y()), ground);
    QCOMPARE(image.pixelColor(last.right() - 1, last.center().y()), ground);
    // Square inner ends, with the divider in colour 18 between them.
    for (int i = 0; i + 1 < count; ++i) {
        const QRect left = Stage::box(segments[i]);
        const QRect right = Stage::box(segments[i + 1]);
        QCOMPARE(image.pixelColor(left.topRight()), ground);
        QCOMPARE(image.pixelColor(right.topLeft()), ground);
        QCOMPARE(image.pixelColor(left.right() + 1, barBox.center().y()), colours.background());
    }

    // Given more room, the row stays as narrow and stands in the middle.
    bar->setWidth(width + count - 1 + 100);
    QTRY_COMPARE(Stage::box(segments.first()).left(), barBox.left() + 50);
    QCOMPARE(segments.first()->width(), Stage::box(segments.first()).width());
}

// The fan speed bar makes its items with a Repeater.
void TestActionBar::barTakesItemsFromARepeater() {
    // Repeater-made items have no QObject parent, so Stage::item finds them through the visual
    // tree. The bar must still take them up as segments.
    Stage stage;
    QVERIFY(stage.show(R"(
import QtQuick
import Fenwa
Item {
    id: owner
    width: 400
    height: 100
    property int speeds: 3
    ActionBar {
        objectName: "bar"
        x: 20
        y: 20
        Repeater {
            model: owner.speeds
            ActionBarItem {
                required property int index
                objectName: "speed" + index
                text: String(index + 1)
                verticalPadding: 10
                horizontalPadding: 18
            }
        }
    }
}
)"));
    QQuickItem *bar = stage.item("bar");
    // Three speeds give two dividers. Only the first item is rounded at its start, and only the
    // last at its end.
    QTRY_COMPARE(dividersOf(bar).size(), 2);
    QVERIFY(stage.item("speed0")->property("roundedStart").toBool());
    QVERIFY(!stage.item("speed1")->property("roundedStart").toBool());
    QVERIFY(!stage.item("speed1")->property("roundedEnd").toBool());
    QVERIFY(stage.item("speed2")->property("roundedEnd").toBool());
    // Lowering the model to 2 removes speed2, so speed1 becomes the last item: one divider, and a
    // rounded end that shows the stage colour at its top-right corner.
    stage.root()->setProperty("speeds", 2);
    QTRY_COMPARE(dividersOf(bar).size(), 1);
    QVERIFY(stage.item("speed1")->property("roundedEnd").toBool());
    QCOMPARE(stage.grab().pixelColor(Stage::box(stage.item("speed1")).topRight()), stageColour);
}

// Colour changes take 200 ms: right after a change the old colour is still
// there, a little later only the new one.
void TestActionBar::itemColourChangesAnimate() {
    const AppPalette colours;
    Stage stage;
    QVERIFY(stage.show(singleItem, colours));
    QQuickItem *item = stage.item("item");
    const QPoint corner = Stage::box(item).topLeft();
    QCOMPARE(stage.grab().pixelColor(corner), colours.surfaceVariant());
    item->setProperty("itemState", 0);
    // grabWindow is called directly, without grab's wait, to catch a frame before the 200 ms
    // animation ends.
    const QColor during = stage.window()->grabWindow().pixelColor(corner);
    QVERIFY2(during != colours.primary(), qPrintable(during.name()));
    QCOMPARE(stage.grab().pixelColor(corner), colours.primary());
}

void TestActionBar::barSkipsHiddenItems() {
    Stage stage;
    QVERIFY(stage.show(barOf(3)));
    QQuickItem *bar = stage.item("bar");
    // A hidden item counts as gone, and the bar rearranges as for two items.
    stage.item("segment2")->setVisible(false);
    // The second item is now the last: round at its end, one divider.
    QTRY_COMPARE(dividersOf(bar).size(), 1);
    QVERIFY(stage.item("segment1")->property("roundedEnd").toBool());
    QVERIFY(!stage.item("segment1")->property("roundedStart").toBool());
    QVERIFY(stage.item("segment0")->property("roundedStart").toBool());
    const QRect second = Stage::box(stage.item("segment1"));
    QCOMPARE(stage.grab().pixelColor(second.topRight()), stageColour);
}

// Tapping the side already shown still emits changed with that side's value, as the last two rows
// show.
void TestActionBar::toggleButton_data() {
    QTest::addColumn<bool>("value");
    QTest::addColumn<QString>("tap");
    QTest::addColumn<bool>("reported");
    QTest::newRow("false, tap ON") << false << "toggleOn" << true;
    QTest::newRow("true, tap OFF") << true << "toggleOff" << false;
    QTest::newRow("true, tap ON again") << true << "toggleOn" << true;
    QTest::newRow("false, tap OFF again") << false << "toggleOff" << false;
}

void TestActionBar::toggleButton() {
    QFETCH(bool, value);
    QFETCH(QString, tap);
    QFETCH(bool, reported);

    const AppPalette colours;
    Stage stage;
    QVERIFY(stage.show(R"(
import QtQuick
import Fenwa
Item {
    width: 300
    height: 100
    ToggleButton { objectName: "toggle"; x: 20; y: 20 }
}
)",
                       colours));
    QQuickItem *toggle = stage.item("toggle");
    toggle->setProperty("value", value);
    QQuickItem *off = stage.item("toggleOff");
    QQuickItem *on = stage.item("toggleOn");
    QCOMPARE(off->property("text").toString(), QStringLiteral("OFF"));
    QCOMPARE(on->property("text").toString(), QStringLiteral("ON"));
    QVERIFY(off->x() < on->x());
    // ToggleButton's items use the same padding as the single item above: 10 vertical and 18
    // horizontal.
    QCOMPARE(off->property("topPadding").toReal(), 10.0);
    QCOMPARE(off->property("leftPadding").toReal(), 18.0);
    QCOMPARE(on->property("bottomPadding").toReal(), 10.0);
    QCOMPARE(on->property("rightPadding").toReal(), 18.0);

    // The shown side is active, the other inactive.
    const auto shownSide = [&](bool shown) {
        return (shown ? on : off)->property("itemState").toInt() == 0 &&
               (shown ? off : on)->property("itemState").toInt() == 1;
    };
    QVERIFY(shownSide(value));
    // Two pixels below the top of the shown side lie in its padding, which has the primary ground.
    QCOMPARE(stage.grab().pixelColor(Stage::centre(value ? on : off).x(),
                                     Stage::box(value ? on : off).top() + 2),
             colours.primary());

    QSignalSpy changes(toggle, SIGNAL(changed(bool)));
    // The new side shows before the owner hears of it.
    m_shownWhenReported.clear();
    m_toggle = toggle;
    // A string-based connect needs recordShown to be a slot. It is connected after the spy, so
    // both observe the same emission.
    QVERIFY(connect(toggle, SIGNAL(changed(bool)), this, SLOT(recordShown())));
    stage.click(stage.item(tap));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().first().toBool(), reported);
    // There was exactly one emission, and during it shownValue already equalled the reported
    // value.
    QCOMPARE(m_shownWhenReported, QList<bool>{reported});
    QVERIFY(shownSide(reported));
}

void TestActionBar::toggleButtonTakesTheOwnersValueAgain() {
    Stage stage;
    QVERIFY(stage.show(R"(
import QtQuick
import Fenwa
Item {
    id: owner
    width: 300
    height: 100
    property bool on: false
    property int redraws: 0
    ToggleButton {
        objectName: "toggle"
        x: 20
        y: 20
        // Read again at each redraw of the owner.
        value: owner.redraws >= 0 && owner.on
    }
}
)"));
    QQuickItem *toggle = stage.item("toggle");
    QCOMPARE(toggle->property("shownValue").toBool(), false);
    stage.click(stage.item("toggleOn"));
    QCOMPARE(toggle->property("shownValue").toBool(), true);
    // Redrawn with the same value: the owner's value shows again.
    stage.root()->setProperty("redraws", 1);
    QCOMPARE(toggle->property("shownValue").toBool(), false);
    stage.root()->setProperty("on", true);
    QCOMPARE(toggle->property("shownValue").toBool(), true);
    // With the owner's value now true, the ON side is the active one.
    QVERIFY(stage.item("toggleOn")->property("itemState").toInt() == 0);
}

void TestActionBar::prevNextBar() {
    const AppPalette colours;
    Stage stage;
    QVERIFY(stage.show(R"(
import QtQuick
import Fenwa
Item {
    width: 300
    height: 100
    PrevNextBar { objectName: "bar"; x: 20; y: 20 }
}
)",
                       colours));
    QQuickItem *bar = stage.item("bar");
    QQuickItem *previous = stage.item("previousItem");
    QQuickItem *next = stage.item("nextItem");
    QVERIFY(previous->x() < next->x());
    for (QQuickItem *item : {previous, next}) {
        QCOMPARE(item->property("itemState").toInt(), 1);
        // A 24 px glyph padded 16 left and right, 8 above and below.
        QCOMPARE(item->size(), QSizeF(56, 40));
    }
    QCOMPARE(previous->property("glyph").toString(), QString(QChar(59421)));
    QCOMPARE(next->property("glyph").toString(), QString(QChar(59422)));

    // Each tap emits only its own signal: one previous, then two next.
    QSignalSpy previousTaps(bar, SIGNAL(previous()));
    QSignalSpy nextTaps(bar, SIGNAL(next()));
    stage.click(previous);
    QCOMPARE(previousTaps.size(), 1);
    QCOMPARE(nextTaps.size(), 0);
    stage.click(next);
    stage.click(next);
    QCOMPARE(previousTaps.size(), 1);
    QCOMPARE(nextTaps.size(), 2);

    // Glyphs in colour 1 on colour 22.
    const QImage image = stage.grab();
    for (QQuickItem *item : {previous, next}) {
        // Two pixels below the top edge lies padding, which must show the inactive ground.
        QCOMPARE(image.pixelColor(Stage::box(item).center().x(), Stage::box(item).top() + 2),
                 colours.surfaceVariant());
        // Some pixels of exactly the primary colour must fall inside the icon's box. Antialiased
        // edges do not match exactly, so any count above zero passes.
        QVERIFY(Stage::count(image, Stage::box(stage.item("actionBarItemIcon")),
                             colours.primary()) > 0);
    }
}

// Every look of the bars, in a light and a dark palette, for a person to see.
void TestActionBar::screens_data() {
    QTest::addColumn<QString>("palette");
    QTest::newRow("BrelvoLight") << "BrelvoLight";
    QTest::newRow("TavorGold") << "TavorGold";
}

void TestActionBar::screens() {
    QFETCH(QString, palette);
    const AppPalette colours = paletteNamed(palette);
    Stage stage;
    // The stage window is 600 x 400, so this Rectangle covers it entirely.
    QVERIFY(stage.show(R"(
import QtQuick
import Fenwa
Rectangle {
    width: 600
    height: 400
    color: Theme.palette.surface
    Column {
        x: 20
        y: 20
        spacing: 16
        ActionBar {
            ActionBarItem { text: "ACTIVE"; itemState: ActionBarItem.Active; verticalPadding: 10; horizontalPadding: 18 }
            ActionBarItem { text: "INACTIVE"; itemState: ActionBarItem.Inactive; verticalPadding: 10; horizontalPadding: 18 }
            ActionBarItem { text: "DISABLED"; itemState: ActionBarItem.Disabled; verticalPadding: 10; horizontalPadding: 18 }
            ActionBarItem { text: "GREYED"; greyed: true; verticalPadding: 10; horizontalPadding: 18 }
            ActionBarItem { text: "RED"; foregroundColor: Theme.palette.red; verticalPadding: 10; horizontalPadding: 18 }
        }
        ActionBar {
            ActionBarItem { glyph: String.fromCodePoint(59460); verticalPadding: 8; horizontalPadding: 16 }
            ActionBarItem { glyph: String.fromCodePoint(59454); itemState: ActionBarItem.Active; verticalPadding: 16; horizontalPadding: 16 }
            ActionBarItem { verticalPadding: 8; horizontalPadding: 16 }
            ActionBarItem { glyph: String.fromCodePoint(59457); itemState: ActionBarItem.Disabled; verticalPadding: 8; horizontalPadding: 16 }
        }
        ActionBar {
            ActionBarItem { text: "ONE ITEM"; itemState: ActionBarItem.Active; verticalPadding: 10; horizontalPadding: 18 }
        }
        ToggleButton { value: true }
        ToggleButton { value: false }
        PrevNextBar {}
        ActionBar { width: 400; ActionBarItem { text: "CENTRED IN 400 PX"; verticalPadding: 10; horizontalPadding: 18 } }
    }
}
)",
                       colours));
    const QImage image = stage.grab();
    // The picture is saved only when FENWA_SCREENS_DIR is set.
    Stage::keep(image, QStringLiteral("controls-bars-") + palette);
    // The far corner holds no control, so it shows the Rectangle's surface colour. This confirms
    // that the chosen palette reached the QML.
    QCOMPARE(image.pixelColor(590, 390), colours.surface());
}

QTEST_MAIN(TestActionBar)
#include "tst_action_bar.moc"
