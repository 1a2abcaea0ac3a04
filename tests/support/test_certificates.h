#pragma once

// A throw-away certificate authority and a server certificate it signed,
// made with openssl in a temporary directory, for TLS peers on loopback.
// Clients trust the CA only where a test hands it over.

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

class TestCertificates {
public:
    // Makes the CA and a server certificate for `ipAddresses` (its subject
    // alternative names). False with *error when openssl failed.
    bool make(const QStringList &ipAddresses, QString *error = nullptr);

    QString caFile() const { return m_dir.filePath(QStringLiteral("ca.pem")); }
    // The CA's private key, for a peer that issues certificates of its own.
    QString caKeyFile() const { return m_dir.filePath(QStringLiteral("ca.key")); }
    QString certificateFile() const { return m_dir.filePath(QStringLiteral("server.pem")); }
    QString keyFile() const { return m_dir.filePath(QStringLiteral("server.key")); }
    QList<QSslCertificate> ca() const;

private:
    QTemporaryDir m_dir;
};

} // namespace testsupport
