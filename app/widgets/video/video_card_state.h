#pragma once

// The C++ side of a VideoCard: the camera's address and the way of reading
// it, from the card's inputs; whether the card reads (it is shown and the
// application is in the foreground); and the card's one reader while it
// does. Hiding the card ends its reader, showing it again or another way of
// reading starts a new one; new inputs of the same kind reach the running
// reader, which takes them at its next authentication step.

#include "app_lifecycle_state_listener.h"
#include "services/camera/camera_address.h"
#include "services/camera/camera_reader.h"
#include "services/camera/camera_readers.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class VideoCardState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY inputsChanged)
    Q_PROPERTY(int cloudport READ cloudport WRITE setCloudport NOTIFY inputsChanged)
    Q_PROPERTY(int videocodec READ videocodec WRITE setVideocodec NOTIFY inputsChanged)
    Q_PROPERTY(QString publicIp READ publicIp WRITE setPublicIp NOTIFY inputsChanged)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY inputsChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY inputsChanged)
    // The card can be seen (from its visibility detector).
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
    // Where the card's reader comes from.
    Q_PROPERTY(CameraReaders *readers READ readers WRITE setReaders NOTIFY readersChanged)
    Q_PROPERTY(QUrl cameraUri READ cameraUri NOTIFY cameraChanged)
    Q_PROPERTY(Type videoType READ videoType NOTIFY cameraChanged)
    // False once the application reported a lifecycle state other than resumed.
    Q_PROPERTY(bool resumed READ isResumed NOTIFY resumedChanged)
    // Shown and resumed: the card reads its camera.
    Q_PROPERTY(bool reading READ isReading NOTIFY readingChanged)
    // The reader while the card reads; null otherwise.
    Q_PROPERTY(CameraReader *reader READ reader NOTIFY readerChanged)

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
    const QString &username() const noexcept { return m_username; }
    void setUsername(const QString &username);
    const QString &password() const noexcept { return m_password; }
    void setPassword(const QString &password);
    bool isShown() const noexcept { return m_shown; }
    void setShown(bool shown);
    CameraReaders *readers() const { return m_readers; }
    void setReaders(CameraReaders *readers);

    const QUrl &cameraUri() const noexcept { return m_cameraUri; }
    Type videoType() const noexcept;
    bool isResumed() const noexcept {
        return !m_lifecycle || *m_lifecycle == Qt::ApplicationActive;
    }
    bool isReading() const noexcept { return m_shown && isResumed(); }
    CameraReader *reader() const noexcept { return m_reader.get(); }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void inputsChanged();
    void shownChanged();
    void readersChanged();
    void cameraChanged();
    void resumedChanged();
    void readingChanged();
    void readerChanged();

private:
    void inputChanged();
    void recompute();
    void lifecycleChanged(Qt::ApplicationState state);
    void updateReader();

    QString m_url;
    int m_cloudport = -1;
    int m_videocodec = 0;
    QString m_publicIp;
    QString m_username;
    QString m_password;
    bool m_shown = false;
    QPointer<CameraReaders> m_readers;
    QUrl m_cameraUri;
    VideoType m_type = VideoType::Jpeg;
    AppLifecycleStateListener m_listener;
    std::optional<Qt::ApplicationState> m_lifecycle;
    bool m_reading = false;
    bool m_complete = false;
    std::unique_ptr<CameraReader> m_reader;
};
