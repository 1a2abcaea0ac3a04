// fenwa_3 for Linux: a Qt window around the application library's view.
#include "engine_library.h"
#include "frame_report.h"
#include "host_options.h"
#include "host_window.h"
#include "quit_signals.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQuickView>
#include <QQuickWindow>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// How long the application may settle after its first frame before a
// screenshot is taken (start-up animations, late layout).
constexpr int kScreenshotSettleMs = 500;

// The arguments after the program name; one that is not valid UTF-8 reaches
// the application as an empty text.
QStringList programArguments(int argc, char **argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder(QByteArrayView(argv[i]));
        arguments.append(decoder.hasError() ? QString() : text);
    }
    return arguments;
}

void takeScreenshot(HostWindow &host, const QString &path) {
    auto *view = qobject_cast<QQuickWindow *>(host.window());
    const QImage picture = view ? view->grabWindow() : QImage();
    const bool saved = !picture.isNull() && picture.save(path, "PNG");
    if (!saved)
        std::fprintf(stderr, "fenwa_3: could not write the screenshot %s\n", qPrintable(path));
    QCoreApplication::exit(saved ? 0 : 1);
}

// Reports every presented frame until one comes after the application's
// root view exists; then ends the program if asked to. `atFirstFrame` runs
// once the first one is reported.
void reportFramesUntilRootView(HostWindow &host, bool exitThen,
                               std::function<void()> atFirstFrame = {}, int frame = 1) {
    host.afterNextFrame([&host, exitThen, atFirstFrame = std::move(atFirstFrame), frame] {
        const auto *view = qobject_cast<QQuickView *>(host.window());
        const bool hasRootView = view != nullptr && view->rootObject() != nullptr;
        framereport::print(frame, hasRootView);
        if (atFirstFrame)
            atFirstFrame();
        if (!hasRootView)
            reportFramesUntilRootView(host, exitThen, {}, frame + 1);
        else if (exitThen)
            QCoreApplication::exit(0);
    });
}

// A 1 ms timer notes how long the event loop goes without turning, and how
// much CPU time its thread used meanwhile; once `durationMs` are over, the
// longest pause is printed and the program ends.
void reportStalls(int durationMs) {
    struct Watch {
        QTimer tick;
        QElapsedTimer clock;
        qint64 last = 0;
        long long lastCpu = 0;
        double longest = 0;
        double longestAt = 0;
        double busiestCpu = 0;
        int over50 = 0;
        long long ticks = 0;
    };
    auto *watch = new Watch; // lives until the program ends
    watch->tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&watch->tick, &QTimer::timeout, [watch, durationMs] {
        const qint64 now = watch->clock.nsecsElapsed();
        const long long cpu = framereport::threadCpuNanoseconds();
        const double pause = double(now - watch->last) / 1e6 - 1.0;
        ++watch->ticks;
        if (pause > 50)
            ++watch->over50;
        if (pause > watch->longest) {
            watch->longest = pause;
            watch->longestAt = double(watch->last) / 1e6;
        }
        watch->busiestCpu = std::max(watch->busiestCpu, double(cpu - watch->lastCpu) / 1e6);
        watch->last = now;
        watch->lastCpu = cpu;
        if (now >= qint64(durationMs) * 1000000) {
            watch->tick.stop();
            framereport::printStalls(watch->longest, watch->longestAt, watch->over50, watch->ticks,
                                     watch->busiestCpu);
            QCoreApplication::exit(0);
        }
    });
    watch->lastCpu = framereport::threadCpuNanoseconds();
    watch->clock.start();
    watch->tick.start(1);
}

} // namespace

int main(int argc, char **argv) {
    // Qt takes its own options (-platform, ...) out of argv here.
    QGuiApplication application(argc, argv);
    const HostOptions options = HostOptions::parse(programArguments(argc, argv));
    if (!options.problem.isEmpty()) {
        std::fprintf(stderr, "fenwa_3: %s\n", qPrintable(options.problem));
        return 2;
    }

    EngineLibrary library(EngineLibrary::besideProgram());
    if (!library.load()) {
        std::fprintf(stderr, "fenwa_3: cannot load the application library: %s\n",
                     qPrintable(library.errorString()));
        return 1;
    }

    HostWindow window(library.api(), options.applicationArguments);
    if (!window.open(QStringLiteral("KORVANE BRELVO"), QPoint(10, 10), QSize(1280, 720)))
        return 1;
    if (!options.screenshotPath.isEmpty()) {
        window.afterNextFrame([&window, path = options.screenshotPath] {
            QTimer::singleShot(kScreenshotSettleMs,
                               [&window, path] { takeScreenshot(window, path); });
        });
    }
    if (options.exitAfterFirstFrame)
        reportFramesUntilRootView(window, true);
    if (options.reportStallsMs > 0)
        reportFramesUntilRootView(window, false,
                                  [ms = options.reportStallsMs] { reportStalls(ms); });

    // Ended from outside, the program closes as when its window is closed.
    QuitSignals quitSignals;
    quitSignals.install();

    const int status = application.exec();
    window.close();
    return status;
}
