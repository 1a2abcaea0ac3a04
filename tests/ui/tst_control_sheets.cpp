// The climate, colour, white, audio, ventilation and camera sheets on
// screen, on the real core and a fake central unit, opened by a tap on the
// card through the sheet presenter: what they draw for a report (the
// circular slider's handle and centre texts, glyph colours, the upright
// brightness slider, the audio bar's first scroll, the camera's pictures)
// and what every gesture sends, as the exact bytes the unit receives.

#include "ui/app_stage.h"

#include "function_bloc_adaptor.h"
#include "sliders/circular_slider.h"

#include "support/fake_camera.h"
#include "support/fake_central_unit.h"
#include "support/log_capture.h"
#include "widgets/control_window.h"

#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <cmath>

using controls::Stage;
using functiontest::commandsReceived;
using functiontest::makeFunction;

namespace {

const QString ControlSheetsUnitHost = QStringLiteral("127.0.0.144");
const QString ControlSheetsCameraHost = QStringLiteral("127.0.0.145");
const QString CameraUser = QStringLiteral("cam-user");
const QString CameraPassword = QStringLiteral("pw-S3cret");

// The fake unit's own functions (see vexo_installation.py): a thermostat at
// 22.0 °C, heating, day preset, fan AUTO; a colour strip at 244, 67, 54; a
// desk lamp at 4000 K of 2700 to 6500 K, 80 %; a zone playing its third
// input at volume 30; a ventilation unit at level 2.
VexoFunction thermostat() {
    VexoFunction function = makeFunction(QStringLiteral("Living room thermostat"),
                                         FunctionType::SENSOR, 1, FunctionCategory::THERMOSTAT);
    SensorConfig config;
    config.type = SensorType::TEMPERATURE;
    config.iscontrolled = true;
    config.speedcount = 3;
    function.sensorConfig = config;
    return function;
}

VexoFunction colourStrip() {
    return makeFunction(QStringLiteral("Colour strip"), FunctionType::RGB, 1);
}

VexoFunction deskLamp() {
    return makeFunction(QStringLiteral("Desk lamp"), FunctionType::TUNABLE_WHITE, 1);
}

VexoFunction kitchenAudio() {
    VexoFunction function = makeFunction(QStringLiteral("Kitchen audio"), FunctionType::AUDIO_ZONE,
                                         1, FunctionCategory::AUDIO);
    AudioZoneConfig zone;
    zone.inputs = {"Tuner", "CD", "Radio", "TV", "Phono", "Stream", "Aux", "Bluetooth"};
    zone.sources = {"1", "2", "3", "4", "5", "6", "7", "8"};
    zone.volumeSet = true;
    function.audioZoneConfig = zone;
    AudioSourceConfig radio;
    radio.number = 3;
    radio.presets[0] = QStringLiteral("Jazz FM");
    radio.presets[1] = QStringLiteral(" ");
    radio.presets[2] = QStringLiteral("News 24");
    function.audioSourceConfig = QList<AudioSourceConfig>{radio};
    return function;
}

VexoFunction ventilationUnit() {
    VexoFunction function = makeFunction(
        QStringLiteral("Ventilation"), FunctionType::FAN_VENTILATOR, 1, FunctionCategory::DEVICES);
    function.ventilatorConfig = VentilatorConfig{QStringLiteral("Ventilation"), 2};
    return function;
}

VexoFunction frontDoorCamera(const QString &url) {
    VexoFunction function = makeFunction(QStringLiteral("Front door"), FunctionType::CAMERA, 1,
                                         FunctionCategory::CAMERA);
    CameraConfig camera;
    camera.key = 1;
    camera.url = url;
    camera.name = QStringLiteral("Front door");
    camera.username = CameraUser;
    camera.password = CameraPassword;
    camera.videocodec = 0;
    function.cameraConfig = camera;
    return function;
}

// One card per function and the presenter over the window.
QByteArray pageFor(const QList<VexoFunction> &functions) {
    QByteArray qml = R"(
import QtQuick
import Fenwa

Item {
    id: root
    property alias presenter: presenter

    Rectangle {
        anchors.fill: parent
        color: Theme.palette.background
    }
)";
    for (const VexoFunction &function : functions) {
        const QByteArray id = QByteArray::number(function.id());
        qml +=
            "    FunctionBlocAdaptor { objectName: \"card" + id + "\"; functionId: " + id + " }\n";
    }
    qml += R"(
    SheetPresenter {
        id: presenter
        anchors.fill: parent
    }

    Connections {
        target: AppContext.sheets

        function onSheetRequested(card, view, request) {
            presenter.showFunctionSheet(card, view, request);
        }
        function onCloseAllRequested() {
            presenter.closeAll();
        }
    }
}
)";
    return qml;
}

// A change to the fake unit's state before the client connects, so that
// the first report carries it.
struct UnitState {
    int type = 0;
    QJsonObject fields;
};

