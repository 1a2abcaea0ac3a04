#include "protocol/src/api/local_api.h"

#include "protocol/src/utils/integer_parser.h"
#include "protocol/src/utils/off_thread.h"

#include <QUrl>

#include <optional>

namespace {

const QString ListFileName = QStringLiteral("Fenwa_V2.txt");

// A file under "/gui_files/". The name is percent-encoded whole, so that no
// character of it can end the path, start a query or leave the folder.
QUrl fileUrl(const QString &ipAddress, const QString &fileName) {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(ipAddress);
    url.setPort(LocalApi::kPort);
    url.setPath(QStringLiteral("/gui_files/") +
                    QString::fromLatin1(QUrl::toPercentEncoding(fileName)),
                QUrl::TolerantMode);
    return url;
}

// A number field: a decimal integer with optional white space around it
// (the carriage return of a CRLF line end included).
std::optional<qint64> decimalField(QStringView field) {
    // The shared parser also reads "0x" forms; the list file has none.
    if (field.contains(u'x', Qt::CaseInsensitive))
        return std::nullopt;
    return parseInteger(field);
}

} // namespace

QList<LocalConfiguration> parseLocalConfigurationsFile(const QString &text) {
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    const qsizetype n = lines.size();
    if (n <= 2 || !lines[0].startsWith(u"KV") || !lines[n - 2].startsWith(u"KV"))
        throw LocalConfigurationsFileParseException(QStringLiteral("Invalid format"));

    QList<LocalConfiguration> configurations;
    for (qsizetype i = 1; i <= n - 3; ++i) {
        const QList<QStringView> fields = lines[i].split(u';');
        if (fields.size() < 3)
            continue;
        const std::optional<qint64> timestamp = decimalField(fields[1]);
        const std::optional<qint64> idInTarnel = decimalField(fields[2]);
        if (!timestamp || !idInTarnel)
            throw LocalConfigurationsFileParseException(
                QStringLiteral("Invalid configuration line"));
        configurations.append({fields[0].toString(), *timestamp, *idInTarnel});
    }
    return configurations;
}

LocalApi::LocalApi(QNetworkAccessManager *network, HttpLimits limits)
    : m_http(QStringLiteral("LocalApi"), limits, network) {}

QCoro::Task<QList<LocalConfiguration>> LocalApi::getConfigurations(QString ipAddress) const {
    const HttpClient http = m_http; // this object may be gone when the answer comes
    const HttpResponse response = co_await http.send(
        "GET", QNetworkRequest(fileUrl(ipAddress, ListFileName)), {}, kListFileLimit);
    // Named, not a temporary of the co_await: GCC 12 destroys such lambdas twice.
    auto parse = [body = response.body] {
        return parseLocalConfigurationsFile(QString::fromUtf8(body));
    };
    QList<LocalConfiguration> configurations = co_await offThread(std::move(parse));
    co_return configurations;
}

QCoro::Task<ParsedXML> LocalApi::getParsedXMLConfiguration(QString ipAddress, QString name) const {
    const HttpClient http = m_http;
    const HttpResponse response = co_await http.send(
        "GET", QNetworkRequest(fileUrl(ipAddress, name + QStringLiteral(".gui"))), {},
        kConfigurationFileLimit);
    auto parse = [body = response.body] { return parseConfigurationFile(body); };
    ParsedXML parsed = co_await offThread(std::move(parse));
    co_return parsed;
}
