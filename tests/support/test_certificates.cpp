/*
 * Builds a short-lived certificate chain for TLS tests by running the openssl command three times
 * in the object's temporary directory. The first run makes a self-signed CA, the second a server
 * key with a signing request, and the third signs the server certificate with that CA, using the
 * extensions written to server.ext. Each step reads files that the step before it wrote, so the
 * order is fixed, and the && chain stops at the first failing step. The header's accessors only
 * name paths in that directory; the files behind them exist only after make returned true.
 */
#include "support/test_certificates.h"

#include <QFile>
#include <QProcess>

namespace testsupport {

namespace {

// Runs openssl with the given arguments in workDir and waits up to 30 seconds. Success needs a
// normal exit with code 0. On failure, and only when error is non-null, the message names the
// subcommand (the first argument), Qt's process error string and whatever openssl wrote to
// standard error.
bool openssl(const QStringList &arguments, const QString &workDir, QString *error) {
    QProcess process;
    process.setWorkingDirectory(workDir);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("openssl %1 failed: %2%3")
                         .arg(arguments.value(0), process.errorString(),
                              QString::fromLocal8Bit(process.readAllStandardError()));
        return false;
    }
    return true;
}

} // namespace

bool TestCertificates::make(const QStringList &ipAddresses, QString *error) {
    // The temporary directory can fail to be created, and every later path depends on it, so this
    // stops before any file is written.
    if (!m_dir.isValid()) {
        if (error)
            *error = QStringLiteral("no temporary directory");
        return false;
    }
    const QString dir = m_dir.path();
    QStringList names;
    for (const QString &ip : ipAddresses)
        names.append(QStringLiteral("IP:") + ip);
    QFile ext(m_dir.filePath(QStringLiteral("server.ext")));
    if (!ext.open(QIODevice::WriteOnly))
        return false;
    ext.write("basicConstraints = critical, CA:FALSE\n"
              "keyUsage = critical, digitalSignature, keyEncipherment\n"
              "extendedKeyUsage = serverAuth\n"
              "subjectAltName = " +
              names.join(u", ").toLatin1() + "\n");
    ext.close();

    // Key options shared by both requests: a new prime256v1 elliptic-curve key, written without a
    // pass phrase because of -nodes, so tests can load it directly.
    const QStringList ecKey{
        QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // The CA is self-signed (req -x509), valid for seven days, and marked as a CA allowed to sign
    // certificates and revocation lists. The server request takes the first address as its common
    // name; value(0) stays in range even on an empty list. -CAcreateserial lets the signing step
    // make its own serial file.
    return openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey +
                       QStringList{QStringLiteral("-days"), QStringLiteral("7"),
                                   QStringLiteral("-subj"),
                                   QStringLiteral("/O=Fenwa tests/CN=Fenwa test CA"),
                                   QStringLiteral("-addext"),
                                   QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                   QStringLiteral("-addext"),
                                   QStringLiteral("keyUsage=critical,keyCertSign,cRLSign"),
                                   QStringLiteral("-keyout"), QStringLiteral("ca.key"),
                                   QStringLiteral("-out"), QStringLiteral("ca.pem")},
                   dir, error) &&
           openssl(QStringList{QStringLiteral("req")} + ecKey +
                       QStringList{QStringLiteral("-subj"),
                                   QStringLiteral("/O=Fenwa tests/CN=") + ipAddresses.value(0),
                                   QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                   QStringLiteral("-out"), QStringLiteral("server.csr")},
                   dir, error) &&
           openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                    QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                    QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                    QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), QStringLiteral("7"),
                    QStringLiteral("-extfile"), QStringLiteral("server.ext"),
                    QStringLiteral("-out"), QStringLiteral("server.pem")},
                   dir, error);
}

// Reads whatever certificates ca.pem holds; before make has written the file, the list is empty.
QList<QSslCertificate> TestCertificates::ca() const {
    return QSslCertificate::fromPath(caFile());
}

} // namespace testsupport
