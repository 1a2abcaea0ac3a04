#pragma once

// Decodes a wire value (a number or a text) to the enum value that a map of
// (enum value, wire value) pairs gives it.

#include "utils/printable_error.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>

class EnumDecodeException : public PrintableError {
public:
    explicit EnumDecodeException(const QString &message)
        : PrintableError(QStringLiteral("EnumDecodeException: ") + message)
        , m_message(message) {}

    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

namespace enumdecode {

template<typename V>
QString wireText(const V &value) {
    if constexpr (std::is_arithmetic_v<V>)
        return QString::number(value);
    else
        return QString(value);
}

template<typename Map>
using Value = std::remove_cvref_t<decltype(std::begin(std::declval<const Map &>())->first)>;

} // namespace enumdecode

// `map` is any ordered range of pairs (enum value first). Each wire value must
// occur once. Without a match, returns `unknownValue` when given, else throws.
template<typename Map, typename Source>
enumdecode::Value<Map>
enumDecode(const Map &map, const Source &source,
           std::optional<enumdecode::Value<Map>> unknownValue = std::nullopt) {
    for (const auto &[value, wire] : map) {
        if (wire == source)
            return value;
    }
    if (unknownValue)
        return *unknownValue;
    QStringList supported;
    for (const auto &entry : map)
        supported << enumdecode::wireText(entry.second);
    throw EnumDecodeException(u'`' + enumdecode::wireText(source) +
                              QStringLiteral("` is not one of the supported values: ") +
                              supported.join(QStringLiteral(", ")));
}
