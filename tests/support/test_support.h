#pragma once

// Small helpers shared by the tests.

#include <QByteArray>
#include <QString>
#include <QStringList>

class QProcess;

namespace testsupport {

// "02 08 07" -> bytes; spaces are ignored.
QByteArray hex(const char *spaced);

// Path of a file under tests/fixtures.
QString fixturePath(const QString &name);

// Starts the peer script `script` (a path under tests/peers) with Debian's
// python3 (it has the system's Python modules and starts fast), its standard
// error forwarded, and waits for its first line "READY <port>". Returns the
// port, 0 when the peer did not start or said something else.
quint16 startPortPeer(QProcess &process, const QString &script, const QStringList &arguments);

} // namespace testsupport
