/*
 * Helpers that read the fake camera's request log, plus a fixture owning a fake camera, its own
 * network manager, and readers built on it. The fixture holds at most one open reader.
 * requestsStopped compares two snapshots of the log, taken after a settle wait and after a quiet
 * wait.
 */
#include "support/camera_reader_fixture.h"

#include <QTest>

namespace testsupport {

QList<QJsonObject> requestsOf(const FakeCamera &camera, const QString &method) {
    QList<QJsonObject> found;
    for (const QJsonObject &request : camera.requests()) {
        if (request.value(QLatin1String("method")).toString() == method)
            found.append(request);
    }
    return found;
}

bool waitForRequests(const FakeCamera &camera, qsizetype count, const QString &method,
                     std::chrono::milliseconds timeout) {
    return QTest::qWaitFor(
        [&] {
            // With an empty method every logged request counts. Otherwise each poll re-reads the
            // log and filters it, so waiting for 3 "GET" ignores any "HEAD" requests.
            const qsizetype seen =
                method.isEmpty() ? camera.requests().size() : requestsOf(camera, method).size();
            return seen >= count;
        },
        int(timeout.count()));
}

bool requestsStopped(const FakeCamera &camera, std::chrono::milliseconds settle,
                     std::chrono::milliseconds quiet) {
    // A request already under way may land during settle without failing the check; only arrivals
    // during quiet count.
    QTest::qWait(int(settle.count()));
    const qsizetype seen = camera.requests().size();
    QTest::qWait(int(quiet.count()));
    const qsizetype after = camera.requests().size();
    if (after != seen)
        qWarning("%lld requests reached the camera after the reader stopped",
                 static_cast<long long>(after - seen));
    return after == seen;
}

// m_network is declared before m_readers, so it is built first and outlives the readers that use
// it.
CameraReaderFixture::CameraReaderFixture()
    : m_readers(m_network) {}

bool CameraReaderFixture::start(const QString &host, const QStringList &options) {
    return m_camera.start(host, options);
}

CameraReader &CameraReaderFixture::open(VideoType type, const QString &pathAndQuery,
                                        const QString &username, const QString &password) {
    // The old reader is destroyed before the new one is opened, so the two never exist at once.
    m_reader.reset();
    m_reader = m_readers.open(type, {m_camera.url(pathAndQuery), username, password});
    return *m_reader;
}

} // namespace testsupport
