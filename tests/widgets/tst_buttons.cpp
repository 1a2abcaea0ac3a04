// The shared buttons as the user sees them: RoundButton, ActionButton,
// PowerBar, TextIconButton, LoadingButton and ToggleIconButton: their sizes,
// colours from the palette, glyphs, and what a tap reports.

#include "control_window.h"

#include <QSignalSpy>

using namespace controls;

namespace {

// Wraps one QML control declaration in a 400 by 200 Item that imports QtQuick and the controls
// module, so a test writes only the control itself; the argument is spliced between the two
// raw-string halves, so it must be one complete QML object declaration.
QByteArray oneControl(const QByteArray &control) {
    return R"(
import QtQuick
import Fenwa
Item {
    width: 400
    height: 200
    )" + control +
           R"(
}
)";
}

// The colour at the middle of the top edge's inside, away from glyphs.
QColor groundOf(const QImage &image, const QQuickItem *item) {
    // For a 44 px button placed at y 20 the sample row is 23, inside the top of the circle and
    // above the 24 px glyph square that glyphArea takes around the centre.
    const QRect box = Stage::box(item);
    return image.pixelColor(box.center().x(), box.top() + 3);
}

// The 24 px square in the middle of a round button, where its glyph is.
QRect glyphArea(const QQuickItem *button) {
    // The square's top-left corner is 12 px up and 12 px left of Stage::centre, so it covers the
    // 24 px pixel size that roundButton requires of the glyph font.
    return QRect(Stage::centre(button) - QPoint(12, 12), QSize(24, 24));
}

} // namespace

// QTest runs each private slot as a test function; a slot with a _data partner runs once for each
// row the partner adds and reads that row's columns through QFETCH.
class TestButtons : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundButton_data();
    void roundButton();
    void roundButtonIsRoundAndLifted();
    void actionButton_data();
    void actionButton();
    void powerBar_data();
    void powerBar();
    void textIconButton_data();
    void textIconButton();
    void loadingButton_data();
    void loadingButton();
    void toggleIconButton();
    void toggleIconButtonKeepsItsOwnFlag();
    void screens_data();
    void screens();
};

// Adds eight rows, the same four states for each of two palettes, named "<palette>, <state>";
// background and icon hold indices that AppPalette::colour turns into the expected colours.
void TestButtons::roundButton_data() {
    QTest::addColumn<QString>("palette");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("icon");
    for (const char *palette : {"BrelvoLight", "TavorGold"}) {
        // addRow returns the row's QTestData after the palette column, and the pointer lets each
        // statement below stream the remaining four columns onto that same row.
        const auto row = [palette](const char *name) {
            return &(QTest::addRow("%s, %s", palette, name) << QString::fromLatin1(palette));
        };
        *row("active") << true << true << 1 << 3;
        *row("active, not enabled") << true << false << 1 << 3;
        *row("inactive") << false << true << 22 << 1;
        *row("inactive, not enabled") << false << false << 22 << 30;
    }
}

void TestButtons::roundButton() {
    QFETCH(QString, palette);
    QFETCH(bool, active);
    QFETCH(bool, usable);
    QFETCH(int, background);
    QFETCH(int, icon);

    // The palette is chosen by name from the data row, so the same expectations are checked
    // against two colour sets.
    const AppPalette colours = paletteNamed(palette);
    Stage stage;
    QVERIFY(stage.show(oneControl(R"(RoundButton { objectName: "button"; x: 20; y: 20;
                                      glyph: String.fromCodePoint(59454) })"),
                       colours));
    QQuickItem *button = stage.item("button");
    // Both flags are set after the scene is shown, so the grab checks that the button reacts to
    // changes and not only to its initial values.
    button->setProperty("active", active);
    button->setProperty("usable", usable);
    // No width or height is given in the QML, so 44 by 44 is the button's own size.
    QCOMPARE(button->size(), QSizeF(44, 44));

    const QImage image = stage.grab();
    const QColor ground = colours.colour(background);
    QCOMPARE(groundOf(image, button), ground);
    QQuickItem *glyph = stage.item("roundButtonIcon");
    QCOMPARE(glyph->property("text").toString(), QString(QChar(59454)));
    QCOMPARE(glyph->property("font").value<QFont>().pixelSize(), 24);
    QCOMPARE(Stage::centre(glyph), Stage::centre(button));
    // The expected glyph colour is over() applied to the icon colour and the ground rather than
    // the raw icon colour, and the last argument is 6 instead of 2 only for the row whose icon
    // index is 30, the inactive and not enabled one.
    QVERIFY(Stage::inked(image, glyphArea(button), ground, over(colours.colour(icon), ground),
                         icon == 30 ? 6 : 2));

    // Enabled or not, a tap counts.
    QSignalSpy taps(button, SIGNAL(clicked()));
    // The spy is created before the click, and exactly one clicked() is expected even on the rows
    // where usable is false.
    stage.click(button);
    QCOMPARE(taps.size(), 1);
}

