// fenwa_3 for Linux: a Qt window around the application library's view.
#include "engine_library.h"
#include "frame_report.h"
#include "host_options.h"
#include "host_window.h"

#include <QGuiApplication>
#include <QImage>
#include <QQuickView>
#include <QQuickWindow>
#include <QStringDecoder>
#include <QTimer>

#include <cstdio>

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
// root view exists, then ends the program.
void reportFramesUntilRootView(HostWindow &host, int frame = 1) {
    host.afterNextFrame([&host, frame] {
        const auto *view = qobject_cast<QQuickView *>(host.window());
        const bool hasRootView = view != nullptr && view->rootObject() != nullptr;
        framereport::print(frame, hasRootView);
        if (hasRootView)
            QCoreApplication::exit(0);
        else
            reportFramesUntilRootView(host, frame + 1);
    });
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
        reportFramesUntilRootView(window);

    const int status = application.exec();
    window.close();
    return status;
}