QPointF onCircle(QPointF centre, double radius, double degrees) {
    const double radians = degrees * M_PI / 180.0;
    return centre + QPointF(radius * std::cos(radians), radius * std::sin(radians));
}

} // namespace

class TestControlSheets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void arcValues_data();
    void arcValues();
    void climateSliderShowsTheReport_data();
    void climateSliderShowsTheReport();
    void climateGlyphColours_data();
    void climateGlyphColours();
    void climateGestures();
    void rgbPicker();
    void tunableWhitePicker();
    void audioSheet();
    void audioCardWhenOff();
    void audioSheetClosesWhenDraggedDown_data();
    void audioSheetClosesWhenDraggedDown();
    void ventilationSheet();
    void cameraSheet();
    void cameraWithoutConfiguration();
    void sheetsInBothPalettes_data();
    void sheetsInBothPalettes();

private:
    bool show(const QList<VexoFunction> &functions, int reports,
              const QList<UnitState> &states = {}, const AppPalette &palette = AppPalette());
    QQuickItem *openSheet(const VexoFunction &function);
    QQuickItem *item(const QString &name) const;
    // The shown items under `from` whose names start with `prefix`, left to right.
    static QList<QQuickItem *> itemsIn(QQuickItem *from, const QString &prefix);
    QPointF centreOf(const QQuickItem *item) const;
    QPointF sceneOf(const QQuickItem *item, QPointF local) const;
    void click(const QQuickItem *item);
    void click(QPointF scenePoint);
    void drag(QPointF from, QPointF to, int steps = 8);
    QPointF arcPoint(const CircularSlider *slider, double value) const;
    QImage grab();
    int sheetCount() const;

    testsupport::FakeCentralUnit unit_;
    std::unique_ptr<uitest::AppStage> stage_;
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem *root_ = nullptr;
};

void TestControlSheets::initTestCase() {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QVERIFY2(unit_.start(ControlSheetsUnitHost), qPrintable(unit_.errorString()));
}

void TestControlSheets::cleanup() {
    if (root_)
        root_->setParentItem(nullptr);
    root_ = nullptr;
    if (stage_)
        stage_->stop();
    stage_.reset();
    window_.reset();
}

bool TestControlSheets::show(const QList<VexoFunction> &functions, int reports,
                             const QList<UnitState> &states, const AppPalette &palette) {
    if (!unit_.reset())
        return false;
    for (const UnitState &state : states) {
        if (!unit_.setState(1, state.type, 1, state.fields))
            return false;
    }
    stage_ = std::make_unique<uitest::AppStage>();
    if (!stage_->start(unit_, functions, reports))
        return false;
    stage_->context.setPalette(QVariant::fromValue(palette));
    QObject *object = stage_->load(pageFor(functions));
    if (!object) {
        qWarning().noquote() << stage_->error;
        return false;
    }
    root_ = qobject_cast<QQuickItem *>(object);
    window_ = std::make_unique<QQuickWindow>();
    window_->resize(1040, 786);
    root_->setSize({1040, 786});
    root_->setParentItem(window_->contentItem());
    window_->show();
    return QTest::qWaitForWindowExposed(window_.get());
}

// Taps the function's card and waits until its sheet stands still.
QQuickItem *TestControlSheets::openSheet(const VexoFunction &function) {
    auto *card =
        root_->findChild<FunctionBlocAdaptor *>(QStringLiteral("card%1").arg(function.id()));
    if (!card || !QTest::qWaitFor([&] { return card->isReady(); }, 3000))
        return nullptr;
    // Reports first, so that the sheet opens on them.
    if (function.vexoFunctionType != FunctionType::CAMERA &&
        !QTest::qWaitFor([&] { return card->state().hasReport(); }, 5000))
        return nullptr;
    card->cardTapped(nullptr);
    if (!QTest::qWaitFor([&] { return sheetCount() == 1; }, 3000))
        return nullptr;
    QQuickItem *sheet = item(QStringLiteral("bottomSheet"));
    if (!sheet || !QTest::qWaitFor([&] { return sheet->property("shown").toReal() == 1.0; }, 2000))
        return nullptr;
    QTest::qWait(50);
    unit_.clearFrames();
    return sheet->property("bodyItem").value<QQuickItem *>();
}

QQuickItem *TestControlSheets::item(const QString &name) const {
    std::function<QQuickItem *(QQuickItem *)> find = [&](QQuickItem *from) -> QQuickItem * {
        for (QQuickItem *child : from->childItems()) {
            if (child->objectName() == name && child->isVisible())
                return child;
            if (QQuickItem *found = find(child))
                return found;
        }
        return nullptr;
    };
    return root_ ? find(root_) : nullptr;
}

