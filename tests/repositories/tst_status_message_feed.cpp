// The status-message feed against a local HTTPS fake whose CA is trusted only
// through the feed's constructor: the document's messages, the ids already
// shown, the charset of the answer and every kind of failure.

#include "persistence/records/simple_entities.h"
#include "protocol/src/api/strict_json.h"
#include "repositories/status_message_feed.h"
#include "repositories/status_messages_repository.h"

#include "../repositories/store_fixture.h"
#include "support/fake_cloud_api.h"
#include "support/test_certificates.h"
#include "support/wait_for_task.h"

#include <QTcpServer>
#include <QtTest>

using testsupport::failureOf;
using testsupport::waitForTask;

namespace {

// The test certificate is made for this address in initTestCase, so the feed URL must use it for
// TLS to succeed.
const QString FeedHost = QStringLiteral("127.0.0.70");
const QString FeedPath = QStringLiteral("/brelvo.json");

// The arguments follow the field order of StatusMessage. The defaults stand for a message with
// only an id: no version, text or icon, both flags false, and not seen.
StatusMessage message(const QString &id, std::optional<QString> version = {}, bool lower = false,
                      bool higher = false, std::optional<QString> text = {},
                      std::optional<QString> icon = {}, bool seen = false) {
    return {id, std::move(version), lower, higher, std::move(text), std::move(icon), seen};
}

// A null contentType, such as QByteArray(), sends no Content-Type header at all. That is how the
// "no content type" charset row gets its answer.
HttpResponse answer(const QByteArray &contentType, const QByteArray &body) {
    HttpResponse response{200, body, {}};
    if (!contentType.isNull())
        response.headers.append({"Content-Type", contentType});
    return response;
}

} // namespace

// The certificates and the fake server are made once in initTestCase and shared by all tests. init
// resets the fake and makes a fresh store before each test.
class TestStatusMessageFeed : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup() { m_store.reset(); }

    void documents_data();
    void documents();
    void seenIdsAreTheStoredOnes();
    void idsRecordedWhileTheRequestRunsCountAsSeen();
    void statusOtherThan200_data();
    void statusOtherThan200();
    void transportFailures_data();
    void transportFailures();
    void documentOverItsLimitFails_data();
    void documentOverItsLimitFails();

    void charsets_data();
    void charsets();
    void badDocuments_data();
    void badDocuments();

private:
    // The port comes from the running fake, so the URL is only valid after initTestCase has
    // started it.
    QUrl feedUrl() const {
        return QUrl(
            QStringLiteral("https://%1:%2%3").arg(FeedHost).arg(m_fake.port()).arg(FeedPath));
    }
    // Each repository gets a feed that is given the test CA in its constructor; transportFailures
    // passes an empty list instead.
    StatusMessagesRepository repository() const {
        return StatusMessagesRepository(m_store->boxes.statusMessages,
                                        StatusMessageFeed(feedUrl(), m_certificates.ca()));
    }

    testsupport::TestCertificates m_certificates;
    testsupport::FakeCloudApi m_fake;
    std::unique_ptr<StoreFixture> m_store;
};

void TestStatusMessageFeed::initTestCase() {
    QString error;
    // A failure here reports the certificate tool's error text, and a failed start reports the
    // fake's.
    QVERIFY2(m_certificates.make({FeedHost}, &error), qPrintable(error));
    QVERIFY2(m_fake.start(FeedHost, m_certificates.certificateFile(), m_certificates.keyFile()),
             qPrintable(m_fake.error()));
}

void TestStatusMessageFeed::init() {
    QVERIFY(m_fake.reset());
    m_store = std::make_unique<StoreFixture>();
}

