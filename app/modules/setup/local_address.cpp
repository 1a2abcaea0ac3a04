#include "modules/setup/local_address.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Four decimal numbers of 0 to 255. Written out again without leading
// zeros: a URL reads "010" as octal and would send the request elsewhere.
std::optional<QString> dottedDecimal(const QString &text) {
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QStringList parts;
    for (int i = 1; i <= 4; ++i) {
        const int value = match.capturedView(i).toInt();
        if (value > 255)
            return std::nullopt;
        parts.append(QString::number(value));
    }
    return parts.join(u'.');
}

std::optional<QString> ipv6(const QString &text) {
    QHostAddress address;
    if (!address.setAddress(text) || address.protocol() != QAbstractSocket::IPv6Protocol)
        return std::nullopt;
    return text;
}

// Dot-separated labels of letters, digits and inner hyphens, at most 253
// characters. A last label of digits only is a mistyped IPv4 address
// ("192.168.0"), not a name.
bool isHostName(const QString &text) {
    static const QRegularExpression pattern(
        QStringLiteral("^(?=.{1,253}$)([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?\\.)*"
                       "[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    static const QRegularExpression digitsOnly(QStringLiteral("(^|\\.)[0-9]+$"));
    return pattern.match(text).hasMatch() && !digitsOnly.match(text).hasMatch();
}

} // namespace

std::optional<QString> localAddressFrom(const QString &typed) {
    const QString text = typed.trimmed();
    if (text.startsWith(u'[') && text.endsWith(u']'))
        return ipv6(text.mid(1, text.size() - 2));
    if (text.contains(u':'))
        return ipv6(text);
    if (const std::optional<QString> ipv4 = dottedDecimal(text))
        return ipv4;
    if (isHostName(text))
        return text;
    return std::nullopt;
}