QList<QQuickItem *> TestControlSheets::itemsIn(QQuickItem *from, const QString &prefix) {
    QList<QQuickItem *> found;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        for (QQuickItem *child : item->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->objectName().startsWith(prefix))
                found.append(child);
            walk(child);
        }
    };
    if (from)
        walk(from);
    std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene({0, 0}).x() < b->mapToScene({0, 0}).x();
    });
    return found;
}

int TestControlSheets::sheetCount() const {
    return root_->property("presenter").value<QQuickItem *>()->property("count").toInt();
}

QPointF TestControlSheets::centreOf(const QQuickItem *item) const {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

QPointF TestControlSheets::sceneOf(const QQuickItem *item, QPointF local) const {
    return item->mapToScene(local);
}

void TestControlSheets::click(const QQuickItem *item) {
    QVERIFY(item);
    click(centreOf(item));
}

void TestControlSheets::click(QPointF scenePoint) {
    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, scenePoint.toPoint());
    QTest::qWait(20);
}

void TestControlSheets::drag(QPointF from, QPointF to, int steps) {
    QTest::mousePress(window_.get(), Qt::LeftButton, {}, from.toPoint());
    for (int i = 1; i <= steps; ++i) {
        const QPointF at = from + (to - from) * (double(i) / steps);
        QTest::mouseMove(window_.get(), at.toPoint());
        QTest::qWait(10);
    }
    QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, to.toPoint());
    QTest::qWait(20);
}

// Where `value` lies on the slider's arc, in the window.
QPointF TestControlSheets::arcPoint(const CircularSlider *slider, double value) const {
    const double angle = slider->startAngle() + (value - slider->from()) /
                                                    (slider->to() - slider->from()) *
                                                    slider->sweepAngle();
    return sceneOf(slider, onCircle(slider->centre(), slider->radius(), angle));
}

QImage TestControlSheets::grab() {
    QTest::qWait(260);
    return window_->grabWindow();
}

void TestControlSheets::arcValues_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("sweep");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("previous");
    QTest::addColumn<double>("value");
    // 5 to 30 from 150°, 240° clockwise: the gap is 30° to 150°.
    QTest::newRow("climate: start") << 150.0 << 240.0 << 150.0 << 20.0 << 5.0;
    QTest::newRow("climate: top") << 150.0 << 240.0 << 270.0 << 20.0 << 17.5;
    QTest::newRow("climate: end, past 360°") << 150.0 << 240.0 << 30.0 << 20.0 << 30.0;
    QTest::newRow("climate: in the gap, coming from the end")
        << 150.0 << 240.0 << 120.0 << 29.0 << 30.0;
    QTest::newRow("climate: in the gap, coming from the start")
        << 150.0 << 240.0 << 60.0 << 6.0 << 5.0;
    // A full ring has no gap.
    QTest::newRow("hue ring") << 0.0 << 360.0 << 120.0 << 0.0 << 120.0;
}

void TestControlSheets::arcValues() {
    QFETCH(double, start);
    QFETCH(double, sweep);
    QFETCH(double, angle);
    QFETCH(double, previous);
    QFETCH(double, value);
    const circulararc::Arc arc{sweep >= 360 ? 0.0 : 5.0, sweep >= 360 ? 360.0 : 30.0, start, sweep};
    QCOMPARE(arc.valueAt(angle, previous), value);
}

void TestControlSheets::climateSliderShowsTheReport_data() {
    QTest::addColumn<int>("target");    // 0.1 K
    QTest::addColumn<double>("handle"); // where the handle stands, °C
    QTest::addColumn<QString>("setPoint");
    QTest::newRow("inside the arc") << 2951 << 22.1 << QStringLiteral("22.0°C");
    QTest::newRow("beyond the arc") << 3062 << 30.0 << QStringLiteral("33.0°C");
    QTest::newRow("below the arc") << 2740 << 5.0 << QStringLiteral("1.0°C");
}

void TestControlSheets::climateSliderShowsTheReport() {
    QFETCH(int, target);
    QFETCH(double, handle);
    QFETCH(QString, setPoint);
    QVERIFY(show({thermostat()}, 1, {{20, {{"target", target}}}}));
    QVERIFY(openSheet(thermostat()));
    auto *slider = qobject_cast<CircularSlider *>(item(QStringLiteral("climateControlSlider")));
    QVERIFY(slider);
    QCOMPARE(slider->width(), 300.0);
    QTRY_COMPARE(item(QStringLiteral("climateControlSetPoint"))->property("text").toString(),
                 setPoint);
    QCOMPARE(item(QStringLiteral("climateControlMeasured"))->property("text").toString(),
             QStringLiteral("21.5°C"));
    // The handle's middle on the arc, 141 px from the slider's centre.
    const QPointF expected = arcPoint(slider, handle);
    const QPointF drawn = centreOf(item(QStringLiteral("climateControlHandle")));
    QVERIFY2(QLineF(expected, drawn).length() < 1.0,
             qPrintable(QStringLiteral("handle at %1,%2, not %3,%4")
                            .arg(drawn.x())
                            .arg(drawn.y())
                            .arg(expected.x())
                            .arg(expected.y())));
    // The progress arc runs from the start up to the handle.
    QCOMPARE(item(QStringLiteral("climateControlProgress"))->property("sweepAngle").toDouble(),
             (handle - 5.0) / 25.0 * 240.0);
}

