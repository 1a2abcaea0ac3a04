/*
 * Creates the CameraReaders QML singleton for each engine. Readers bound to an engine are returned
 * under C++ ownership so the engine never deletes them; an unbound engine gets new readers over
 * its network manager. A binding is forgotten when its engine is destroyed.
 */
#include "video/camera_reader_types.h"

#include <QHash>
#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>

namespace {

QHash<QQmlEngine *, QPointer<CameraReaders>> &boundReaders() {
    static QHash<QQmlEngine *, QPointer<CameraReaders>> readers;
    return readers;
}

} // namespace

CameraReaders *CameraReadersForeign::create(QQmlEngine *engine, QJSEngine *) {
    if (CameraReaders *bound = boundReaders().value(engine)) {
        QJSEngine::setObjectOwnership(bound, QJSEngine::CppOwnership);
        return bound;
    }
    return new CameraReaders(*engine->networkAccessManager()); // the engine owns it
}

void CameraReadersForeign::bind(QQmlEngine *engine, CameraReaders *readers) {
    boundReaders().insert(engine, readers);
    QObject::connect(engine, &QObject::destroyed, [engine] { boundReaders().remove(engine); });
}
