// Frame times of the climate sheet and the RGB sheet while their circular
// slider is dragged, next to the same sheet standing still (the floor). Not
// a Google Benchmark program: it opens each sheet in a 1040 x 786 window,
// lets it draw frame after frame for a while with nothing changing, then
// drags the handle round its arc, moving it at every frame, and prints the
// frame times of both.
//
//   bench_sheet_drag [--seconds N] [--platform xvfb|offscreen]
//
// A frame time is the time between two frames the window has drawn; the
// next frame is asked for as soon as one is drawn, so a frame takes as long
// as the work it needs. The window draws with Qt's basic render loop on a
// private Xvfb display when Xvfb is installed (else Qt's offscreen
// platform), so every frame's work is on the one thread that is timed.
// Each sheet opens without a card, on the values a sheet shows before its
// first report, and draws for a second standing and a second dragged
// before anything is timed.

#include "xvfb_display.h"

#include "theme_context.h"

#include "modules/function/function_gesture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QByteArray Page = R"(
import QtQuick
import Fenwa

Item {
    id: root
    width: 1040
    height: 786

    Rectangle {
        anchors.fill: parent
        color: Theme.palette.background
    }

    SheetPresenter {
        id: presenter
        anchors.fill: parent
    }

    function openSheet(kind: int) {
        presenter.open(AppContext.sheets.sheetSource(kind), {
            card: null
        }, {
            scrollControlled: true
        });
    }
}
)";

struct Case {
    const char *label;
    int sheet;          // FunctionSheet
    const char *slider; // the circular slider's objectName
    double from, to;    // the part of the arc the drag runs along, degrees
};

QQuickItem *find(QQuickItem *from, const QString &name) {
    for (QQuickItem *child : from->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = find(child, name))
            return found;
    }
    return nullptr;
}

void waitFor(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void sendMouse(QQuickWindow &window, QEvent::Type type, QPointF at) {
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, at, window.mapToGlobal(at), button, buttons, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(&window, &event);
}

// Frame times in ms for `seconds`; `step` runs before every frame is asked for.
std::vector<double> frameTimes(QQuickWindow &window, double seconds,
                               const std::function<void(int)> &step) {
    std::vector<double> times;
    QElapsedTimer clock;
    qint64 last = -1;
    int frame = 0;
    bool done = false;
    const QMetaObject::Connection swapped =
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (last >= 0)
                times.push_back((now - last) / 1e6);
            last = now;
            if (now >= qint64(seconds * 1e9)) {
                done = true;
                return;
            }
            // The next frame's change, then the next frame.
            QTimer::singleShot(0, &window, [&] {
                step(++frame);
                window.update();
            });
        });
    clock.start();
    window.update();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(swapped);
    waitFor(50);
    return times;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t index =
        std::min(values.size() - 1, std::size_t(std::ceil(p / 100.0 * values.size())) - 1);
    return values[index];
}

void print(const char *label, const char *phase, const std::vector<double> &times) {
    std::printf("  %-8s %-6s frames %6zu   median %7.3f ms   p99 %7.3f ms   max %7.3f ms\n", label,
                phase, times.size(), percentile(times, 50), percentile(times, 99),
                times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()));
}

} // namespace

int main(int argc, char **argv) {
    double seconds = 5;
    QString wanted = QStringLiteral("xvfb");
    for (int i = 1; i + 1 < argc; i += 2) {
        const QByteArray option(argv[i]);
        if (option == "--seconds")
            seconds = std::max(0.5, QByteArray(argv[i + 1]).toDouble());
        else if (option == "--platform")
            wanted = QString::fromLocal8Bit(argv[i + 1]);
    }

    Platform platform;
    if (wanted != QLatin1String("offscreen"))
        platform = startXvfb();
    if (platform.xvfb > 0) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", platform.display.toLocal8Bit());
    } else {
        platform.name = QStringLiteral("Qt's offscreen platform (no Xvfb)");
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("QSG_RENDER_LOOP", "basic");

    int status = 0;
    {
        QGuiApplication app(argc, argv);
        ThemeContext::loadIconFont();
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(Page, QUrl(QStringLiteral("qrc:/bench/SheetDrag.qml")));
        std::unique_ptr<QObject> root(component.create());
        auto *page = qobject_cast<QQuickItem *>(root.get());
        if (!page) {
            std::fprintf(stderr, "bench_sheet_drag: %s\n", qPrintable(component.errorString()));
            stopXvfb(platform);
            return 1;
        }
        QQuickWindow window;
        window.resize(1040, 786);
        page->setParentItem(window.contentItem());
        window.show();
        waitFor(500);

        std::printf("bench_sheet_drag: %s, %.1f s a phase, frame times\n",
                    qPrintable(platform.name), seconds);
        const Case cases[] = {
            {"climate", int(FunctionSheet::climateControl), "climateControlSlider", 160, 380},
            {"rgb", int(FunctionSheet::rgb), "rgbRing", 10, 350},
        };
        for (const Case &shown : cases) {
            QMetaObject::invokeMethod(page, "openSheet", Q_ARG(int, shown.sheet));
            waitFor(800);
            QQuickItem *slider = find(page, QString::fromLatin1(shown.slider));
            if (!slider) {
                std::fprintf(stderr, "bench_sheet_drag: no %s\n", shown.slider);
                status = 1;
                break;
            }
            const QPointF centre =
                slider->mapToScene(QPointF(slider->width() / 2, slider->height() / 2));
            const double radius = slider->property("radius").toDouble();
            auto pointAt = [&](double degrees) {
                const double radians = degrees * M_PI / 180.0;
                return centre + QPointF(radius * std::cos(radians), radius * std::sin(radians));
            };
            // Back and forth along the arc, 2° a frame.
            auto angleAt = [&](int frame) {
                const double span = shown.to - shown.from;
                const double travelled = std::fmod(frame * 2.0, 2 * span);
                return shown.from + (travelled < span ? travelled : 2 * span - travelled);
            };

            auto dragFor = [&](double duration) {
                sendMouse(window, QEvent::MouseButtonPress,
                          slider->mapToScene(slider->property("handlePosition").toPointF()));
                std::vector<double> times = frameTimes(window, duration, [&](int frame) {
                    sendMouse(window, QEvent::MouseMove, pointAt(angleAt(frame)));
                });
                sendMouse(window, QEvent::MouseButtonRelease, pointAt(angleAt(0)));
                return times;
            };
            // A second of each first, not counted: caches fill, the opening settles.
            frameTimes(window, 1, [](int) {});
            dragFor(1);
            const std::vector<double> still = frameTimes(window, seconds, [](int) {});
            const std::vector<double> dragged = dragFor(seconds);
            print(shown.label, "still", still);
            print(shown.label, "drag", dragged);
            const double floor = percentile(still, 99);
            std::printf("  %-8s p99 drag / p99 still: %.2f (target: at most 1.50)\n", shown.label,
                        floor > 0 ? percentile(dragged, 99) / floor : 0.0);
            QMetaObject::invokeMethod(find(page, QStringLiteral("sheetPresenter")), "closeAll");
            waitFor(500);
        }
    }
    stopXvfb(platform);
    return status;
}