void TestControlSheets::climateGlyphColours_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("modeColour");
    QTest::addColumn<bool>("fanGlyph");
    // Bit 3 alone: no speed set, the mode glyph is see-through.
    QTest::newRow("no speed") << 0x08 << 95 << 30 << false;
    // Heating at HIGH of the first field: both in the heating red.
    QTest::newRow("heating, high") << 0x0C << 95 << 32 << true;
    // Cooling at MEDIUM of the second field: both in blue.
    QTest::newRow("cooling, medium") << 0x20 << 96 << 35 << true;
    // Automatic: the primary colour.
    QTest::newRow("auto, low") << 0x10 << 94 << 1 << true;
}

void TestControlSheets::climateGlyphColours() {
    QFETCH(int, flags);
    QFETCH(int, mode);
    QFETCH(int, modeColour);
    QFETCH(bool, fanGlyph);
    const AppPalette palette = controls::paletteNamed(QStringLiteral("BrelvoLight"));
    QVERIFY(show({thermostat()}, 1, {{20, {{"flags", flags}, {"mode", mode}, {"speed", 97}}}},
                 palette));
    QVERIFY(openSheet(thermostat()));
    QTRY_VERIFY(item(QStringLiteral("climateControlModeGlyph")));
    const QImage image = grab();
    const QColor surface = palette.colour(20);
    QVERIFY(Stage::inked(image, Stage::box(item(QStringLiteral("climateControlModeGlyph"))),
                         surface, controls::over(palette.colour(modeColour), surface), 3));
    QCOMPARE(item(QStringLiteral("climateControlFanGlyph")) != nullptr, fanGlyph);
    // The fan speed in the mode's own colour.
    if (fanGlyph) {
        QVERIFY(Stage::inked(image, Stage::box(item(QStringLiteral("climateControlFanGlyph"))),
                             surface, palette.colour(modeColour), 3));
    }
}

void TestControlSheets::climateGestures() {
    QVERIFY(show({thermostat()}, 1));
    // Speed count 3 with a reported speed: the speed section is there.
    QVERIFY(openSheet(thermostat()));
    auto *slider = qobject_cast<CircularSlider *>(item(QStringLiteral("climateControlSlider")));
    QVERIFY(slider);
    QVERIFY(item(QStringLiteral("speedModeBar")));
    QVERIFY(unit_.configure({{"apply_commands", false}}));

    // The handle dragged round the arc to 25 °C: one request, when let go.
    drag(centreOf(item(QStringLiteral("climateControlHandle"))), arcPoint(slider, 25.0));
    QCOMPARE(commandsReceived(unit_, 1), QStringList{QStringLiteral("01 14 00 01 57 0b a4")});
    // A tap on the track is a drag that ends where it began: 10 °C is 2830.
    unit_.clearFrames();
    click(arcPoint(slider, 10.0));
    QCOMPARE(commandsReceived(unit_, 1), QStringList{QStringLiteral("01 14 00 01 57 0b 0e")});

    // Every other control, once each; MANUAL sends nothing, and the mode
    // itself steps on like the next arrow.
    unit_.clearFrames();
    const char *const controls[] = {
        "minusButton",       "powerButton",    "plusButton",    "sheetBarItem1",
        "sheetBarItem3",     "sheetBarItem2",  "sheetBarItem0", "sensorModePrevious",
        "sensorModeCurrent", "sensorModeNext",
    };
    for (const char *name : controls) {
        QQuickItem *control = item(QLatin1String(name));
        QVERIFY2(control, name);
        click(control);
    }
    // The speed bar's items: LOW, MEDIUM, HIGH, AUTO.
    const QList<QQuickItem *> speedItems =
        itemsIn(item(QStringLiteral("speedModeBar")), QStringLiteral("sheetBarItem"));
    QCOMPARE(speedItems.size(), 4);
    for (QQuickItem *speed : speedItems)
        click(speed);
    QCOMPARE(commandsReceived(unit_, 13),
             (QStringList{"01 14 00 01 16", "01 14 00 01 68", "01 14 00 01 15", "01 14 00 01 1a",
                          "01 14 00 01 19", "01 14 00 01 5d", "01 14 00 01 34", "01 14 00 01 1e",
                          "01 14 00 01 1e", "01 14 00 01 61", "01 14 00 01 62", "01 14 00 01 63",
                          "01 14 00 01 59"}));

    // The header's icon opens nothing more and sends nothing from a sheet.
    unit_.clearFrames();
    click(item(QStringLiteral("sheetHeaderIcon")));
    QCOMPARE(commandsReceived(unit_, 1, 300), QStringList());
    QCOMPARE(sheetCount(), 1);
}

