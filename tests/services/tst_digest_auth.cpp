/*
 * Tests HTTP Digest authentication as the camera service uses it: MD5 hashing, splitting a
 * WWW-Authenticate value into key and value pairs, building Authorization headers with DigestAuth,
 * and choosing between Digest and Basic from a camera's header. A DigestAuth object takes
 * credentials and an optional cnonce source and loads a challenge with initFromAuthenticateHeader.
 * It then signs each request with getAuthString, which advances the nonce count; loading another
 * digest challenge sets the count back to zero. Tests that compare exact responses inject a fixed
 * cnonce so the hash can be computed in advance.
 */
#include "exceptions/argument_error.h"
#include "services/camera_service.h"
#include "services/digest_auth.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

using Kind = CameraChallenge::Kind;
// Lets the challenge kind serve as a QTest data column.
Q_DECLARE_METATYPE(Kind)

namespace {

// The lambda keeps its own copy of the string and returns it on every call, making each response
// hash reproducible.
DigestAuth::CnonceSource fixedCnonce(const QString &cnonce) {
    return [cnonce] { return cnonce; };
}

} // namespace

class TestDigestAuth : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void md5Hash_data();
    void md5Hash();
    void rfc2617Example();
    void splitAuthenticateHeader_data();
    void splitAuthenticateHeader();
    void authStringLayout();
    void nonceCountRestartsWithChallenge();
    void digestUri_data();
    void digestUri();
    void responseVariants_data();
    void responseVariants();
    void unsupportedAlgorithmFails();
    void missingRealmFails_data();
    void missingRealmFails();
    void headerWithoutDigestChangesNothing();
    void randomCnonce();
    void challengeFromHeader_data();
    void challengeFromHeader();
    void basicAuthString();
};

void TestDigestAuth::md5Hash_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hash");
    // A null QString hashes like empty input; output is 32 lower-case hexadecimal characters.
    QTest::newRow("empty") << QString() << "d41d8cd98f00b204e9800998ecf8427e";
    // UTF-8 bytes, not Latin-1 or UTF-16.
    QTest::newRow("non-ascii") << QStringLiteral("\u00fc") << "c03410a5204b21cd8229ff754688d743";
}

void TestDigestAuth::md5Hash() {
    QFETCH(QString, text);
    QFETCH(QString, hash);
    QCOMPARE(::md5Hash(text), hash);
}

// The worked example of RFC 2617, section 3.5, through the whole path: the
// camera's challenge (whose qop lists auth and auth-int) and one signed GET.
void TestDigestAuth::rfc2617Example() {
    // Credentials and cnonce match the RFC's example, so the final response must equal the
    // published value.
    DigestAuth auth(QStringLiteral("Mufasa"), QStringLiteral("Circle Of Life"),
                    fixedCnonce(QStringLiteral("0a4f113b")));
    // The challenge offers auth and auth-int; the expected header shows that auth is picked.
    auth.initFromAuthenticateHeader(QStringLiteral(
        R"(Digest realm="testrealm@host.com", qop="auth,auth-int", )"
        R"(nonce="dcd98b7102dd2f0e8b11d0f600bfb0c093", opaque="5ccc069c403ebaf9f0171e9517f40e41")"));

    // The uri field holds the path only, without scheme and host. Opaque is echoed back, and no
    // algorithm field is sent because the challenge named none.
    QCOMPARE(auth.getAuthString(QUrl(QStringLiteral("http://www.nowhere.org/dir/index.html"))),
             QStringLiteral(R"(Digest username="Mufasa", realm="testrealm@host.com", )"
                            R"(nonce="dcd98b7102dd2f0e8b11d0f600bfb0c093", uri="/dir/index.html", )"
                            R"(qop="auth", nc="00000001", cnonce="0a4f113b", )"
                            R"(opaque="5ccc069c403ebaf9f0171e9517f40e41", )"
                            R"(response="6629fae49393a05397450978507c4ef1")"));
}

