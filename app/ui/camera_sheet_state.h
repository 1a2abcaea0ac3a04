#pragma once

// What the camera sheet hands its video card: the function's camera and how
// to reach it. The sheet sends nothing to the central unit.
//
//   CameraSheetState { id: sheetState; card: frame.card }
//   VideoCard { url: sheetState.url; username: sheetState.username; ... }

#include "sheet_state_base.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

class CameraSheetState : public SheetStateBase {
    Q_OBJECT
    QML_ELEMENT
    // False for a camera function without a camera configuration: there is
    // nothing to show.
    Q_PROPERTY(bool hasCamera READ hasCamera NOTIFY changed)
    Q_PROPERTY(QString url READ url NOTIFY changed)
    Q_PROPERTY(int cloudport READ cloudport NOTIFY changed)
    Q_PROPERTY(int videocodec READ videocodec NOTIFY changed)
    Q_PROPERTY(QString username READ username NOTIFY changed)
    Q_PROPERTY(QString password READ password NOTIFY changed)

public:
    explicit CameraSheetState(QObject *parent = nullptr);

    bool hasCamera() const { return m_camera.has_value(); }
    QString url() const { return m_camera ? m_camera->url : QString(); }
    int cloudport() const { return m_camera ? m_camera->cloudport : -1; }
    int videocodec() const { return m_camera ? m_camera->videocodec : 0; }
    QString username() const { return m_camera ? m_camera->username : QString(); }
    QString password() const { return m_camera ? m_camera->password : QString(); }

Q_SIGNALS:
    void changed();

protected:
    void follow() override;

private:
    std::optional<CameraConfig> m_camera;
};