void TestControlSheets::rgbPicker() {
    // Off: the ring at the blue position gives full blue.
    QVERIFY(show({colourStrip()}, 1, {{217, {{"red", 0}, {"green", 0}, {"blue", 0}}}}));
    QVERIFY(openSheet(colourStrip()));
    auto *ring = qobject_cast<CircularSlider *>(item(QStringLiteral("rgbRing")));
    QVERIFY(ring);
    QCOMPARE(ring->width(), 300.0);
    QCOMPARE(item(QStringLiteral("rgbSlider"))->height(), 240.0);
    // Hue 240 stands at 360 - 240 = 120° clockwise from 3 o'clock.
    drag(centreOf(item(QStringLiteral("rgbRingHandle"))), arcPoint(ring, 120));
    QCOMPARE(commandsReceived(unit_, 1), QStringList{QStringLiteral("01 d9 00 01 e7 00 00 ff")});
    QTRY_COMPARE(ring->position(), 120.0);

    // The inner disc switches the light off and keeps the hue: black comes
    // back, the ring stays at blue and both sliders go to 0.
    unit_.clearFrames();
    QTest::qWait(200);
    click(item(QStringLiteral("rgbInnerDisc")));
    QCOMPARE(commandsReceived(unit_, 1), QStringList{QStringLiteral("01 d9 00 01 e7 00 00 00")});
    QTRY_COMPARE(item(QStringLiteral("saturationSlider"))->property("value").toDouble(), 0.0);
    QCOMPARE(item(QStringLiteral("brightnessSlider"))->property("value").toDouble(), 0.0);
    QCOMPARE(ring->position(), 120.0);
    // And back on in the colour it had.
    unit_.clearFrames();
    click(item(QStringLiteral("rgbInnerDisc")));
    QCOMPARE(commandsReceived(unit_, 1), QStringList{QStringLiteral("01 d9 00 01 e7 00 00 ff")});
    QTRY_COMPARE(item(QStringLiteral("brightnessSlider"))->property("value").toDouble(), 1.0);

    // The sliders report where they are let go: half brightness is 128,
    // then half saturation of that.
    unit_.clearFrames();
    QVERIFY(unit_.configure({{"apply_commands", false}}));
    QQuickItem *brightness = item(QStringLiteral("brightnessSlider"));
    click(centreOf(brightness));
    QCOMPARE(commandsReceived(unit_, 1), QStringList{QStringLiteral("01 d9 00 01 e7 00 00 80")});
    QQuickItem *saturation = item(QStringLiteral("saturationSlider"));
    QPointF from = sceneOf(saturation, {saturation->width() - 24, saturation->height() / 2});
    drag(from, centreOf(saturation));
    QCOMPARE(commandsReceived(unit_, 2), (QStringList{QStringLiteral("01 d9 00 01 e7 00 00 80"),
                                                      QStringLiteral("01 d9 00 01 e7 40 40 80")}));
    // The thumbs write their values.
    QCOMPARE(item(QStringLiteral("colourSliderThumbLabel"))->property("text").toString(),
             QStringLiteral("50"));
}

void TestControlSheets::tunableWhitePicker() {
    QVERIFY(show({deskLamp()}, 1));
    QVERIFY(openSheet(deskLamp()));
    auto *ring = qobject_cast<CircularSlider *>(item(QStringLiteral("tunableWhiteSlider")));
    QVERIFY(ring);
    // The report's bounds make the range.
    QCOMPARE(ring->from(), 2700.0);
    QCOMPARE(ring->to(), 6500.0);
    QCOMPARE(ring->position(), 4000.0);
    QCOMPARE(item(QStringLiteral("tunableWhiteKelvin"))->property("text").toString(),
             QStringLiteral("4000K"));
    // In this window, wider than tall, the brightness slider stands upright
    // right of the ring, with its percentage upright.
    QQuickItem *slider = item(QStringLiteral("tunableWhiteBrightness"));
    const QRectF sliderBox = slider->mapRectToScene(slider->boundingRect());
    const QRectF ringBox = ring->mapRectToScene(ring->boundingRect());
    QVERIFY(sliderBox.height() > 2 * sliderBox.width());
    QVERIFY(sliderBox.left() >= ringBox.right());
    QCOMPARE(item(QStringLiteral("functionSliderText"))->rotation() + slider->rotation(), 0.0);

    QVERIFY(unit_.configure({{"apply_commands", false}}));
    // Dragged to 4500 K: the centre follows while the handle moves, and
    // the nearest 100 K goes with the brightness when let go.
    const QPointF handle = centreOf(item(QStringLiteral("tunableWhiteHandle")));
    const QPointF to = arcPoint(ring, 4510);
    QTest::mousePress(window_.get(), Qt::LeftButton, {}, handle.toPoint());
    QTest::mouseMove(window_.get(), ((handle + to) / 2).toPoint());
    QTest::mouseMove(window_.get(), to.toPoint());
    QTRY_COMPARE(item(QStringLiteral("tunableWhiteKelvin"))->property("text").toString(),
                 QStringLiteral("4500K"));
    QCOMPARE(commandsReceived(unit_, 1, 200), QStringList());
    QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, to.toPoint());
    QCOMPARE(commandsReceived(unit_, 1), QStringList{QStringLiteral("01 dc 00 01 e6 11 94 50")});

    // Half way up the slider: 50 % with the temperature just chosen.
    unit_.clearFrames();
    const QList<QQuickItem *> tracks = itemsIn(slider, QStringLiteral("functionSliderSlider"));
    QCOMPARE(tracks.size(), 1);
    click(tracks.first());
    QCOMPARE(commandsReceived(unit_, 1), QStringList{QStringLiteral("01 dc 00 01 e6 11 94 32")});
}