// The rows show that only a value starting with "Digest" in that exact case and followed by a
// blank is split. Parts are cut at every comma with no regard to quotes. A value is everything
// after the first equals sign, with all double quotes removed. A part without an equals sign maps
// to an empty value, and a repeated key keeps its last value.
void TestDigestAuth::splitAuthenticateHeader_data() {
    using Map = QMap<QString, QString>;
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("isDigest");
    QTest::addColumn<Map>("expected"); // the keys that must be there

    QTest::newRow("basic") << R"(Basic realm="cam")" << false << Map{};
    QTest::newRow("scheme in lower case") << R"(digest realm="cam")" << false << Map{};
    QTest::newRow("no blank after scheme") << R"(Digest,realm="cam")" << false << Map{};
    QTest::newRow("quoted and bare")
        << R"(Digest realm="cam", nonce="abc", algorithm=MD5)" << true
        << Map{{"realm", "cam"}, {"nonce", "abc"}, {"algorithm", "MD5"}};
    QTest::newRow("equals kept in value") << R"(Digest nonce="YWJj==", realm="a=b")" << true
                                          << Map{{"nonce", "YWJj=="}, {"realm", "a=b"}};
    QTest::newRow("part without equals")
        << R"(Digest stale, realm="cam")" << true << Map{{"stale", ""}, {"realm", "cam"}};
    QTest::newRow("later key wins")
        << R"(Digest realm="first", realm="second")" << true << Map{{"realm", "second"}};
    QTest::newRow("quoted comma cuts") << R"(Digest qop="auth,auth-int", realm="cam")" << true
                                       << Map{{"qop", "auth"}, {"realm", "cam"}};
    QTest::newRow("quotes inside removed")
        << R"(Digest realm="my "cam"")" << true << Map{{"realm", "my cam"}};
}

void TestDigestAuth::splitAuthenticateHeader() {
    using Map = QMap<QString, QString>;
    QFETCH(QString, header);
    QFETCH(bool, isDigest);
    QFETCH(Map, expected);

    const auto split = ::splitAuthenticateHeader(header);
    QCOMPARE(split.has_value(), isDigest);
    if (!split)
        return;
    // Only listed keys are checked, so stray parts, such as the tail of a quoted list cut at its
    // comma, do not fail a row.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QVERIFY2(split->contains(it.key()), qPrintable(it.key()));
        QCOMPARE(split->value(it.key()), it.value());
    }
}

// Without an injected source the cnonce is 32 lower-case hex characters. The anchored pattern also
// pins the field order and forbids extra fields such as opaque or algorithm when the challenge has
// none.
void TestDigestAuth::authStringLayout() {
    DigestAuth auth(QStringLiteral("u"), QStringLiteral("p"));
    auth.initFromAuthenticateHeader(QStringLiteral(R"(Digest realm="r", nonce="n", qop="auth")"));
    const QString header = auth.getAuthString(QUrl(QStringLiteral("http://127.0.0.1/snap.jpg")));

    static const QRegularExpression layout(QStringLiteral(
        R"(^Digest username="u", realm="r", nonce="n", uri="/snap.jpg", qop="auth", )"
        R"(nc="00000001", cnonce="[0-9a-f]{32}", response="[0-9a-f]{32}"$)"));
    QVERIFY2(layout.match(header).hasMatch(), qPrintable(header));
}

void TestDigestAuth::nonceCountRestartsWithChallenge() {
    DigestAuth auth(QStringLiteral("u"), QStringLiteral("p"), fixedCnonce(QStringLiteral("c")));
    const QString challenge = QStringLiteral(R"(Digest realm="r", nonce="n", qop="auth")");
    auth.initFromAuthenticateHeader(challenge);
    const QUrl uri(QStringLiteral("http://127.0.0.1/snap.jpg"));

    // nc is written as eight zero-padded hexadecimal digits and starts at 1 for the first signed
    // request.
    QVERIFY(auth.getAuthString(uri).contains(QLatin1String(R"(nc="00000001")")));
    const QString second = auth.getAuthString(uri);
    QVERIFY2(second.contains(QLatin1String(R"(nc="00000002")")), qPrintable(second));
    // nc() reports how many requests were signed under the current challenge.
    QCOMPARE(auth.nc(), 2);

    // The count is hexadecimal.
    for (int i = 3; i < 16; ++i)
        auth.getAuthString(uri);
    // After two calls the loop makes 13 more, for i from 3 to 15, so this sixteenth call is
    // written as 00000010.
    QVERIFY(auth.getAuthString(uri).contains(QLatin1String(R"(nc="00000010")")));

    // Loading the same challenge again still sets the count back to zero.
    auth.initFromAuthenticateHeader(challenge);
    QCOMPARE(auth.nc(), 0);
    QVERIFY(auth.getAuthString(uri).contains(QLatin1String(R"(nc="00000001")")));
}

// The uri is the encoded path plus query as it would be sent. The fragment and the port are left
// out, and an empty path becomes "/".
void TestDigestAuth::digestUri_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("digestUri");
    QTest::newRow("path") << "http://127.0.0.1:8080/cgi-bin/snapshot.cgi"
                          << "/cgi-bin/snapshot.cgi";
    QTest::newRow("query") << "http://127.0.0.1/snap.jpg?channel=1&res=hd"
                           << "/snap.jpg?channel=1&res=hd";
    QTest::newRow("fragment dropped") << "http://127.0.0.1/snap.jpg#top"
                                      << "/snap.jpg";
    QTest::newRow("encoded as sent") << "http://127.0.0.1/my%20cam.jpg?name=a%20b"
                                     << "/my%20cam.jpg?name=a%20b";
    QTest::newRow("empty path is the root") << "http://127.0.0.1"
                                            << "/";
}

