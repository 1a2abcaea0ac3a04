#pragma once

// Small helpers shared by the tests.

#include <QByteArray>
#include <QString>

namespace testsupport {

// "02 08 07" -> bytes; spaces are ignored.
QByteArray hex(const char *spaced);

// Path of a file under tests/fixtures.
QString fixturePath(const QString &name);

} // namespace testsupport