void TestStatusMessageFeed::documents_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QList<StatusMessage>>("expected");

    QTest::newRow("no messages") << QByteArray(R"({"messages": []})") << QList<StatusMessage>{};
    QTest::newRow("only an id") << QByteArray(R"({"messages": [{"id": "a"}]})")
                                << QList<StatusMessage>{message("a")};
    // Members that are null are read as absent, so this row gives the same message as the id-only
    // row.
    QTest::newRow("nulls") << QByteArray(R"({"messages": [{"id": "a", "version": null,
                               "lower": null, "higher": null, "message": null, "icon": null}]})")
                           << QList<StatusMessage>{message("a")};
    // The extra members "extra" and "generated" are ignored. The messages keep the document's
    // order, m2 before m1, and m1's missing "lower" reads as false.
    QTest::newRow("every member, in document order")
        << QByteArray(R"({"messages": [
               {"id": "m2", "version": "1.0.96", "lower": true, "higher": false,
                "message": "Maintenance tonight", "icon": "warning", "extra": [1, 2]},
               {"id": "m1", "version": "2.0.0", "higher": true, "message": "New version"}],
              "generated": "2024-01-01"})")
        << QList<StatusMessage>{
               message("m2", "1.0.96", true, false, "Maintenance tonight", "warning"),
               message("m1", "2.0.0", false, true, "New version")};
    // Served as application/json without a charset.
    QTest::newRow("UTF-8 text") << QByteArray(
                                       R"({"messages": [{"id": "é", "message": "Grüße 🙂"}]})")
                                << QList<StatusMessage>{message(QStringLiteral("é"), {}, false,
                                                                false,
                                                                QStringLiteral("Grüße 🙂"))};
}

void TestStatusMessageFeed::documents() {
    QFETCH(QByteArray, body);
    QFETCH(QList<StatusMessage>, expected);
    QVERIFY(m_fake.route("GET", FeedPath, 200, body));

    // The feed must make exactly one GET on the feed path, without Authorization or Cookie
    // headers.
    QCOMPARE(waitForTask(repository().getMessagesFromS3()), expected);
    const auto requests = m_fake.requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].method, QStringLiteral("GET"));
    QCOMPARE(requests[0].path, FeedPath);
    QVERIFY(requests[0].headerValues(QStringLiteral("Authorization")).isEmpty());
    QVERIFY(requests[0].headerValues(QStringLiteral("Cookie")).isEmpty());
}

void TestStatusMessageFeed::seenIdsAreTheStoredOnes() {
    QVERIFY(m_fake.route("GET", FeedPath, 200,
                         R"({"messages": [{"id": "a"}, {"id": "b"}, {"id": "c"}]})"));
    // a and c are stored, and x is stored but not in the document. So the result marks the first
    // and third messages seen and the second unseen, and x is ignored.
    for (const char *id : {"c", "a", "x"})
        waitForTask(m_store->boxes.statusMessages->add(StatusMessageEntity::create(id)));

    const QList<StatusMessage> messages = waitForTask(repository().getMessagesFromS3());
    QCOMPARE(messages.size(), 3);
    QCOMPARE(messages[0].seen, true);
    QCOMPARE(messages[1].seen, false);
    QCOMPARE(messages[2].seen, true);
    // Nothing is stored by fetching.
    QCOMPARE(m_store->boxes.statusMessages->length(), 3);
}

void TestStatusMessageFeed::idsRecordedWhileTheRequestRunsCountAsSeen() {
    QVERIFY(m_fake.route("GET", FeedPath, 200, R"({"messages": [{"id": "a"}]})", {}, 300));
    // The request starts before the id is added, and the id still counts as seen. So the stored
    // ids are checked once the answer is in, not when the request starts.
    auto pending = repository().getMessagesFromS3();
    waitForTask(m_store->boxes.statusMessages->add(StatusMessageEntity::create("a")));
    QCOMPARE(waitForTask(std::move(pending)),
             QList<StatusMessage>{message("a", {}, false, false, {}, {}, true)});
}

void TestStatusMessageFeed::statusOtherThan200_data() {
    QTest::addColumn<int>("status");
    // 201 and 203 are success codes, yet they fail like 404 and 500: only 200 is accepted.
    QTest::newRow("404") << 404;
    QTest::newRow("500") << 500;
    QTest::newRow("201") << 201;
    QTest::newRow("203") << 203;
}

