#include "protocol/src/models/version_check.h"

#include "protocol/src/utils/integer_parser.h"

#include <QStringList>

namespace {

const QLatin1String versionMarker("TARNEL SUITE V");
const QString referenceVersion = QStringLiteral("4.0.1.6");

// The dot-separated parts as numbers; none when one is not a whole number.
std::optional<QList<qint64>> partsOf(QStringView text) {
    QList<qint64> parts;
    for (const QStringView part : text.split(u'.')) {
        const std::optional<qint64> number = parseInteger(part);
        if (!number)
            return std::nullopt;
        parts.append(*number);
    }
    return parts;
}

} // namespace

bool checkVersion(const std::optional<QString> &version) {
    if (!version)
        return true;
    const qsizetype marker = version->indexOf(versionMarker);
    if (marker < 0)
        return true;
    const std::optional<QList<qint64>> parts =
        partsOf(QStringView(*version).sliced(marker + versionMarker.size()));
    if (!parts)
        return true;
    const QList<qint64> reference = *partsOf(referenceVersion);
    // A version with fewer parts than the reference is compared on the parts
    // it has.
    for (qsizetype i = 0; i < reference.size() && i < parts->size(); ++i) {
        if (reference[i] < parts->at(i))
            return true;
        if (parts->at(i) < reference[i])
            return false;
    }
    return true;
}