void TestDigestAuth::digestUri() {
    QFETCH(QString, url);
    QFETCH(QString, digestUri);
    DigestAuth auth(QStringLiteral("u"), QStringLiteral("p"));
    auth.initFromAuthenticateHeader(QStringLiteral(R"(Digest realm="r", nonce="n")"));
    const QString header = auth.getAuthString(QUrl(url));
    QVERIFY2(header.contains(QStringLiteral(R"(uri="%1")").arg(digestUri)), qPrintable(header));
}

// Expected responses computed apart from this code, from the formulas of RFC 2617.
void TestDigestAuth::responseVariants_data() {
    // Each list column holds substrings that the header must contain or must lack.
    QTest::addColumn<QString>("challenge");
    QTest::addColumn<QStringList>("mustHave");
    QTest::addColumn<QStringList>("mustLack");

    QTest::newRow("no qop: response without nc and cnonce, both still sent")
        << R"(Digest realm="r", nonce="n")"
        << QStringList{R"(nc="00000001")", R"(cnonce="0a4f113b")",
                       R"(response="664266ceba83765162b33603af803753")"}
        << QStringList{"qop=", "algorithm=", "opaque="};
    // The bare algorithm token of the challenge is sent back in quotes.
    QTest::newRow("MD5-sess with auth-int")
        << R"(Digest realm="r", nonce="n", qop="auth-int", algorithm=MD5-sess)"
        << QStringList{R"(qop="auth-int")", R"(algorithm="MD5-sess")",
                       R"(response="c32e4b6977273ba7d9ab9b77dc2b337d")"}
        << QStringList{};
    // An unrecognised qop such as custom leaves the response out while still sending qop and nc.
    QTest::newRow("unknown qop: no response")
        << R"(Digest realm="r", nonce="n", qop="custom")"
        << QStringList{R"(qop="custom")", R"(nc="00000001")"} << QStringList{"response="};
}

void TestDigestAuth::responseVariants() {
    QFETCH(QString, challenge);
    QFETCH(QStringList, mustHave);
    QFETCH(QStringList, mustLack);
    DigestAuth auth(QStringLiteral("u"), QStringLiteral("p"),
                    fixedCnonce(QStringLiteral("0a4f113b")));
    auth.initFromAuthenticateHeader(challenge);
    const QString header = auth.getAuthString(QUrl(QStringLiteral("http://127.0.0.1/snap.jpg")));
    for (const QString &part : mustHave)
        QVERIFY2(header.contains(part), qPrintable(header + " lacks " + part));
    for (const QString &part : mustLack)
        QVERIFY2(!header.contains(part), qPrintable(header + " has " + part));
}

void TestDigestAuth::unsupportedAlgorithmFails() {
    DigestAuth auth(QStringLiteral("u"), QStringLiteral("p"));
    // Loading an unknown algorithm succeeds; the error is raised only when a request is signed.
    auth.initFromAuthenticateHeader(
        QStringLiteral(R"(Digest realm="r", nonce="n", algorithm=SHA-256)"));
    try {
        auth.getAuthString(QUrl(QStringLiteral("http://127.0.0.1/snap.jpg")));
        // Reached only if getAuthString returns normally.
        QFAIL("no error");
    } catch (const ArgumentError &error) {
        QCOMPARE(error.name(), QStringLiteral("algorithm"));
        QCOMPARE(error.message(), QStringLiteral("Unsupported algorithm"));
        // toString combines name and message as "Invalid argument (name): message".
        QCOMPARE(error.toString(),
                 QStringLiteral("Invalid argument (algorithm): Unsupported algorithm"));
    }
}

void TestDigestAuth::missingRealmFails_data() {
    QTest::addColumn<QString>("challenge");
    QTest::newRow("digest without realm") << R"(Digest nonce="n", qop="auth")";
    // A non-digest challenge leaves the realm unset, so signing fails the same way as for a digest
    // challenge without one.
    QTest::newRow("not a digest challenge") << R"(Negotiate abc)";
}

void TestDigestAuth::missingRealmFails() {
    QFETCH(QString, challenge);
    DigestAuth auth(QStringLiteral("u"), QStringLiteral("p"));
    auth.initFromAuthenticateHeader(challenge);
    QVERIFY_THROWS_EXCEPTION(ArgumentError,
                             auth.getAuthString(QUrl(QStringLiteral("http://127.0.0.1/a"))));
}

