#include "support/test_support.h"

namespace testsupport {

QByteArray hex(const char *spaced)
{
    QByteArray compact(spaced);
    compact.replace(' ', "");
    return QByteArray::fromHex(compact);
}

QString fixturePath(const QString &name)
{
    return QStringLiteral(FENWA_FIXTURES_DIR) + QLatin1Char('/') + name;
}

} // namespace testsupport