// Uses a white root Rectangle and the default palette, so any pixel near the button that is not
// white comes from the button or its shadow.
void TestButtons::roundButtonIsRoundAndLifted() {
    const AppPalette colours;
    Stage stage;
    QVERIFY(stage.show(R"(
import QtQuick
import Fenwa
Rectangle {
    width: 200
    height: 100
    color: "white"
    RoundButton { objectName: "button"; x: 20; y: 20 }
}
)",
                       colours));
    const QImage image = stage.grab();
    const QRect box = Stage::box(stage.item("button"));
    // The corner of the square stays white; below the circle a shadow.
    QCOMPARE(image.pixelColor(box.topLeft()), QColor(Qt::white));
    // Two rows above the bottom edge, on the centre line, is still inside the circle and must show
    // surfaceVariant, the same ground powerBar expects of an unlit button.
    QCOMPARE(image.pixelColor(box.center().x(), box.bottom() - 2), colours.surfaceVariant());
    const QColor underneath = image.pixelColor(box.center().x(), box.bottom() + 1);
    // One row below the box must be darker than lightness 250, which a plain white background
    // would not give; on failure the colour's name is printed.
    QVERIFY2(underneath.lightness() < 250, qPrintable(underneath.name()));
    // Nothing above it.
    QCOMPARE(image.pixelColor(box.center().x(), box.top() - 2), QColor(Qt::white));
}

// Two rows only; palettes are looped inside actionButton instead of being a data column.
void TestButtons::actionButton_data() {
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("icon");
    QTest::newRow("active") << true << 1 << 3;
    QTest::newRow("inactive") << false << 22 << 1;
}

void TestButtons::actionButton() {
    QFETCH(bool, active);
    QFETCH(int, background);
    QFETCH(int, icon);
    // Each palette gets a fresh Stage and scene, so nothing drawn for the first palette carries
    // into the second.
    for (const char *palette : {"BrelvoLight", "TavorGold"}) {
        const AppPalette colours = paletteNamed(palette);
        Stage stage;
        QVERIFY(stage.show(R"(
import QtQuick
import Fenwa
Rectangle {
    width: 200
    height: 100
    color: "white"
    ActionButton { objectName: "button"; x: 20; y: 20; glyph: String.fromCodePoint(59454) }
}
)",
                           colours));
        QQuickItem *button = stage.item("button");
        button->setProperty("active", active);
        QCOMPARE(button->size(), QSizeF(44, 44));
        const QImage image = stage.grab();
        const QRect box = Stage::box(button);
        QCOMPARE(groundOf(image, button), colours.colour(background));
        // Unlike roundButton, the ink is compared with the raw icon colour and no over() step.
        QVERIFY(Stage::inked(image, glyphArea(button), colours.colour(background),
                             colours.colour(icon), 2));
        // Round, and flat: no shadow below.
        QCOMPARE(image.pixelColor(box.topLeft()), QColor(Qt::white));
        // The same spot is darker than white for a RoundButton, so this check is what tells the
        // two controls apart.
        QCOMPARE(image.pixelColor(box.center().x(), box.bottom() + 1), QColor(Qt::white));

        QSignalSpy taps(button, SIGNAL(clicked()));
        stage.click(button);
        QCOMPARE(taps.size(), 1);
    }
}

// Each row names one child button by objectName and the bar signal that tapping it must emit.
void TestButtons::powerBar_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("signal");
    QTest::newRow("minus") << "minusButton"
                           << "minus";
    QTest::newRow("power") << "powerButton"
                           << "power";
    QTest::newRow("plus") << "plusButton"
                          << "plus";
}