// Pins how new challenges merge into the stored state.
void TestDigestAuth::headerWithoutDigestChangesNothing() {
    DigestAuth auth(QStringLiteral("u"), QStringLiteral("p"));
    auth.initFromAuthenticateHeader(
        QStringLiteral(R"(Digest realm="r", nonce="n1", qop="auth", opaque="o")"));
    auth.getAuthString(QUrl(QStringLiteral("http://127.0.0.1/a")));

    // A value that is not a digest challenge is ignored completely, including the count, which
    // stays at the one request signed.
    auth.initFromAuthenticateHeader(QStringLiteral(R"(Basic realm="other")"));
    QCOMPARE(auth.realm(), std::optional<QString>(QStringLiteral("r")));
    QCOMPARE(auth.nc(), 1);

    // Keys missing from a new challenge keep their values.
    auth.initFromAuthenticateHeader(QStringLiteral(R"(Digest nonce="n2")"));
    QCOMPARE(auth.nonce(), std::optional<QString>(QStringLiteral("n2")));
    QCOMPARE(auth.realm(), std::optional<QString>(QStringLiteral("r")));
    QCOMPARE(auth.qop(), std::optional<QString>(QStringLiteral("auth")));
    QCOMPARE(auth.opaque(), std::optional<QString>(QStringLiteral("o")));
    // algorithm stays unset because no challenge in this test named one.
    QCOMPARE(auth.algorithm(), std::nullopt);
    // Any digest challenge resets the count, even one that only replaces the nonce.
    QCOMPARE(auth.nc(), 0);
}

void TestDigestAuth::randomCnonce() {
    static const QRegularExpression hex32(QStringLiteral("^[0-9a-f]{32}$"));
    // With the default source, two calls give different values.
    const QString first = DigestAuth::randomCnonce();
    const QString second = DigestAuth::randomCnonce();
    QVERIFY(hex32.match(first).hasMatch());
    QVERIFY(hex32.match(second).hasMatch());
    QVERIFY(first != second);

    // The source is injectable: the same seed gives the same nonce.
    QRandomGenerator a(7), b(7);
    QCOMPARE(DigestAuth::randomCnonce(&a), DigestAuth::randomCnonce(&b));
}

// The rows show that Digest is chosen whenever it appears, before or after Basic and in any case.
// Basic is chosen only when no Digest is offered. Any other scheme, or an empty value, is
// unsupported.
void TestDigestAuth::challengeFromHeader_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("realm"); // of the digest state; empty for none

    QTest::newRow("digest") << R"(Digest realm="d", nonce="n", qop="auth")" << Kind::Digest << "d";
    QTest::newRow("basic") << R"(Basic realm="b")" << Kind::Basic << "";
    QTest::newRow("basic, no parameters") << "Basic" << Kind::Basic << "";
    QTest::newRow("digest then basic")
        << R"(Digest realm="d", nonce="n", Basic realm="b")" << Kind::Digest << "d";
    QTest::newRow("basic then digest")
        << R"(Basic realm="b", Digest realm="d", nonce="n")" << Kind::Digest << "d";
    QTest::newRow("scheme in any case") << R"(DIGEST realm="d", nonce="n")" << Kind::Digest << "d";
    QTest::newRow("basic inside a quoted realm")
        << R"(Digest realm="Basic, cam", nonce="n")" << Kind::Digest << "Basic";
    QTest::newRow("other scheme") << R"(Bearer realm="x")" << Kind::Unsupported << "";
    QTest::newRow("empty value") << "" << Kind::Unsupported << "";
}

void TestDigestAuth::challengeFromHeader() {
    QFETCH(QString, header);
    QFETCH(Kind, kind);
    QFETCH(QString, realm);

    const CameraChallenge challenge =
        CameraService::challengeFromHeader(header, QStringLiteral("u"), QStringLiteral("p"));
    QCOMPARE(challenge.kind, kind);
    // A digest state is made for Digest and Unsupported results but not for Basic. For Unsupported
    // its realm is unset, hence the empty column value.
    QCOMPARE(challenge.digest.has_value(), kind == Kind::Digest || kind == Kind::Unsupported);
    if (challenge.digest) {
        QCOMPARE(challenge.digest->realm().value_or(QString()), realm);
        QCOMPARE(challenge.digest->username(), QStringLiteral("u"));
        // No request has been signed yet, so the count is zero.
        QCOMPARE(challenge.digest->nc(), 0);
    }
}

void TestDigestAuth::basicAuthString() {
    // The result is the ready header value: "Basic " followed by the Base64 of username, colon and
    // password.
    QCOMPARE(
        CameraService::basicAuthString(QStringLiteral("Aladdin"), QStringLiteral("open sesame")),
        QByteArray("Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ=="));
    // RFC 7617: user-pass in UTF-8.
    QCOMPARE(CameraService::basicAuthString(QStringLiteral("test"), QStringLiteral("123\u00a3")),
             QByteArray("Basic dGVzdDoxMjPCow=="));
}

// The digest tests need no GUI, so a core application object is enough.
QTEST_GUILESS_MAIN(TestDigestAuth)
#include "tst_digest_auth.moc"
