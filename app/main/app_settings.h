#pragma once

// The settings that stand in for the maker's servers: compiled-in defaults,
// overridable on the host program's command line so that tests and a local
// simulator can take their place. Nothing else configures the application.
//
//   --demo-host HOST     the demonstration central unit
//   --cloud-api URL      the cloud REST API's base address (https)
//   --broker-host HOST   the cloud message broker
//   --status-feed URL    the status-message feed (https)
//   --portal-host HOST   the cloud portal (registration, password reset)
//   --website-host HOST  the public web site
//   --extra-ca FILE      one more trusted CA certificate (PEM)
//
// Each option takes its value as the next argument or after "=".

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QUrl>

struct AppSettings {
    QString demoHost;
    QUrl cloudApiBaseUrl;
    QString brokerHost;
    QUrl statusFeedUrl;
    QString portalHost;
    QString websiteHost;
    // Absolute path of the extra CA file; empty for none.
    QString extraCaFile;
    QList<QSslCertificate> extraCaCertificates;

    // The compiled-in settings.
    static AppSettings defaults();

    // The defaults with the overrides of `arguments` applied. An unknown
    // argument, a missing value or a value that does not fit (not a host
    // name, not an https address without credentials, not a readable PEM
    // certificate file) is described in `problems` and changes nothing.
    static AppSettings fromArguments(const QStringList &arguments, QStringList *problems = nullptr);
};
