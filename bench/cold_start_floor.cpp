// The floor of the cold-start benchmark (bench_cold_start): the least a Qt
// Quick program does to show something, a QGuiApplication and a QQuickView
// with one Rectangle from inline QML, as large as fenwa_3's window. It
// reports its frames on standard output the way "fenwa_3
// --exit-after-first-frame" does (linux/frame_report.h), through the same
// hand-over from the frame's presentation to the GUI thread, and ends after
// the first. It links nothing of the application.
#include "frame_report.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <cstdio>
#include <utility>

int main(int argc, char **argv) {
    QGuiApplication application(argc, argv);

    QQuickView view;
    QQmlComponent component(view.engine());
    component.setData("import QtQuick\nRectangle { color: \"#f4f4f4\" }\n",
                      QUrl(QStringLiteral("floor.qml")));
    auto *root = qobject_cast<QQuickItem *>(component.create());
    if (root == nullptr) {
        std::fprintf(stderr, "cold_start_floor: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    root->setParentItem(view.contentItem());
    root->setSize(QSizeF(1040, 786));

    bool reported = false;
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view,
        [&view, &reported] {
            QMetaObject::invokeMethod(
                &view,
                [&reported] {
                    if (std::exchange(reported, true))
                        return;
                    framereport::print(1, true);
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);

    view.setTitle(QStringLiteral("floor"));
    view.resize(1040, 786);
    view.show();
    const int status = application.exec();
    delete root;
    return status;
}
