/*
 * Builds the bytes of a ".gui" file from text, either given directly or read from a UTF-8 fixture.
 */
#include "support/gui_file.h"

#include "support/test_support.h"

#include <QFile>
#include <QTest>

namespace testsupport {

QByteArray guiFileBytes(const QString &xml, const GuiFileOptions &options) {
    QByteArray bytes;
    bytes.reserve(2 + 2 * xml.size() + options.trailer.size());
    if (options.byteOrderMark)
        bytes.append("\xFF\xFE", 2);
    for (const QChar ch : xml) {
        // Each UTF-16 code unit is written low byte first; surrogate pairs pass through as two
        // units.
        bytes.append(char(ch.unicode() & 0xFF));
        bytes.append(char(ch.unicode() >> 8));
    }
    // The mark is inverted together with the text, but the trailer is not. For example, "A"
    // becomes FF FE 41 00, inverted to 00 01 BE FF, followed by 00 00 00.
    for (char &b : bytes)
        b = char(~uchar(b));
    return bytes + options.trailer;
}

QString fixtureText(const QString &name) {
    QFile file(fixturePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        // qFail only records the failure, so the helper returns empty text and the calling test
        // goes on.
        QTest::qFail(qPrintable(QStringLiteral("cannot read fixture ") + file.fileName()), __FILE__,
                     __LINE__);
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

QByteArray guiFileOfFixture(const QString &name) {
    return guiFileBytes(fixtureText(name));
}

} // namespace testsupport
