#pragma once

// Camera readers against the fake camera, over a network manager of the
// test's own, and the check that a reader has stopped its requests: once it
// is released (or its card hidden), a request already under way may still
// land, and after that nothing more reaches the camera.

#include "services/camera/camera_reader.h"
#include "services/camera/camera_readers.h"
#include "support/fake_camera.h"

#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace testsupport {

// The requests of `camera` with that method ("GET", "HEAD").
QList<QJsonObject> requestsOf(const FakeCamera &camera, const QString &method);

// Waits until `camera` has seen at least `count` requests (of `method`
// when it is not empty).
bool waitForRequests(const FakeCamera &camera, qsizetype count, const QString &method = {},
                     std::chrono::milliseconds timeout = std::chrono::seconds(10));

// True when nothing reaches `camera` for `quiet` after a request still under
// way has had `settle` to land. Call it right after releasing a reader.
bool requestsStopped(const FakeCamera &camera,
                     std::chrono::milliseconds settle = std::chrono::milliseconds(300),
                     std::chrono::milliseconds quiet = std::chrono::milliseconds(800));

class CameraReaderFixture {
public:
    CameraReaderFixture();

    // Starts the fake camera on `host` with its options.
    bool start(const QString &host, const QStringList &options = {});

    // A started reader of `type` for the camera's `pathAndQuery`; it replaces
    // the fixture's reader before it.
    CameraReader &open(VideoType type, const QString &pathAndQuery, const QString &username = {},
                       const QString &password = {});
    CameraReader *reader() const { return m_reader.get(); }
    // Destroys the reader.
    void release() { m_reader.reset(); }

    FakeCamera &camera() { return m_camera; }
    QNetworkAccessManager &network() { return m_network; }
    CameraReaders &readers() { return m_readers; }

private:
    FakeCamera m_camera;
    QNetworkAccessManager m_network;
    CameraReaders m_readers;
    std::unique_ptr<CameraReader> m_reader;
};

} // namespace testsupport
