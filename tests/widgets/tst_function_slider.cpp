// FunctionSlider as the user sees it: the percentage above the slider, the
// drag that moves only the shown value, the exact value reported on release,
// the owner's value taken again at every redraw, and the track's colours.

#include "control_window.h"

#include <QSignalSpy>

using namespace controls;

namespace {

// 432 px wide: with the slider's 6 px padding and 20 px handle the track runs
// 400 px, 4 px per percent, from x = 16 to x = 416 of the slider.
constexpr char ownedSlider[] = R"(
import QtQuick
import Fenwa
Rectangle {
    id: owner
    width: 500
    height: 200
    color: Theme.palette.surface
    property int level: 37
    property int redraws: 0
    property string glyph
    FunctionSlider {
        objectName: "slider"
        x: 20
        y: 20
        width: 432
        glyph: owner.glyph
        // Read again at each redraw of the owner.
        value: owner.redraws >= 0 ? owner.level : 0
    }
}
)";

// The slider's x of 20 plus its 6 px padding and half of the 20 px handle puts the track's start
// at scene x 36. Value 37 then puts the handle at 36 + 148 = 184.
constexpr int trackStart = 20 + 16;
// 400 px of track over 0 to 100.
constexpr qreal pixelsPerPercent = 4;

} // namespace

// init builds a fresh stage before every test and every data row, and cleanup destroys it. Each
// row therefore starts at level 37, with 0 redraws and no glyph.
class TestFunctionSlider : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void showsTheOwnersValue_data();
    void showsTheOwnersValue();
    void dragShowsRoundedAndReportsExact_data();
    void dragShowsRoundedAndReportsExact();
    void ownerRedrawDuringADragWins();
    void trackColours_data();
    void trackColours();
    void iconBeforeTheSlider();

private:
    // Items are looked up by object name on each call, so they always come from the current row's
    // stage.
    QQuickItem *slider() const { return m_stage->item("slider"); }
    QString shownText() const {
        return m_stage->item("functionSliderText")->property("text").toString();
    }
    // Presses and moves use the slider's vertical centre, so they stay on the track.
    int trackY() const { return Stage::centre(m_stage->item("functionSliderSlider")).y(); }
    void press(int x) {
        QTest::mousePress(m_stage->window(), Qt::LeftButton, {}, QPoint(x, trackY()));
    }
    // Past the drag threshold, then to `x`.
    void moveTo(int from, int x) {
        // The first point is 4 px from the start, then the cursor moves in 8 px steps while still
        // short of x, and finally onto x itself. For example, 184 to 434 passes 188, 196, … 428
        // and ends at 434.
        const int step = x >= from ? 1 : -1;
        for (int at = from + step * 4; step * (x - at) > 0; at += step * 8)
            QTest::mouseMove(m_stage->window(), QPoint(at, trackY()), 5);
        QTest::mouseMove(m_stage->window(), QPoint(x, trackY()), 5);
    }
    void release(int x) {
        QTest::mouseRelease(m_stage->window(), Qt::LeftButton, {}, QPoint(x, trackY()), 5);
    }

    std::unique_ptr<Stage> m_stage;
};

// A failed load fails the row here, before any test code runs on a missing item.
void TestFunctionSlider::init() {
    m_stage = std::make_unique<Stage>();
    QVERIFY(m_stage->show(ownedSlider));
}

void TestFunctionSlider::cleanup() {
    m_stage.reset();
}

void TestFunctionSlider::showsTheOwnersValue_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::newRow("37") << 37 << "37%";
    QTest::newRow("0") << 0 << "0%";
    QTest::newRow("100") << 100 << "100%";
}

void TestFunctionSlider::showsTheOwnersValue() {
    QFETCH(int, level);
    QFETCH(QString, text);
    // Every row first sees 37, the value set in the QML.
    QCOMPARE(shownText(), QStringLiteral("37%"));
    // The owner's level reaches the slider through its value binding, and is read back with no
    // wait.
    m_stage->root()->setProperty("level", level);
    QCOMPARE(shownText(), text);
    QCOMPARE(slider()->property("localValue").toReal(), qreal(level));
    QQuickItem *label = m_stage->item("functionSliderText");
    QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));
    const QFont font = label->property("font").value<QFont>();
    QCOMPARE(font.pixelSize(), 14);
    QCOMPARE(font.weight(), QFont::Bold);
    // Above the slider, centred over it.
    QQuickItem *bar = m_stage->item("functionSliderSlider");
    QVERIFY(Stage::box(label).bottom() < Stage::box(bar).top());
    QVERIFY(qAbs(Stage::centre(label).x() - Stage::centre(bar).x()) <= 1);
}

void TestFunctionSlider::dragShowsRoundedAndReportsExact_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<qreal>("value");
    QTest::addColumn<QString>("text");
    // Offsets from the track's start, 4 px per percent; halves round away
    // from zero.
    QTest::newRow("62.5") << 250 << 62.5 << "63%";
    QTest::newRow("62.25") << 249 << 62.25 << "62%";
    QTest::newRow("2.5") << 10 << 2.5 << "3%";
    QTest::newRow("0.5") << 2 << 0.5 << "1%";
    QTest::newRow("0.25") << 1 << 0.25 << "0%";
    QTest::newRow("start") << 0 << 0.0 << "0%";
    // Offsets before the start or past the end clamp to 0 or 100.
    QTest::newRow("before the start") << -12 << 0.0 << "0%";
    QTest::newRow("end") << 400 << 100.0 << "100%";
    QTest::newRow("past the end") << 430 << 100.0 << "100%";
}

