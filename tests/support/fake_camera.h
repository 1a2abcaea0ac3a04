#pragma once

// Runs tests/peers/fake_camera.py on a loopback address for one test and reads
// back what it saw.

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace testsupport {

class FakeCamera {
public:
    FakeCamera() = default;
    ~FakeCamera();
    FakeCamera(const FakeCamera &) = delete;
    FakeCamera &operator=(const FakeCamera &) = delete;

    // Starts the camera on host (a 127.0.0.N address) with the given options
    // (see fake_camera.py --help) and waits until it listens.
    bool start(const QString &host, const QStringList &options = {});
    void stop();

    QUrl url(const QString &pathAndQuery) const;
    quint16 port() const { return m_port; }

    // One object per request or raw connection, in arrival order.
    QList<QJsonObject> requests() const;

private:
    QProcess m_process;
    QTemporaryDir m_dir;
    QString m_host;
    quint16 m_port = 0;
};

} // namespace testsupport
