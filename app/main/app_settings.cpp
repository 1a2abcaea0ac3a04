/*
 * Builds the settings from compiled-in defaults, then applies command-line overrides.
 * fromArguments pairs each option name with a setter closure. The closure checks a value and, only
 * if it fits, writes the matching field of the local copy, so a rejected value leaves the default
 * in place. Host options must pass a host-name pattern, address options an https check, and the CA
 * option needs a readable file with at least one PEM certificate. Problems are collected as text
 * when a list is given, and they never stop the parsing.
 */
#include "main/app_settings.h"

#include "build_settings.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// The lookahead caps the whole name at 253 characters. Each label has 1 to 63 characters and
// starts and ends with a letter or digit, so "unit-1.local" matches while "-unit" and "unit:8080"
// do not.
bool isHostName(const QString &value) {
    // Dot-separated labels of letters, digits and inner hyphens; IPv4
    // addresses fit too. No port, path or credentials.
    static const QRegularExpression pattern(
        QStringLiteral("^(?=.{1,253}$)[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?"
                       "(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    return pattern.match(value).hasMatch();
}

std::optional<QUrl> httpsUrl(const QString &value) {
    const QUrl url(value, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
        !url.userInfo().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace

AppSettings AppSettings::defaults() {
    AppSettings settings;
    settings.demoHost = QString::fromUtf8(BuildSettings::demoHost);
    settings.cloudApiBaseUrl = QUrl(QString::fromUtf8(BuildSettings::cloudApiBaseUrl));
    settings.brokerHost = QString::fromUtf8(BuildSettings::brokerHost);
    settings.statusFeedUrl = QUrl(QString::fromUtf8(BuildSettings::statusFeedUrl));
    settings.portalHost = QString::fromUtf8(BuildSettings::portalHost);
    settings.websiteHost = QString::fromUtf8(BuildSettings::websiteHost);
    return settings;
}

AppSettings AppSettings::fromArguments(const QStringList &arguments, QStringList *problems) {
    AppSettings settings = defaults();
    // With no list given, problems are dropped, and only the returned settings show what took
    // effect.
    auto problem = [problems](const QString &text) {
        if (problems)
            problems->append(text);
    };

    // Each option's setter answers whether the value fits.
    using Setter = std::function<bool(const QString &)>;
    // The setters hold references to fields of settings. They live only in the local options
    // table, so they never outlive it.
    auto host = [](QString &field) {
        return Setter([&field](const QString &value) {
            if (!isHostName(value))
                return false;
            field = value;
            return true;
        });
    };
    auto url = [](QUrl &field) {
        return Setter([&field](const QString &value) {
            const auto parsed = httpsUrl(value);
            if (!parsed)
                return false;
            field = *parsed;
            return true;
        });
    };
    const std::pair<QLatin1String, Setter> options[] = {
        {QLatin1String("--demo-host"), host(settings.demoHost)},
        {QLatin1String("--cloud-api"), url(settings.cloudApiBaseUrl)},
        {QLatin1String("--broker-host"), host(settings.brokerHost)},
        {QLatin1String("--status-feed"), url(settings.statusFeedUrl)},
        {QLatin1String("--portal-host"), host(settings.portalHost)},
        {QLatin1String("--website-host"), host(settings.websiteHost)},
        {QLatin1String("--extra-ca"), Setter([&settings](const QString &value) {
             const QFileInfo file(value);
             if (!file.isFile() || !file.isReadable())
                 return false;
             const auto certificates =
                 QSslCertificate::fromPath(file.absoluteFilePath(), QSsl::Pem);
             if (certificates.isEmpty())
                 return false;
             // The path and the certificates are set together, and only after both checks pass.
             settings.extraCaFile = file.absoluteFilePath();
             settings.extraCaCertificates = certificates;
             return true;
         })},
    };

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? argument : argument.left(equals);
        const auto option = std::find_if(std::begin(options), std::end(options),
                                         [&name](const auto &o) { return o.first == name; });
        if (option == std::end(options)) {
            problem(QStringLiteral("Unknown argument: %1").arg(argument));
            continue;
        }
        QString value;
        if (equals >= 0) {
            value = argument.mid(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken even if it looks like an option. "--demo-host
            // --broker-host" gives the value "--broker-host", which fails the host pattern and is
            // reported, so --broker-host is never read as an option.
            value = arguments.at(++i);
        } else {
            problem(QStringLiteral("%1 needs a value").arg(name));
            continue;
        }
        // Setters overwrite, so for a repeated option the last fitting value wins.
        if (!option->second(value)) {
            // An address may carry credentials; they are never printed.
            const QString shown = value.contains(QLatin1String("://"))
                                      ? QUrl(value).toString(QUrl::RemoveUserInfo)
                                      : value;
            problem(QStringLiteral("%1: unusable value \"%2\"").arg(name, shown));
        }
    }
    return settings;
}
