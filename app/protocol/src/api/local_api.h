#pragma once

// The configurations a central unit offers on the local network: the list
// file and the ".gui" files of its web server on port 55959.

#include "protocol/src/api/configuration_file.h"
#include "protocol/src/api/http_client.h"
#include "protocol/src/models/parsed_xml.h"
#include "utils/printable_error.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>

class QNetworkAccessManager;

// One line of the list file.
struct LocalConfiguration {
    QString name;          // file name without ".gui"
    qint64 timestamp = 0;  // when Tarnel last wrote it
    qint64 idInTarnel = 0; // the same across updates of the configuration

    bool operator==(const LocalConfiguration &) const = default;
};

class LocalConfigurationsFileParseException : public PrintableError {
public:
    explicit LocalConfigurationsFileParseException(const QString &message)
        : PrintableError(QStringLiteral("LocalConfigurationsParseException: ") + message)
        , m_message(message) {}

    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

// Reads the list file: a "KV" line, one "name;timestamp;idInTarnel" line per
// configuration, a closing "KV" line and a final line feed. Throws
// LocalConfigurationsFileParseException ("Invalid format", "Invalid
// configuration line"); never returns part of a list.
QList<LocalConfiguration> parseLocalConfigurationsFile(const QString &text);

class LocalApi {
public:
    static constexpr quint16 kPort = 55959;
    static constexpr std::chrono::milliseconds kConnectTimeout{4000};
    // The answer itself has no time limit, but one that stops coming fails.
    static constexpr std::chrono::milliseconds kInactivityLimit{60000};
    // A list line takes some tens of bytes: this is room for tens of
    // thousands of configurations.
    static constexpr qint64 kListFileLimit = 1024 * 1024;

    // Without `network`, every LocalApi shares one manager made on first use.
    explicit LocalApi(QNetworkAccessManager *network = nullptr,
                      HttpLimits limits = {kConnectTimeout, kInactivityLimit});

    // The list file of the unit at `ipAddress` (an address or a host name).
    // Throws HttpException (TooLarge past kListFileLimit) or
    // LocalConfigurationsFileParseException.
    QCoro::Task<QList<LocalConfiguration>> getConfigurations(QString ipAddress) const;

    // Downloads, decodes and parses the configuration called `name`; the
    // decoding and parsing run off the calling thread. Throws HttpException
    // (TooLarge past kConfigurationFileLimit), XMLDecodeException or
    // XMLParseException.
    QCoro::Task<ParsedXML> getParsedXMLConfiguration(QString ipAddress, QString name) const;

private:
    HttpClient m_http;
};