void TestControlSheets::audioSheet() {
    // Playing the fourth input, TV: the source bar scrolls to 3 x 94 - 150.
    QVERIFY(show({kitchenAudio()}, 1, {{31, {{"state", 41}, {"title", "TV"}, {"volume", 49}}}}));
    QQuickItem *body = openSheet(kitchenAudio());
    QVERIFY(body);
    QQuickItem *sheet = item(QStringLiteral("bottomSheetPanel"));
    QCOMPARE(sheet->height(), std::round(786 * 0.85));
    QQuickItem *sources = item(QStringLiteral("audioSourceBar"));
    QVERIFY(sources);
    QTRY_COMPARE(sources->property("contentX").toDouble() -
                     sources->property("originX").toDouble() + 12,
                 132.0);
    QVERIFY(item(QStringLiteral("audioSelectionItem3"))->property("selected").toBool());
    QVERIFY(!item(QStringLiteral("audioSelectionItem2"))->property("selected").toBool());
    // The title of no source configuration: no presets, no title.
    QCOMPARE(item(QStringLiteral("audioPresetBar"))->property("count").toInt(), 0);
    QCOMPARE(item(QStringLiteral("audioVolumeSlider"))->property("glyph").toString(),
             QString(QChar(0xE81A)));

    // Every button, once; the unit applies none of them.
    QVERIFY(unit_.configure({{"apply_commands", false}}));
    for (const char *name : {"previousItem", "nextItem", "audioPowerButton", "audioMinusButton",
                             "audioMuteButton", "audioPlusButton"}) {
        QQuickItem *control = item(QLatin1String(name));
        QVERIFY2(control, name);
        click(control);
    }
    QCOMPARE(commandsReceived(unit_, 6),
             (QStringList{"01 1f 00 01 59", "01 1f 00 01 58", "01 1f 00 01 25", "01 1f 00 01 21",
                          "01 1f 00 01 4d", "01 1f 00 01 20"}));
    // The volume where the slider is let go, and the slider back on the
    // reported volume.
    unit_.clearFrames();
    QQuickItem *volume = item(QStringLiteral("functionSliderSlider"));
    click(centreOf(volume));
    QCOMPARE(commandsReceived(unit_, 1), QStringList{QStringLiteral("01 1f 00 01 3b 32")});
    QTRY_COMPARE(item(QStringLiteral("audioVolumeSlider"))->property("localValue").toDouble(),
                 49.0);

    // Radio (the third input) has presets: its bar shows them, the blank one left out.
    QVERIFY(unit_.configure({{"apply_commands", true}}));
    unit_.clearFrames();
    QTRY_VERIFY(item(QStringLiteral("audioSelectionItem2")));
    click(item(QStringLiteral("audioSelectionItem2")));
    QCOMPARE(commandsReceived(unit_, 1), QStringList{QStringLiteral("01 1f 00 01 5c")});
    QVERIFY(unit_.setState(1, 31, 1, {{"title", "Radio"}}, true));
    QQuickItem *presets = item(QStringLiteral("audioPresetBar"));
    QTRY_COMPARE(presets->property("count").toInt(), 2);
    // The bar did not move again for the new source.
    QCOMPARE(sources->property("contentX").toDouble() - sources->property("originX").toDouble() +
                 12,
             132.0);
    // Scrolled to the end, where the preset bar is.
    QQuickItem *list = item(QStringLiteral("audioSheetList"));
    QTRY_VERIFY(list->property("contentHeight").toDouble() > list->height());
    list->setProperty("contentY", list->property("contentHeight").toDouble() - list->height());
    unit_.clearFrames();
    const QList<QQuickItem *> presetItems = itemsIn(presets, QStringLiteral("audioSelectionItem"));
    QCOMPARE(presetItems.size(), 2);
    QCOMPARE(presetItems[1]->objectName(), QStringLiteral("audioSelectionItem2"));
    click(presetItems[1]);
    // Preset position 2 is the slot (2 + 1) mod 10 after 78.
    QCOMPARE(commandsReceived(unit_, 1), QStringList{QStringLiteral("01 1f 00 01 51")});
}