void TestFunctionSlider::dragShowsRoundedAndReportsExact() {
    QFETCH(int, offset);
    QFETCH(qreal, value);
    QFETCH(QString, text);

    QSignalSpy releases(slider(), SIGNAL(released(double)));
    // The press lands on the handle at value 37, which is x 184.
    const int handle = trackStart + int(37 * pixelsPerPercent);
    const int target = trackStart + offset;
    press(handle);
    moveTo(handle, target);
    // During the drag, localValue keeps the exact value while the label shows it rounded.
    QCOMPARE(slider()->property("localValue").toReal(), value);
    QCOMPARE(shownText(), text);
    // released is not emitted until the finger lifts.
    QCOMPARE(releases.size(), 0);
    release(target);
    QCOMPARE(releases.size(), 1);
    QCOMPARE(releases.first().first().toReal(), value);
    // The owner has not answered: the dragged value stays.
    QCOMPARE(shownText(), text);
}

void TestFunctionSlider::ownerRedrawDuringADragWins() {
    QSignalSpy releases(slider(), SIGNAL(released(double)));
    const int handle = trackStart + int(37 * pixelsPerPercent);
    press(handle);
    moveTo(handle, trackStart + 250);
    QCOMPARE(shownText(), QStringLiteral("63%"));
    // Redrawn with the same 37: the slider jumps back.
    m_stage->root()->setProperty("redraws", 1);
    QCOMPARE(slider()->property("localValue").toReal(), 37.0);
    QCOMPARE(shownText(), QStringLiteral("37%"));
    // Redrawn with a new value.
    m_stage->root()->setProperty("level", 50);
    QCOMPARE(shownText(), QStringLiteral("50%"));
    // The finger goes on from where it is.
    moveTo(trackStart + 250, trackStart + 300);
    QCOMPARE(shownText(), QStringLiteral("75%"));
    release(trackStart + 300);
    QCOMPARE(releases.size(), 1);
    // The value reported on release is the dragged one, and it is reported once.
    QCOMPARE(releases.first().first().toReal(), 75.0);
}

void TestFunctionSlider::trackColours_data() {
    QTest::addColumn<QString>("palette");
    QTest::newRow("BrelvoLight") << "BrelvoLight";
    QTest::newRow("TavorGold") << "TavorGold";
}

void TestFunctionSlider::trackColours() {
    QFETCH(QString, palette);
    // The named palette is applied to the stage before the image is grabbed.
    const AppPalette colours = paletteNamed(palette);
    m_stage->setPalette(colours);
    const QImage image = m_stage->grab();
    Stage::keep(image, QStringLiteral("controls-slider-") + palette);
    const int handle = trackStart + int(37 * pixelsPerPercent);
    // Active (colour 1) up to the handle, inactive (colour 22) after it.
    for (const int x : {trackStart + 2, handle - 20})
        QCOMPARE(image.pixelColor(x, trackY()), colours.primary());
    // These are 20 px past the handle and 2 px before the track's end at 436.
    for (const int x : {handle + 20, trackStart + 398})
        QCOMPARE(image.pixelColor(x, trackY()), colours.surfaceVariant());
    // The handle.
    QCOMPARE(image.pixelColor(handle, trackY()), colours.primary());
    // The percentage label must show onSurface ink on the surface colour.
    QVERIFY(Stage::inked(image, Stage::box(m_stage->item("functionSliderText")), colours.surface(),
                         colours.onSurface(), 2));
}

void TestFunctionSlider::iconBeforeTheSlider() {
    QQuickItem *icon = m_stage->item("functionSliderIcon");
    QQuickItem *bar = m_stage->item("functionSliderSlider");
    // No icon: nothing before the slider.
    QVERIFY(!icon->isVisible());
    // With no icon, the bar keeps the full 432 px from x 20.
    QCOMPARE(Stage::box(bar).left(), 20);
    QCOMPARE(Stage::box(bar).width(), 432);

    // Any one-character glyph makes the icon visible.
    m_stage->root()->setProperty("glyph", QString(QChar(59454)));
    QVERIFY(icon->isVisible());
    // Laid out again at the next frame.
    QTRY_VERIFY(Stage::box(bar).left() > Stage::box(icon).right());
    QCOMPARE(Stage::box(icon).size(), QSize(20, 20));
    QCOMPARE(icon->property("font").value<QFont>().pixelSize(), 20);
    QCOMPARE(Stage::box(icon).left(), 20);
    // With the icon shown, the bar's right edge stays at 451, so the icon takes its room from the
    // bar's width.
    QCOMPARE(Stage::box(bar).right(), 20 + 432 - 1);
    QCOMPARE(Stage::centre(icon).y(), Stage::centre(bar).y());

    const QImage image = m_stage->grab();
    Stage::keep(image, QStringLiteral("controls-slider-icon"));
    // The stage keeps its default palette in this test, so a default AppPalette gives the expected
    // colours.
    QVERIFY(
        Stage::inked(image, Stage::box(icon), AppPalette().surface(), AppPalette().onSurface(), 2));
}

QTEST_MAIN(TestFunctionSlider)
#include "tst_function_slider.moc"
