#pragma once

// The C++ side of a VideoCard: the camera's address and the way of reading
// it, from the card's inputs, and whether the application is in the
// foreground (it follows the application's lifecycle while it lives).

#include "main/app_lifecycle_state_listener.h"
#include "widgets/video/camera_address.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

class VideoCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY inputsChanged)
    Q_PROPERTY(int cloudport READ cloudport WRITE setCloudport NOTIFY inputsChanged)
    Q_PROPERTY(int videocodec READ videocodec WRITE setVideocodec NOTIFY inputsChanged)
    Q_PROPERTY(QString publicIp READ publicIp WRITE setPublicIp NOTIFY inputsChanged)
    Q_PROPERTY(QUrl cameraUri READ cameraUri NOTIFY cameraChanged)
    Q_PROPERTY(Type videoType READ videoType NOTIFY cameraChanged)
    // False once the application reported a lifecycle state other than resumed.
    Q_PROPERTY(bool resumed READ isResumed NOTIFY resumedChanged)

public:
    enum class Type { Jpeg, Rtsp, Other };
    Q_ENUM(Type)

    explicit VideoCardState(QObject *parent = nullptr);

    const QString &url() const noexcept { return m_url; }
    void setUrl(const QString &url);
    int cloudport() const noexcept { return m_cloudport; }
    void setCloudport(int cloudport);
    int videocodec() const noexcept { return m_videocodec; }
    void setVideocodec(int videocodec);
    const QString &publicIp() const noexcept { return m_publicIp; }
    void setPublicIp(const QString &publicIp);

    const QUrl &cameraUri() const noexcept { return m_cameraUri; }
    Type videoType() const noexcept { return m_type; }
    bool isResumed() const noexcept {
        return !m_lifecycle || *m_lifecycle == Qt::ApplicationActive;
    }

Q_SIGNALS:
    void inputsChanged();
    void cameraChanged();
    void resumedChanged();

private:
    void recompute();
    void lifecycleChanged(Qt::ApplicationState state);

    QString m_url;
    int m_cloudport = -1;
    int m_videocodec = 0;
    QString m_publicIp;
    QUrl m_cameraUri;
    Type m_type = Type::Jpeg;
    AppLifecycleStateListener m_listener;
    std::optional<Qt::ApplicationState> m_lifecycle;
};
