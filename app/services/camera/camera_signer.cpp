/*
 * Makes the Authorization header of one camera challenge, choosing Basic or digest by the
 * challenge's kind.
 */
#include "services/camera/camera_signer.h"

CameraSigner::CameraSigner(CameraChallenge challenge, const QString &username,
                           const QString &password)
    : m_kind(challenge.kind)
    , m_digest(std::move(challenge.digest)) {
    // The Basic string is built only once, at construction, so later changes to the credentials do
    // not reach it.
    if (m_kind == CameraChallenge::Kind::Basic)
        m_basic = CameraService::basicAuthString(username, password);
}

QByteArray CameraSigner::authorizationFor(const QUrl &uri) {
    switch (m_kind) {
    case CameraChallenge::Kind::Digest:
    case CameraChallenge::Kind::Unsupported:
        // An unsupported challenge leaves the digest without a realm: this throws.
        return m_digest ? m_digest->getAuthString(uri).toUtf8() : QByteArray();
    case CameraChallenge::Kind::Basic:
        return m_basic;
    // No challenge, or a camera out of reach, gives an empty header.
    case CameraChallenge::Kind::None:
    case CameraChallenge::Kind::Unreachable:
        break;
    }
    return {};
}
