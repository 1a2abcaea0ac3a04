#pragma once

// Writes configuration documents the way the central unit stores them: a
// ".gui" file is the text in UTF-16 little-endian (with a byte-order mark),
// every byte inverted, followed by three bytes that carry nothing.

#include <QByteArray>
#include <QString>

namespace testsupport {

struct GuiFileOptions {
    bool byteOrderMark = true;
    QByteArray trailer = QByteArray(3, '\0'); // must be 3 bytes to make a valid file
};

QByteArray guiFileBytes(const QString &xml, const GuiFileOptions &options = {});

// The ".gui" bytes of a fixture document (a UTF-8 file under tests/fixtures).
QByteArray guiFileOfFixture(const QString &name);

// Text of a UTF-8 fixture file; fails the running test when it cannot be read.
QString fixtureText(const QString &name);

} // namespace testsupport
