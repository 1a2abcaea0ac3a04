/*
 * Signs camera GET requests with digest authentication. A challenge is parsed into name/value
 * pairs and kept in a DigestAuth. Each getAuthString call then takes a new client nonce and count,
 * hashes the credentials with MD5 and writes the entries as a header value.
 * initFromAuthenticateHeader must run first, because getAuthString needs the challenge's realm.
 */
#include "services/digest_auth.h"

#include "exceptions/argument_error.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

#include <array>

QString md5Hash(const QString &text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

std::optional<QMap<QString, QString>> splitAuthenticateHeader(const QString &headerValue) {
    static const QString prefix = QStringLiteral("Digest ");
    if (!headerValue.startsWith(prefix))
        return std::nullopt;

    QMap<QString, QString> values;
    // Splits at every comma, even inside quotes: qop="auth,auth-int" gives 'qop="auth' and
    // 'auth-int"'. The latter has no '=' and is stored as a key with an empty value. A repeated
    // key keeps its last value.
    const QStringList parts = headerValue.mid(prefix.size()).split(QLatin1Char(','));
    for (const QString &rawPart : parts) {
        const QString part = rawPart.trimmed();
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        if (equals < 0) {
            values.insert(part, QString());
            continue;
        }
        QString value = part.mid(equals + 1);
        value.remove(QLatin1Char('"'));
        values.insert(part.left(equals), value);
    }
    return values;
}

DigestEntries computeResponse(const DigestResponseInput &in) {
    const QString nonce = in.nonce.value_or(QString());
    const QString credentials = in.username + u':' + in.realm + u':' + in.password;

    QString ha1;
    // The algorithm name is matched exactly, and an absent one means MD5. MD5-sess hashes the MD5
    // of user:realm:password again with the nonce and the client nonce.
    if (!in.algorithm || *in.algorithm == QLatin1String("MD5"))
        ha1 = md5Hash(credentials);
    else if (*in.algorithm == QLatin1String("MD5-sess"))
        ha1 = md5Hash(md5Hash(credentials) + u':' + nonce + u':' + in.cnonce);
    else
        throw ArgumentError(QStringLiteral("algorithm"), QStringLiteral("Unsupported algorithm"));

    // Cameras are only ever read, so the method is always GET and the body empty.
    const QString ha2 =
        in.qop == QLatin1String("auth-int")
            ? md5Hash(QStringLiteral("GET:") + in.digestUri + u':' + md5Hash(QString()))
            : md5Hash(QStringLiteral("GET:") + in.digestUri);

    // Eight lower-case hex digits, zero-padded: a count of 26 gives "0000001a".
    const QString ncText = QStringLiteral("%1").arg(in.nonceCount, 8, 16, QLatin1Char('0'));

    DigestEntries entries;
    entries.append({QStringLiteral("username"), in.username});
    entries.append({QStringLiteral("realm"), in.realm});
    // An absent nonce is left out of the header but enters the hashes as an empty string.
    entries.append({QStringLiteral("nonce"), in.nonce});
    entries.append({QStringLiteral("uri"), in.digestUri});
    if (in.qop)
        entries.append({QStringLiteral("qop"), in.qop});
    entries.append({QStringLiteral("nc"), ncText});
    entries.append({QStringLiteral("cnonce"), in.cnonce});
    if (in.opaque)
        entries.append({QStringLiteral("opaque"), in.opaque});
    entries.append({QStringLiteral("algorithm"), in.algorithm});

    // Without qop, the count and client nonce stay out of the hash, though both are still sent. A
    // qop other than auth and auth-int adds no response entry.
    if (!in.qop) {
        entries.append({QStringLiteral("response"), md5Hash(ha1 + u':' + nonce + u':' + ha2)});
    } else if (*in.qop == QLatin1String("auth") || *in.qop == QLatin1String("auth-int")) {
        entries.append(
            {QStringLiteral("response"), md5Hash(ha1 + u':' + nonce + u':' + ncText + u':' +
                                                 in.cnonce + u':' + *in.qop + u':' + ha2)});
    }
    return entries;
}

DigestAuth::DigestAuth(QString username, QString password, CnonceSource cnonceSource)
    : m_username(std::move(username))
    , m_password(std::move(password))
    , m_cnonceSource(cnonceSource ? std::move(cnonceSource)
                                  : CnonceSource([] { return randomCnonce(); })) {}

QString DigestAuth::randomCnonce(QRandomGenerator *source) {
    if (!source)
        source = QRandomGenerator::system();
    std::array<quint32, 4> words;
    // Four 32-bit words are 16 bytes, which hex-encode to 32 characters.
    source->fillRange(words.data(), words.size());
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(words.data()), sizeof(words)).toHex());
}

void DigestAuth::initFromAuthenticateHeader(const QString &headerValue) {
    const auto values = splitAuthenticateHeader(headerValue);
    if (!values)
        return;
    // Only keys present in the challenge overwrite a field; a key missing from a new challenge
    // keeps the value from the previous one.
    const auto take = [&](const char *key, std::optional<QString> &field) {
        const auto found = values->constFind(QLatin1String(key));
        if (found != values->constEnd())
            field = *found;
    };
    take("algorithm", m_algorithm);
    take("qop", m_qop);
    take("realm", m_realm);
    take("nonce", m_nonce);
    take("opaque", m_opaque);
    // Restarting the count makes the next signed request send nc 00000001.
    m_nc = 0;
}

QString DigestAuth::getAuthString(const QUrl &uri) {
    const QString cnonce = m_cnonceSource();
    // The count rises before the realm check, so a call that throws still uses up a count.
    ++m_nc;

    // The digest URI must match the request line, which sends "/" for an empty path.
    QString digestUri = uri.path(QUrl::FullyEncoded);
    if (digestUri.isEmpty())
        digestUri = QStringLiteral("/");
    if (uri.hasQuery())
        digestUri += u'?' + uri.query(QUrl::FullyEncoded);

    if (!m_realm)
        throw ArgumentError(QStringLiteral("realm"), QStringLiteral("The challenge has no realm"));

    const DigestEntries entries = computeResponse({
        .digestUri = digestUri,
        .algorithm = m_algorithm,
        .qop = m_qop,
        .opaque = m_opaque,
        .realm = *m_realm,
        .cnonce = cnonce,
        .nonce = m_nonce,
        .nonceCount = m_nc,
        .username = m_username,
        .password = m_password,
    });

    // Every present value is written in quotes and joined by a comma and a space, for example
    // 'Digest username="u", realm="r"' followed by the rest.
    QStringList written;
    for (const auto &[key, value] : entries) {
        if (value)
            written.append(key + QStringLiteral("=\"") + *value + u'"');
    }
    return QStringLiteral("Digest ") + written.join(QStringLiteral(", "));
}