void TestControlSheets::audioCardWhenOff() {
    const AppPalette palette = controls::paletteNamed(QStringLiteral("TavorBlackDark"));
    QVERIFY(show({kitchenAudio()}, 1, {{31, {{"state", 37}}}}, palette));
    QVERIFY(openSheet(kitchenAudio()));
    // The record in the inverse primary colour, no level meter.
    QQuickItem *picture = item(QStringLiteral("audioOffPicture"));
    QVERIFY(picture && picture->property("ready").toBool());
    QVERIFY(!item(QStringLiteral("audioPlayingAnimation")));
    const QImage image = grab();
    Stage::keep(image, QStringLiteral("sheet_audio_off_TavorBlackDark"));
    const QRect box = Stage::box(picture);
    QVERIFY(Stage::count(image, box, palette.colour(26), 2) > 500);
    // Off: nothing playing is selected, and power switches the zone on.
    QVERIFY(!item(QStringLiteral("audioSelectionItem2"))->property("selected").toBool());
    QVERIFY(!item(QStringLiteral("audioPowerButton"))->property("active").toBool());
    click(item(QStringLiteral("audioPowerButton")));
    QCOMPARE(commandsReceived(unit_, 1), QStringList{QStringLiteral("01 1f 00 01 24")});
    QTRY_VERIFY(item(QStringLiteral("audioPlayingAnimation")));
}

void TestControlSheets::audioSheetClosesWhenDraggedDown_data() {
    QTest::addColumn<int>("down");
    QTest::addColumn<bool>("closes");
    QTest::newRow("a little: it springs back") << 120 << false;
    // Snapping to the smallest size (0) closes it as well.
    QTest::newRow("past half way: it snaps shut") << 400 << true;
    QTest::newRow("to the window's edge") << 620 << true;
}

void TestControlSheets::audioSheetClosesWhenDraggedDown() {
    QFETCH(int, down);
    QFETCH(bool, closes);
    QVERIFY(show({kitchenAudio()}, 1));
    stage_->navigator.push(QStringLiteral("/settings"));
    QVERIFY(openSheet(kitchenAudio()));
    const QPointF header = centreOf(item(QStringLiteral("sheetHeaderName")));
    drag(header, header + QPointF(0, down), 12);
    if (closes) {
        QTRY_COMPARE(sheetCount(), 0);
        // Closed by dragging, the navigator is back on the main screen.
        QCOMPARE(stage_->navigator.currentRoute(), QStringLiteral("/main"));
    } else {
        QTest::qWait(400);
        QCOMPARE(sheetCount(), 1);
        QTRY_COMPARE(item(QStringLiteral("bottomSheetPanel"))->height(), std::round(786 * 0.85));
    }
}

void TestControlSheets::ventilationSheet() {
    QVERIFY(show({ventilationUnit()}, 1));
    QVERIFY(openSheet(ventilationUnit()));
    // Speed mode 2: OFF, MEDIUM (lit, the reported level) and MAXIMUM.
    QQuickItem *bar = item(QStringLiteral("fanSpeedBar"));
    QVERIFY(bar);
    QVERIFY(item(QStringLiteral("sheetBarItem0")) && item(QStringLiteral("sheetBarItem2")) &&
            item(QStringLiteral("sheetBarItem4")));
    QVERIFY(!item(QStringLiteral("sheetBarItem1")) && !item(QStringLiteral("sheetBarItem3")));
    QCOMPARE(item(QStringLiteral("sheetBarItem2"))->property("itemState").toInt(), 0);
    QCOMPARE(item(QStringLiteral("sheetBarItem0"))->property("itemState").toInt(), 1);
    click(item(QStringLiteral("sheetBarItem4")));
    QCOMPARE(commandsReceived(unit_, 1), QStringList{QStringLiteral("01 13 00 01 0d 04")});
    QTRY_COMPARE(item(QStringLiteral("sheetBarItem4"))->property("itemState").toInt(), 0);
    // The header's icon: the unit's quick action.
    unit_.clearFrames();
    click(item(QStringLiteral("sheetHeaderIcon")));
    QCOMPARE(commandsReceived(unit_, 1), QStringList{QStringLiteral("01 13 00 01 03")});
}