void TestButtons::powerBar() {
    QFETCH(QString, button);
    QFETCH(QString, signal);

    const AppPalette colours;
    Stage stage;
    // The bar is 300 px wide at x 0, so its left edge is 0 and its right edge is at 300.
    QVERIFY(
        stage.show(oneControl(R"(PowerBar { objectName: "bar"; width: 300; y: 20 })"), colours));
    QQuickItem *bar = stage.item("bar");
    QQuickItem *minus = stage.item("minusButton");
    QQuickItem *power = stage.item("powerButton");
    QQuickItem *plus = stage.item("plusButton");

    // Minus, power, plus; 12 px apart; centred in the bar's width.
    QCOMPARE(minus->property("glyph").toString(), QString(QChar(59460)));
    QCOMPARE(power->property("glyph").toString(), QString(QChar(59454)));
    QCOMPARE(plus->property("glyph").toString(), QString(QChar(59457)));
    // QRect::right() is the last column inside the box, so right() + 1 is the first column after
    // it and adding 12 gives a 12 px gap.
    QCOMPARE(Stage::box(power).left(), Stage::box(minus).right() + 1 + 12);
    QCOMPARE(Stage::box(plus).left(), Stage::box(power).right() + 1 + 12);
    // Centring means the space left of minus equals the space right of plus; with 44 px buttons
    // the row spans 3 × 44 + 2 × 12 = 156 px, minus starts at 72 and plus ends at 228, and 72 +
    // 228 = 300.
    QCOMPARE(Stage::box(minus).left() + Stage::box(plus).right() + 1, 300);

    // Only the power button lights up, and only while on.
    for (const bool on : {false, true, false}) {
        bar->setProperty("on", on);
        const QImage image = stage.grab();
        QCOMPARE(groundOf(image, power), on ? colours.primary() : colours.surfaceVariant());
        QCOMPARE(groundOf(image, minus), colours.surfaceVariant());
        QCOMPARE(groundOf(image, plus), colours.surfaceVariant());
    }

    QSignalSpy minusTaps(bar, SIGNAL(minus()));
    QSignalSpy powerTaps(bar, SIGNAL(power()));
    QSignalSpy plusTaps(bar, SIGNAL(plus()));
    // The child button is tapped but all three spies watch the bar, so the bar must turn each
    // child's tap into its own signal, and only the matching one may fire.
    stage.click(stage.item(button));
    QCOMPARE(minusTaps.size(), signal == u"minus" ? 1 : 0);
    QCOMPARE(powerTaps.size(), signal == u"power" ? 1 : 0);
    QCOMPARE(plusTaps.size(), signal == u"plus" ? 1 : 0);
}

void TestButtons::textIconButton_data() {
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("foreground");
    QTest::newRow("active") << true << 1 << 3;
    QTest::newRow("inactive") << false << 22 << 1;
}

void TestButtons::textIconButton() {
    QFETCH(bool, active);
    QFETCH(int, background);
    QFETCH(int, foreground);

    const AppPalette colours;
    Stage stage;
    // The text holds markup tags, which the checks below expect to be shown literally.
    QVERIFY(stage.show(R"(
import QtQuick
import Fenwa
Rectangle {
    width: 400
    height: 100
    color: "white"
    TextIconButton {
        objectName: "button"
        x: 20
        y: 20
        glyph: String.fromCodePoint(59447)
        text: "<b>AUTO</b>"
    }
}
)",
                       colours));
    QQuickItem *button = stage.item("button");
    button->setProperty("active", active);
    QQuickItem *icon = stage.item("textIconButtonIcon");
    QQuickItem *text = stage.item("textIconButtonText");

    // A 44 px pill: 24 px padding, the icon, 8 px, the text.
    QCOMPARE(button->height(), 44.0);
    // QRect::right() is inclusive, so 24 here and in the right-side check both mean 24 columns of
    // padding, while the icon-to-text gap adds 1 to get 8.
    QCOMPARE(Stage::box(icon).left() - Stage::box(button).left(), 24);
    QCOMPARE(Stage::box(text).left(), Stage::box(icon).right() + 1 + 8);
    QCOMPARE(Stage::box(button).right() - Stage::box(text).right(), 24);
    QCOMPARE(Stage::box(icon).center().y(), Stage::box(button).center().y());
    // With plain text format the tags are not rendered as bold, and the font weight stays Normal.
    QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
    QCOMPARE(text->property("text").toString(), QStringLiteral("<b>AUTO</b>"));
    const QFont font = text->property("font").value<QFont>();
    QCOMPARE(font.pixelSize(), 16);
    QCOMPARE(font.weight(), QFont::Normal);

    const QImage image = stage.grab();
    const QRect box = Stage::box(button);
    QCOMPARE(image.pixelColor(box.topLeft()), QColor(Qt::white));
    // Twenty-two px in from the left edge, at mid height, lies inside the 24 px padding, so the
    // fill colour is read clear of both the icon and the text.
    QCOMPARE(image.pixelColor(box.left() + 22, box.center().y()), colours.colour(background));
    for (QQuickItem *ink : {icon, text})
        QVERIFY(Stage::inked(image, Stage::box(ink), colours.colour(background),
                             colours.colour(foreground), 2));

    QSignalSpy taps(button, SIGNAL(clicked()));
    stage.click(button);
    QCOMPARE(taps.size(), 1);
}