void TestStatusMessageFeed::statusOtherThan200() {
    QFETCH(int, status);
    QVERIFY(m_fake.route("GET", FeedPath, status, R"({"messages": [{"id": "a"}]})"));
    const auto failure = failureOf<StatusMessageFeedException>(repository().getMessagesFromS3());
    QVERIFY(failure);
    // Every status other than 200 gives the same fixed failure text.
    QCOMPARE(failure->toString(), QStringLiteral("Failed to load status messages"));
}

void TestStatusMessageFeed::transportFailures_data() {
    QTest::addColumn<bool>("trustTheCa");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<HttpException::Reason>("reason");
    // With an empty CA list the test certificate is not trusted, and the handshake fails with
    // Reason::Tls.
    QTest::newRow("untrusted certificate") << false << true << HttpException::Reason::Tls;
    QTest::newRow("nothing listens") << true << false << HttpException::Reason::ConnectionRefused;
}

void TestStatusMessageFeed::transportFailures() {
    QFETCH(bool, trustTheCa);
    QFETCH(bool, listening);
    QFETCH(HttpException::Reason, reason);
    QVERIFY(m_fake.route("GET", FeedPath, 200, R"({"messages": []})"));

    QUrl url = feedUrl();
    if (!listening) {
        // closed listens only long enough to take a free port. It is destroyed when this block
        // ends, so nothing listens on that port when the request is made.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress(FeedHost)));
        url.setPort(closed.serverPort());
    }
    const StatusMessagesRepository repository(
        m_store->boxes.statusMessages,
        StatusMessageFeed(url, trustTheCa ? m_certificates.ca() : QList<QSslCertificate>()));
    const auto failure = failureOf<HttpException>(repository.getMessagesFromS3());
    QVERIFY(failure);
    QCOMPARE(failure->reason(), reason);
    // In neither case does a request reach the fake: the handshake fails in one, and the other
    // points at a different port.
    QVERIFY(m_fake.requests().isEmpty());
}

void TestStatusMessageFeed::documentOverItsLimitFails_data() {
    QTest::addColumn<qint64>("size");
    // A document of exactly kAnswerLimit bytes is accepted, and one byte more is refused.
    QTest::newRow("at the limit") << StatusMessageFeed::kAnswerLimit;
    QTest::newRow("one byte over") << StatusMessageFeed::kAnswerLimit + 1;
}

void TestStatusMessageFeed::documentOverItsLimitFails() {
    QFETCH(qint64, size);
    const QByteArray document = R"({"messages": [{"id": "a"}]})";
    // The padding is spaces, which JSON allows after the document, so only the size decides the
    // outcome.
    QVERIFY(m_fake.route(QStringLiteral("GET"), FeedPath, 200,
                         document + QByteArray(size - document.size(), ' ')));
    if (size <= StatusMessageFeed::kAnswerLimit) {
        QCOMPARE(waitForTask(repository().getMessagesFromS3()).size(), 1);
        return;
    }
    const auto failure = failureOf<HttpException>(repository().getMessagesFromS3());
    QVERIFY(failure);
    QCOMPARE(failure->reason(), HttpException::Reason::TooLarge);
    // An answer over the limit fails with Reason::TooLarge, and no response is attached to the
    // failure.
    QVERIFY(!failure->response());
}