void TestControlSheets::cameraSheet() {
    testsupport::LogCapture log;
    testsupport::FakeCamera camera;
    QVERIFY(camera.start(ControlSheetsCameraHost, {"--username", CameraUser, "--password",
                                                   CameraPassword, "--auth", "digest"}));
    const VexoFunction door = frontDoorCamera(camera.url("/snapshot.jpg").toString());
    QVERIFY(show({door}, 0));
    QVERIFY(openSheet(door));
    QQuickItem *card = item(QStringLiteral("cameraSheetVideoCard"));
    QVERIFY(card);
    // The test camera's red pictures arrive.
    auto redAt = [&](QPointF point) {
        const QColor colour = window_->grabWindow().pixelColor(point.toPoint());
        return colour.red() > 190 && colour.green() < 70 && colour.blue() < 70;
    };
    QTRY_VERIFY_WITH_TIMEOUT(redAt(centreOf(card)), 10000);
    // The header's icon is drawn active, with no spinner, and does nothing.
    click(item(QStringLiteral("sheetHeaderIcon")));

    // Full screen: the picture fills the sheet, the header is gone; back
    // returns to it.
    click(item(QStringLiteral("cameraSheetFullScreenButton")));
    QTRY_VERIFY(item(QStringLiteral("cameraSheetFullScreen")));
    QTRY_COMPARE(item(QStringLiteral("bottomSheetPanel"))->height(), 786.0);
    QVERIFY(!item(QStringLiteral("sheetHeader")));
    QCOMPARE(item(QStringLiteral("cameraSheetName"))->property("text").toString(),
             QStringLiteral("Front door"));
    QQuickItem *fullCard = item(QStringLiteral("cameraSheetFullScreenVideoCard"));
    QVERIFY(fullCard && fullCard->height() > 700);
    QTRY_VERIFY_WITH_TIMEOUT(redAt(centreOf(fullCard)), 10000);
    Stage::keep(window_->grabWindow(), QStringLiteral("camera_sheet_full_screen"));
    click(item(QStringLiteral("cameraSheetBackButton")));
    QTRY_VERIFY(item(QStringLiteral("sheetHeader")));
    QVERIFY(item(QStringLiteral("cameraSheetFullScreenButton")));
    // Nothing of it reached the central unit.
    QCOMPARE(commandsReceived(unit_, 1, 300), QStringList());
    // Nor were the camera's credentials printed.
    for (const QString &line : log.messages()) {
        QVERIFY2(!line.contains(CameraPassword), qPrintable(line));
        QVERIFY2(!line.contains(CameraUser + u':'), qPrintable(line));
    }
}

void TestControlSheets::cameraWithoutConfiguration() {
    // A camera function the configuration gives no camera: its header alone.
    VexoFunction door = frontDoorCamera(QString());
    door.cameraConfig.reset();
    QVERIFY(show({door}, 0));
    QVERIFY(openSheet(door));
    QVERIFY(item(QStringLiteral("sheetHeader")));
    QVERIFY(!item(QStringLiteral("cameraSheetVideoCard")));
    QVERIFY(!item(QStringLiteral("cameraSheetFullScreenButton")));
}

void TestControlSheets::sheetsInBothPalettes_data() {
    QTest::addColumn<QString>("palette");
    QTest::addColumn<int>("sheet");
    const char *const names[] = {"climate", "rgb", "tunable_white", "audio", "ventilation"};
    for (const char *palette : {"BrelvoLight", "TavorBlackDark"}) {
        for (int sheet = 0; sheet < 5; ++sheet)
            QTest::addRow("%s %s", names[sheet], palette) << QString::fromLatin1(palette) << sheet;
    }
}

void TestControlSheets::sheetsInBothPalettes() {
    QFETCH(QString, palette);
    QFETCH(int, sheet);
    const QList<VexoFunction> functions{thermostat(), colourStrip(), deskLamp(), kitchenAudio(),
                                        ventilationUnit()};
    const AppPalette colours = controls::paletteNamed(palette);
    // The fan running, so that every part of the climate sheet shows.
    QVERIFY(show(functions, 5,
                 {{20, {{"flags", 0x0C}, {"speed", 97}}}, {31, {{"state", 41}, {"title", "TV"}}}},
                 colours));
    QQuickItem *body = openSheet(functions[sheet]);
    QVERIFY(body);
    const QImage image = grab();
    Stage::keep(image, QStringLiteral("sheet_%1")
                           .arg(QString::fromLatin1(QTest::currentDataTag()))
                           .replace(u' ', u'_'));
    // The sheet is drawn on the surface colour to its edges.
    QQuickItem *panel = item(QStringLiteral("bottomSheetPanel"));
    const QRect box = Stage::box(panel);
    QVERIFY(box.bottom() >= 785);
    const QColor surface = colours.colour(20);
    QVERIFY(controls::near(image.pixelColor(box.left() + 4, box.top() + 40), surface));
    QVERIFY(controls::near(image.pixelColor(box.right() - 4, box.bottom() - 4), surface));
    // Everything of the body lies inside the panel.
    const QRectF bodyBox = body->mapRectToScene(body->childrenRect());
    QVERIFY(bodyBox.bottom() <= box.bottom() + 1);
}

QTEST_MAIN(TestControlSheets)
#include "tst_control_sheets.moc"