void TestButtons::loadingButton_data() {
    QTest::addColumn<bool>("loading");
    QTest::newRow("idle") << false;
    QTest::newRow("loading") << true;
}

void TestButtons::loadingButton() {
    QFETCH(bool, loading);
    const AppPalette colours;
    Stage stage;
    QVERIFY(stage.show(R"(
import QtQuick
import Fenwa
Rectangle {
    width: 400
    height: 100
    color: "white"
    LoadingButton { objectName: "button"; x: 20; y: 20; width: 300; text: "SIGN IN" }
}
)",
                       colours));
    QQuickItem *button = stage.item("button");
    // loading is set after the scene is shown, so the swap between text and spinner is checked as
    // a live change.
    button->setProperty("loading", loading);
    QQuickItem *text = stage.item("loadingButtonText");
    QQuickItem *spinner = stage.item("loadingButtonIndicator");
    QCOMPARE(button->height(), 48.0);
    QCOMPARE(text->isVisible(), !loading);
    QCOMPARE(spinner->isVisible(), loading);
    QCOMPARE(spinner->scale(), 0.7);
    QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
    const QFont font = text->property("font").value<QFont>();
    QCOMPARE(font.weight(), QFont::DemiBold);
    // Only the visible child is required to share the button's centre.
    QCOMPARE(Stage::centre(loading ? spinner : text), Stage::centre(button));

    const QImage image = stage.grab();
    const QRect box = Stage::box(button);
    // Colour 1 with corners of radius 14: the corner pixel stays white, a
    // pixel 14 px in is filled.
    QCOMPARE(image.pixelColor(box.topLeft()), QColor(Qt::white));
    // One row below the top edge and 14 px in from the left is where a radius-14 corner has met
    // the straight top edge, so it must already be filled.
    QCOMPARE(image.pixelColor(box.left() + 14, box.top() + 1), colours.primary());
    QCOMPARE(image.pixelColor(box.left() + 2, box.center().y()), colours.primary());
    // Text or spinner in colour 3.
    QVERIFY(Stage::inked(image, Stage::box(loading ? spinner : text), colours.primary(),
                         colours.onPrimary(), 2));

    // A press counts while loading too.
    QSignalSpy presses(button, SIGNAL(clicked()));
    stage.click(button);
    QCOMPARE(presses.size(), 1);
}

