#pragma once

// The camera readers as the QML module knows them. A video card reads its
// camera through the readers' maker of its engine, the singleton
// CameraReaders: the application's own once the composition has bound it,
// else one over the engine's network manager (a view loaded on its own, a
// tool, a test).

#include "services/camera/camera_reader.h"
#include "services/camera/camera_readers.h"

#include <QObject>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

struct CameraReaderForeign {
    Q_GADGET
    QML_FOREIGN(CameraReader)
    QML_NAMED_ELEMENT(CameraReader)
    QML_UNCREATABLE("a video card makes its own reader")
};

struct CameraReadersForeign {
    Q_GADGET
    QML_FOREIGN(CameraReaders)
    QML_NAMED_ELEMENT(CameraReaders)
    QML_SINGLETON

public:
    static CameraReaders *create(QQmlEngine *engine, QJSEngine *);
    // Binds readers that the caller owns to `engine`, before any video card is made.
    static void bind(QQmlEngine *engine, CameraReaders *readers);
};
