/*
 * Probes a camera with a HEAD request and turns its www-authenticate answer into a CameraChallenge
 * of kind None, Digest, Basic, Unsupported or Unreachable. probe skips the request unless both
 * credentials are given, tries at most twice, and hands the first www-authenticate header it finds
 * to challengeFromHeader. challengeFromHeader splits the value into challenges with schemesIn and
 * prefers Digest to Basic. getDigestAuth and getDigestAuthString are thin layers over probe that
 * keep only the digest state or its header string.
 */
#include "services/camera_service.h"

#include "utils/basic_auth.h"
#include "utils/log_categories.h"

#include <QNetworkRequest>

#include <algorithm>

namespace {

bool isTokenChar(QChar c) {
    static const QString extra = QStringLiteral("!#$%&'*+-.^_`|~");
    // Letters and digits count only in ASCII; the other accepted characters are the punctuation
    // listed in extra.
    return (c.unicode() < 128 && c.isLetterOrNumber()) || extra.contains(c);
}

struct SchemeAt {
    QString scheme;
    qsizetype start;
    qsizetype paramsStart;
};

// Finds the challenges in a joined "www-authenticate" value. A comma separates
// both challenges and parameters; an element that begins with a token not
// followed by "=" starts a new challenge. Quoted strings are skipped whole.
QList<SchemeAt> schemesIn(const QString &value) {
    QList<SchemeAt> found;
    const qsizetype n = value.size();
    qsizetype i = 0;
    bool atElementStart = true;
    while (i < n) {
        if (atElementStart) {
            atElementStart = false;
            while (i < n && (value[i].isSpace() || value[i] == u','))
                ++i;
            const qsizetype start = i;
            while (i < n && isTokenChar(value[i]))
                ++i;
            qsizetype next = i;
            while (next < n && value[next].isSpace())
                ++next;
            // paramsStart is the end of the scheme token, so a challenge's parameters run from
            // there to the start of the next challenge.
            if (i > start && (next >= n || value[next] != u'='))
                found.append({value.mid(start, i - start), start, i});
            continue;
        }
        if (value[i] == u'"') {
            for (++i; i < n && value[i] != u'"'; ++i) {
                // A backslash skips the following character, so an escaped quote does not end the
                // string.
                if (value[i] == u'\\')
                    ++i;
            }
        } else if (value[i] == u',') {
            atElementStart = true;
        }
        ++i;
    }
    return found;
}

} // namespace

CameraService::CameraService(QNetworkAccessManager *network, DigestAuth::CnonceSource cnonceSource,
                             std::chrono::milliseconds probeInactivityLimit)
    : m_http(QStringLiteral("CameraService"), {probeInactivityLimit, probeInactivityLimit}, network)
    , m_cnonceSource(std::move(cnonceSource)) {}

CameraChallenge CameraService::challengeFromHeader(const QString &headerValue,
                                                   const QString &username, const QString &password,
                                                   const DigestAuth::CnonceSource &cnonceSource) {
    const QList<SchemeAt> schemes = schemesIn(headerValue);
    bool basicOffered = false;
    for (qsizetype k = 0; k < schemes.size(); ++k) {
        const SchemeAt &at = schemes[k];
        if (at.scheme.compare(u"Digest", Qt::CaseInsensitive) == 0) {
            const qsizetype end =
                k + 1 < schemes.size() ? schemes[k + 1].start : headerValue.size();
            QString params = headerValue.mid(at.paramsStart, end - at.paramsStart).trimmed();
            // Trailing commas between this challenge and the next one are removed before the
            // parameters are parsed.
            while (params.endsWith(u','))
                params.chop(1);
            DigestAuth digest(username, password, cnonceSource);
            digest.initFromAuthenticateHeader(QStringLiteral("Digest ") + params.trimmed());
            // Digest is returned as soon as it is found, even when Basic appears earlier in the
            // header.
            return {CameraChallenge::Kind::Digest, std::move(digest)};
        }
        if (at.scheme.compare(u"Basic", Qt::CaseInsensitive) == 0)
            basicOffered = true;
    }
    if (basicOffered)
        return {CameraChallenge::Kind::Basic, std::nullopt};

    // Some other scheme: keep what the challenge says; signing with it fails,
    // which the caller handles like any failed request.
    DigestAuth digest(username, password, cnonceSource);
    // The whole header value is passed in, since no single challenge was singled out.
    digest.initFromAuthenticateHeader(headerValue);
    return {CameraChallenge::Kind::Unsupported, std::move(digest)};
}

QCoro::Task<CameraChallenge> CameraService::probe(QString username, QString password,
                                                  QUrl uri) const {
    // Without both a user name and a password there is nothing to sign, so no request is sent.
    if (username.isEmpty() || password.isEmpty())
        co_return CameraChallenge{CameraChallenge::Kind::None, std::nullopt};

    // Copies: the service may be gone when an attempt comes back.
    const HttpClient http = m_http;
    const DigestAuth::CnonceSource cnonceSource = m_cnonceSource;

    // Credentials never travel in the address.
    const QNetworkRequest request(uri.adjusted(QUrl::RemoveUserInfo));

    for (int attempt = 1; attempt <= 2; ++attempt) {
        std::optional<HttpResponse> answer;
        try {
            answer = co_await http.send("HEAD", request);
        } catch (const HttpException &error) {
            // Whatever the status, an answer tells the challenge.
            answer = error.response();
        }
        if (!answer) {
            qCDebug(lcCamera).noquote()
                << "CameraService: no answer from" << redactedUrl(uri).toDisplayString()
                << "attempt" << attempt;
            continue;
        }
        const auto challenge =
            std::find_if(answer->headers.cbegin(), answer->headers.cend(), [](const auto &header) {
                return header.first.compare("www-authenticate", Qt::CaseInsensitive) == 0;
            });
        // An answer without a challenge means the camera asks for no authorization.
        if (challenge == answer->headers.cend())
            co_return CameraChallenge{CameraChallenge::Kind::None, std::nullopt};
        co_return challengeFromHeader(QString::fromLatin1(challenge->second), username, password,
                                      cnonceSource);
    }
    // Reached only when both attempts got no answer at all.
    co_return CameraChallenge{CameraChallenge::Kind::Unreachable, std::nullopt};
}

QCoro::Task<std::optional<DigestAuth>>
CameraService::getDigestAuth(QString username, QString password, QUrl uri) const {
    CameraChallenge challenge =
        co_await probe(std::move(username), std::move(password), std::move(uri));
    // A digest is present only for the Digest and Unsupported kinds.
    co_return std::move(challenge.digest);
}

QCoro::Task<QString> CameraService::getDigestAuthString(QString username, QString password,
                                                        QUrl uri) const {
    std::optional<DigestAuth> digest = co_await getDigestAuth(username, password, uri);
    // Every other kind yields an empty string.
    if (!digest)
        co_return QString();
    co_return digest->getAuthString(uri);
}

QByteArray CameraService::basicAuthString(const QString &username, const QString &password) {
    return createBasicAuth(password, username).toLatin1();
}
