/*
 * Shared test helpers: turning spaced hex text into bytes, building paths under a fixtures
 * directory fixed at build time, and starting a Python peer that announces its port on its first
 * output line.
 */
#include "support/test_support.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>

namespace testsupport {

QByteArray hex(const char *spaced) {
    QByteArray compact(spaced);
    compact.replace(' ', "");
    return QByteArray::fromHex(compact);
}

QString fixturePath(const QString &name) {
    return QStringLiteral(FENWA_FIXTURES_DIR) + QLatin1Char('/') + name;
}

quint16 startPortPeer(QProcess &process, const QString &script, const QStringList &arguments) {
    const QString python =
        QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python.isEmpty())
        return 0;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(python, QStringList{script} + arguments);
    if (!process.waitForStarted(10000))
        return 0;

    // One 15-second deadline covers every read, so several partial chunks cannot each wait the
    // full time. The loop ends at the first newline, or when no more output arrives.
    const QDeadlineTimer deadline(15000);
    QByteArray output;
    while (!output.contains('\n') && !deadline.hasExpired()) {
        if (!process.waitForReadyRead(int(deadline.remainingTime())))
            break;
        output += process.readAllStandardOutput();
    }
    // Only an exact "READY <port>" is accepted. For example, "READY 40123\n" splits into two words
    // and yields 40123, while a different first word or an extra word yields 0.
    const QList<QByteArray> words = output.trimmed().split(' ');
    if (words.size() != 2 || words[0] != "READY")
        return 0;
    return quint16(words[1].toUInt());
}

} // namespace testsupport
