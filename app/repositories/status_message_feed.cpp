/*
 * Fetches the status feed over HTTPS and turns its body into StatusMessage values: the request
 * trusts the extra CA certificates, any answer but 200 becomes StatusMessageFeedException, and
 * parse decodes the body by its charset, reads it as strict JSON and fills each message, marking
 * it seen when its id is among the given ids.
 */
#include "repositories/status_message_feed.h"

#include "protocol/src/api/strict_json.h"

#include "build_settings.h"

#include <QNetworkRequest>
#include <QStringDecoder>

namespace {

// Both an HttpException for a status and a completed answer with a status other than 200 become
// StatusMessageFeedException; any other HttpException passes through unchanged.
QCoro::Task<HttpResponse> get(HttpClient http, QNetworkRequest request) {
    std::optional<HttpResponse> response;
    try {
        response =
            co_await http.send("GET", std::move(request), {}, StatusMessageFeed::kAnswerLimit);
    } catch (const HttpException &error) {
        if (error.reason() == HttpException::Reason::Status)
            throw StatusMessageFeedException();
        throw;
    }
    if (response->statusCode != 200)
        throw StatusMessageFeedException();
    co_return std::move(*response);
}

// The body as text: the charset the Content-Type names; without one UTF-8
// for a JSON type (JSON is UTF-8 by definition) and Latin-1 otherwise, as
// for a charset that is not known.
QString decodedBody(const HttpResponse &response) {
    // For example "application/json; Charset=\"utf-8\"" gives the type application/json and the
    // charset utf-8, because the parameter name is matched without regard to case and the quotes
    // are stripped.
    const QList<QByteArray> parts = response.header("Content-Type").split(';');
    const QByteArray type = parts.value(0).trimmed().toLower();
    QByteArray charset;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts[i].trimmed();
        if (parameter.toLower().startsWith("charset=")) {
            charset = parameter.mid(8).trimmed();
            if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"'))
                charset = charset.mid(1, charset.size() - 2);
            break;
        }
    }
    if (charset.isEmpty() && (type == "application/json" || type.endsWith("+json")))
        charset = "UTF-8";
    // A named charset that QStringDecoder does not know falls through to Latin-1.
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(response.body);
    }
    return QString::fromLatin1(response.body);
}

// An absent key and a JSON null both mean no value; any other type that is not a string throws,
// and the error names the field's path.
std::optional<QString> optionalText(const JsonFields &fields, QStringView key) {
    const QJsonValue value = fields.json().value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw JsonTypeError(fields.pathOf(key) + QStringLiteral(" must be text"));
    return value.toString();
}

// Absent or null reads as false; only a JSON boolean is accepted otherwise.
bool optionalFlag(const JsonFields &fields, QStringView key) {
    const QJsonValue value = fields.json().value(key);
    if (value.isUndefined() || value.isNull())
        return false;
    if (!value.isBool())
        throw JsonTypeError(fields.pathOf(key) + QStringLiteral(" must be true or false"));
    return value.toBool();
}

} // namespace

QUrl StatusMessageFeed::defaultUrl() {
    return QUrl(QString::fromUtf8(BuildSettings::statusFeedUrl));
}

// m_http uses m_extraCaCertificates, which is declared before it and so is already set when m_http
// is built; swapping the two declarations would hand it an empty list.
StatusMessageFeed::StatusMessageFeed(QUrl url, QList<QSslCertificate> extraCaCertificates,
                                     QNetworkAccessManager *network, HttpLimits limits)
    : m_url(std::move(url))
    , m_extraCaCertificates(std::move(extraCaCertificates))
    , m_http(QStringLiteral("StatusMessageFeed"), limits, network,
             trustShareKey(m_extraCaCertificates)) {}

QCoro::Task<HttpResponse> StatusMessageFeed::fetch() const {
    QNetworkRequest request(m_url);
    // The extra certificates are attached to the request itself as well as to the client.
    httpsTrusting(request, m_extraCaCertificates);
    return get(m_http, std::move(request));
}

QList<StatusMessage> StatusMessageFeed::parse(const HttpResponse &response,
                                              const QStringList &seenIds) {
    // The decoded text is encoded to UTF-8 again, so the strict parser always reads UTF-8 whatever
    // the body's charset was.
    const QJsonValue document = parseStrictJson(decodedBody(response).toUtf8());
    const QString path = QStringLiteral("messages");
    // The root must hold a "messages" array; each element then gets a path such as the one for
    // index 2, which error messages report.
    const QJsonArray elements = JsonFields(document, QString()).array(path);
    QList<StatusMessage> messages;
    messages.reserve(elements.size());
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const JsonFields element(elements[i], jsonIndexPath(path, i));
        StatusMessage message;
        // id is required, unlike the other fields; seen needs an exact, case-sensitive match of
        // the id.
        message.id = element.text(u"id");
        message.version = optionalText(element, u"version");
        message.lower = optionalFlag(element, u"lower");
        message.higher = optionalFlag(element, u"higher");
        message.message = optionalText(element, u"message");
        message.icon = optionalText(element, u"icon");
        message.seen = seenIds.contains(message.id);
        messages.append(std::move(message));
    }
    return messages;
}