// JSON without a charset is UTF-8; anything else without a known charset is Latin-1.
void TestStatusMessageFeed::charsets_data() {
    QTest::addColumn<QByteArray>("contentType"); // null: no header
    QTest::addColumn<QByteArray>("text");        // the message member's bytes
    QTest::addColumn<QString>("expected");

    const QByteArray utf8 = QStringLiteral("Grüße").toUtf8();
    const QByteArray latin1 = QStringLiteral("Grüße").toLatin1();
    // This is the UTF-8 bytes of "Grüße" decoded as Latin-1, so ü and ß each turn into two
    // characters. It is the expected text whenever the body falls back to Latin-1.
    const QString misread = QString::fromLatin1(utf8);
    QTest::newRow("JSON without charset") << QByteArray("application/json") << utf8 << "Grüße";
    // The media type is matched without regard to case, and its parameters other than charset are
    // ignored.
    QTest::newRow("JSON type with parameters")
        << QByteArray("Application/JSON ; q=1") << utf8 << "Grüße";
    // A type with the +json suffix counts as JSON and defaults to UTF-8.
    QTest::newRow("problem+json") << QByteArray("application/problem+json") << utf8 << "Grüße";
    QTest::newRow("utf-8 named") << QByteArray("text/plain; charset=utf-8") << utf8 << "Grüße";
    QTest::newRow("quoted charset")
        << QByteArray("application/json; charset=\"UTF-8\"") << utf8 << "Grüße";
    // Latin-1 bytes decode correctly when the charset names Latin-1.
    QTest::newRow("latin-1 named")
        << QByteArray("application/json; charset=ISO-8859-1") << latin1 << "Grüße";
    // text/plain without a charset falls back to Latin-1, so UTF-8 bytes are misread.
    QTest::newRow("text without charset") << QByteArray("text/plain") << utf8 << misread;
    QTest::newRow("no content type") << QByteArray() << utf8 << misread;
    // A charset name that is not recognised also falls back to Latin-1, even on a JSON type.
    QTest::newRow("unknown charset")
        << QByteArray("application/json; charset=x-nothing-known") << utf8 << misread;
}

void TestStatusMessageFeed::charsets() {
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    const QByteArray body = R"({"messages": [{"id": "a", "message": ")" + text + R"("}]})";
    // parse is called directly with a built answer and an empty second argument, so no network
    // request is made.
    const QList<StatusMessage> messages = StatusMessageFeed::parse(answer(contentType, body), {});
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].message, std::optional<QString>(expected));
}

void TestStatusMessageFeed::badDocuments_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");

    // An empty expected message matches any error text, since every string contains the empty
    // string; these rows only check that JsonTypeError is thrown.
    QTest::newRow("not JSON") << QByteArray("<html>") << QString();
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("an array") << QByteArray(R"([{"id": "a"}])") << "the answer must be an object";
    QTest::newRow("no messages") << QByteArray(R"({"items": []})") << "messages is missing";
    QTest::newRow("messages an object")
        << QByteArray(R"({"messages": {"id": "a"}})") << "messages must be an array";
    QTest::newRow("an element that is text")
        << QByteArray(R"({"messages": ["a"]})") << "messages[0] must be an object";
    // The first element is valid, so the error path has to name index 1.
    QTest::newRow("no id") << QByteArray(R"({"messages": [{"id": "a"}, {"message": "x"}]})")
                           << "messages[1].id is missing";
    QTest::newRow("a numeric id") << QByteArray(R"({"messages": [{"id": 7}]})")
                                  << "messages[0].id must be text";
    QTest::newRow("a numeric version") << QByteArray(R"({"messages": [{"id": "a", "version": 1}]})")
                                       << "messages[0].version must be text";
    QTest::newRow("lower as text") << QByteArray(R"({"messages": [{"id": "a", "lower": "yes"}]})")
                                   << "messages[0].lower must be true or false";
    QTest::newRow("higher as a number") << QByteArray(R"({"messages": [{"id": "a", "higher": 1}]})")
                                        << "messages[0].higher must be true or false";
    QTest::newRow("an object as message")
        << QByteArray(R"({"messages": [{"id": "a", "message": {}}]})")
        << "messages[0].message must be text";
    QTest::newRow("a list as icon") << QByteArray(R"({"messages": [{"id": "a", "icon": []}]})")
                                    << "messages[0].icon must be text";
}

// Only JsonTypeError is caught; any other exception type from parse fails the test.
void TestStatusMessageFeed::badDocuments() {
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    try {
        StatusMessageFeed::parse(answer("application/json", body), {});
        QFAIL("the document was accepted");
    } catch (const JsonTypeError &error) {
        QVERIFY2(error.toString().contains(message), qPrintable(error.toString()));
    }
}

QTEST_GUILESS_MAIN(TestStatusMessageFeed)
#include "tst_status_message_feed.moc"
