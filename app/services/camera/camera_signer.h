#pragma once

// How a video card signs its requests to a camera, from the challenge the
// camera gave: digest when it offers digest, basic only when it asks for
// basic, nothing otherwise. Credentials travel only in the header.

#include "services/camera_service.h"

#include <QByteArray>
#include <QUrl>

#include <optional>

class CameraSigner {
public:
    CameraSigner() = default;
    CameraSigner(CameraChallenge challenge, const QString &username, const QString &password);

    // The "Authorization" value for one GET of uri; empty when the camera asked
    // for none. Throws when the camera's challenge cannot be answered.
    QByteArray authorizationFor(const QUrl &uri);

    CameraChallenge::Kind kind() const noexcept { return m_kind; }

private:
    CameraChallenge::Kind m_kind = CameraChallenge::Kind::None;
    std::optional<DigestAuth> m_digest;
    QByteArray m_basic;
};
