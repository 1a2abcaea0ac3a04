#pragma once

// HTTP digest authentication (RFC 2617) for the cameras of an installation.

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QRandomGenerator;

// Lower-case hexadecimal MD5 (32 characters) of the text encoded as UTF-8.
QString md5Hash(const QString &text);

// Parses a WWW-Authenticate "Digest" challenge into name/value pairs, or
// returns nothing for any other scheme. Quotes are stripped and a quoted
// list keeps its first item only: qop="auth,auth-int" yields "auth".
std::optional<QMap<QString, QString>> splitAuthenticateHeader(const QString &headerValue);

struct DigestResponseInput {
    QString digestUri;
    std::optional<QString> algorithm;
    std::optional<QString> qop;
    std::optional<QString> opaque;
    QString realm;
    QString cnonce;
    std::optional<QString> nonce;
    int nonceCount = 0;
    QString username;
    QString password;
};

// The entries of a digest "Authorization" value in the order they are sent.
// An entry without a value is left out of the header.
using DigestEntries = QList<QPair<QString, std::optional<QString>>>;

// Computes the entries and the response for a GET of digestUri. Throws
// ArgumentError for an algorithm other than MD5 and MD5-sess.
DigestEntries computeResponse(const DigestResponseInput &input);

// The digest state kept for one camera: the credentials and the last
// challenge it gave. Each signed request raises the nonce count.
class DigestAuth {
public:
    // Makes the client nonce of each request.
    using CnonceSource = std::function<QString()>;

    DigestAuth(QString username, QString password, CnonceSource cnonceSource = {});

    // 16 bytes from a cryptographically secure source, as 32 lower-case hex digits.
    static QString randomCnonce(QRandomGenerator *source = nullptr);

    // Takes the parameters of a digest challenge and starts counting anew.
    // A value that is no digest challenge changes nothing.
    void initFromAuthenticateHeader(const QString &headerValue);

    // The "Authorization" value for one GET of uri. Throws ArgumentError when
    // the challenge had no realm or names an unsupported algorithm.
    QString getAuthString(const QUrl &uri);

    const QString &username() const { return m_username; }
    const QString &password() const { return m_password; }
    const std::optional<QString> &algorithm() const { return m_algorithm; }
    const std::optional<QString> &qop() const { return m_qop; }
    const std::optional<QString> &realm() const { return m_realm; }
    const std::optional<QString> &nonce() const { return m_nonce; }
    const std::optional<QString> &opaque() const { return m_opaque; }
    int nc() const { return m_nc; }

private:
    QString m_username;
    QString m_password;
    std::optional<QString> m_algorithm;
    std::optional<QString> m_qop;
    std::optional<QString> m_realm;
    std::optional<QString> m_nonce;
    std::optional<QString> m_opaque;
    int m_nc = 0;
    CnonceSource m_cnonceSource;
};
