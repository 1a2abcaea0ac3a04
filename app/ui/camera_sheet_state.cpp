#include "camera_sheet_state.h"

CameraSheetState::CameraSheetState(QObject *parent)
    : SheetStateBase(parent) {}

void CameraSheetState::follow() {
    // The configuration never changes while the card lives: a redraw with
    // the same camera leaves the video card reading.
    if (m_camera == function().cameraConfig)
        return;
    m_camera = function().cameraConfig;
    Q_EMIT changed();
}
