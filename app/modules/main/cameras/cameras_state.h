#pragma once

// What the cameras tab, its full screen and the camera sheet show: the
// cameras of the active location, one per camera key, and the address that
// reaches them through the cloud.

#include "protocol/src/models/camera_config.h"
#include "protocol/src/models/vexo_function.h"

#include <QList>
#include <QString>

struct AppState;

struct Camera {
    QString name; // the camera function's name
    CameraConfig cameraConfig;

    // By value: the same cameras read again from a new application state are
    // no change, so nothing that shows them starts over.
    friend bool operator==(const Camera &, const Camera &) = default;
};

struct CamerasState {
    QList<Camera> cameras; // in configuration order
    // The installation's public address from the cloud handshake; empty
    // when there is none (a local connection).
    QString publicIp;

    static CamerasState initial() { return {}; }

    friend bool operator==(const CamerasState &, const CamerasState &) = default;
};

// The arguments of the route "/cameraFullscreen": the cameras of the screen
// it was opened from and the position of the one shown first.
struct CameraFullscreenArgs {
    QList<Camera> cameras;
    int index = 0;
};

// The functions of the active location whose category is CAMERA, in
// configuration order; none without an active location.
QList<VexoFunction> cameraFunctionsOf(const AppState &state);

// Keeps a function only when no function kept before it has a camera of the
// same key. A function without a camera configuration has no camera to show
// and is left out.
QList<VexoFunction> deduplicateCameras(const QList<VexoFunction> &functions);