// isEnabled here is the button's toggle flag: initialValue true shows trueGlyph, and each tap
// flips the glyph and emits changed() carrying the new value.
void TestButtons::toggleIconButton() {
    const AppPalette colours;
    Stage stage;
    QVERIFY(stage.show(oneControl(R"(ToggleIconButton {
        objectName: "button"
        x: 20
        y: 20
        initialValue: true
        trueGlyph: String.fromCodePoint(59494)
        falseGlyph: String.fromCodePoint(59495)
    })"),
                       colours));
    QQuickItem *button = stage.item("button");
    QQuickItem *icon = stage.item("toggleIconButtonIcon");
    QCOMPARE(icon->property("text").toString(), QString(QChar(59494)));
    QCOMPARE(button->property("isEnabled").toBool(), true);

    QSignalSpy changes(button, SIGNAL(changed(bool)));
    stage.click(button);
    QCOMPARE(icon->property("text").toString(), QString(QChar(59495)));
    stage.click(button);
    QCOMPARE(icon->property("text").toString(), QString(QChar(59494)));
    QCOMPARE(changes.size(), 2);
    // The first tap goes from true to false and the second back to true, so the arguments arrive
    // as false then true.
    QCOMPARE(changes.at(0).first().toBool(), false);
    QCOMPARE(changes.at(1).first().toBool(), true);
    const QImage image = stage.grab();
    // The ink is measured against stageColour rather than a palette fill, using the glyph left
    // after the two taps.
    QVERIFY(Stage::inked(image, Stage::box(icon), stageColour, colours.onSurfaceVariant(), 2));
}

// initialValue is bound to a property of the parent item, and the test changes that property after
// creation.
void TestButtons::toggleIconButtonKeepsItsOwnFlag() {
    Stage stage;
    QVERIFY(stage.show(R"(
import QtQuick
import Fenwa
Item {
    id: owner
    width: 200
    height: 100
    property bool first: false
    ToggleIconButton {
        objectName: "button"
        initialValue: owner.first
        trueGlyph: String.fromCodePoint(59494)
        falseGlyph: String.fromCodePoint(59495)
    }
}
)"));
    QQuickItem *button = stage.item("button");
    QCOMPARE(button->property("isEnabled").toBool(), false);
    QCOMPARE(stage.item("toggleIconButtonIcon")->property("text").toString(),
             QString(QChar(59495)));
    // The owner's later value is not followed.
    stage.root()->setProperty("first", true);
    QCOMPARE(button->property("isEnabled").toBool(), false);
    stage.click(button);
    QCOMPARE(button->property("isEnabled").toBool(), true);
    stage.root()->setProperty("first", false);
    QCOMPARE(button->property("isEnabled").toBool(), true);
}

// One row per palette, each named after the palette it loads.
void TestButtons::screens_data() {
    QTest::addColumn<QString>("palette");
    QTest::newRow("BrelvoLight") << "BrelvoLight";
    QTest::newRow("TavorGold") << "TavorGold";
}

// Renders every control in several states on one surface-coloured screen, covering both PowerBar
// states and idle and loading LoadingButtons.
void TestButtons::screens() {
    QFETCH(QString, palette);
    const AppPalette colours = paletteNamed(palette);
    Stage stage;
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
        Row {
            spacing: 16
            RoundButton { glyph: String.fromCodePoint(59454); active: true }
            RoundButton { glyph: String.fromCodePoint(59454) }
            RoundButton { glyph: String.fromCodePoint(59454); usable: false }
            ActionButton { glyph: String.fromCodePoint(59457); active: true }
            ActionButton { glyph: String.fromCodePoint(59457) }
            ToggleIconButton { trueGlyph: String.fromCodePoint(59494); falseGlyph: String.fromCodePoint(59495) }
            ToggleIconButton { initialValue: false; trueGlyph: String.fromCodePoint(59494); falseGlyph: String.fromCodePoint(59495) }
        }
        PowerBar { width: 560; on: true }
        PowerBar { width: 560 }
        Row {
            spacing: 16
            TextIconButton { glyph: String.fromCodePoint(59447); text: "AUTO"; active: true }
            TextIconButton { glyph: String.fromCodePoint(59447); text: "AUTO" }
        }
        LoadingButton { width: 300; text: "SIGN IN" }
        LoadingButton { width: 300; text: "SIGN IN"; loading: true }
    }
}
)",
                       colours));
    const QImage image = stage.grab();
    // The grab is kept under a name ending in the palette name, so the two rows produce separate
    // images.
    Stage::keep(image, QStringLiteral("controls-buttons-") + palette);
    // The pixel at (590, 390) is outside the column of controls and must show the palette's
    // surface colour, which confirms that Theme.palette.surface followed the palette passed to
    // show.
    QCOMPARE(image.pixelColor(590, 390), colours.surface());
}

QTEST_MAIN(TestButtons)
#include "tst_buttons.moc"
