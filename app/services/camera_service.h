#pragma once

// Finds out how a camera wants its requests authenticated, by probing it with
// a HEAD request and reading its challenge.

#include "protocol/src/api/http_client.h"
#include "services/digest_auth.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

// What a probed camera asked for. Credentials always travel in the
// "Authorization" header, never in the address.
struct CameraChallenge {
    enum class Kind {
        Unreachable, // two attempts brought no answer
        None,        // no challenge, or no credentials to answer one with: send none
        Basic,       // basic only: send CameraService::basicAuthString
        Digest,      // sign every request with digest->getAuthString
        Unsupported, // a scheme this client cannot answer; digest->getAuthString fails
    };

    Kind kind = Kind::None;
    std::optional<DigestAuth> digest;
};

class CameraService {
public:
    // A probe that receives nothing for this long counts as a failed attempt.
    static constexpr std::chrono::milliseconds kProbeInactivityLimit{30000};

    // Without `network`, the service uses a manager shared by every CameraService.
    explicit CameraService(QNetworkAccessManager *network,
                           DigestAuth::CnonceSource cnonceSource = {},
                           std::chrono::milliseconds probeInactivityLimit = kProbeInactivityLimit);

    // Probes uri (two attempts at most) and reads the camera's challenge. Makes
    // no request when the user name or the password is empty.
    QCoro::Task<CameraChallenge> probe(QString username, QString password, QUrl uri) const;

    // The digest state for the camera, or none when it does not ask for digest
    // authentication (or cannot be reached, or there are no credentials).
    QCoro::Task<std::optional<DigestAuth>> getDigestAuth(QString username, QString password,
                                                         QUrl uri) const;

    // The digest "Authorization" value for one GET of uri; empty without digest.
    QCoro::Task<QString> getDigestAuthString(QString username, QString password, QUrl uri) const;

    // The "Authorization" value for a camera that asks for basic authentication.
    static QByteArray basicAuthString(const QString &username, const QString &password);

    // Reads a "www-authenticate" value (several challenges may arrive joined
    // by commas). A digest challenge wins over a basic one next to it.
    static CameraChallenge challengeFromHeader(const QString &headerValue, const QString &username,
                                               const QString &password,
                                               const DigestAuth::CnonceSource &cnonceSource = {});

private:
    HttpClient m_http;
    DigestAuth::CnonceSource m_cnonceSource;
};
