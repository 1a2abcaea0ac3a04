#pragma once

// Helpers over the one table each closed enum of the model keeps: a constexpr
// array of rows in declaration order, each row starting with its `value` and
// carrying the value's `name` and its numbers.

#include <QLatin1String>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>

namespace enumtable {

template<typename Row, std::size_t N>
constexpr bool inDeclarationOrder(const std::array<Row, N> &rows) {
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(rows[i].value) != i)
            return false;
    }
    return true;
}

template<typename Row, std::size_t N, typename Enum>
constexpr const Row &rowOf(const std::array<Row, N> &rows, Enum value) {
    return rows[static_cast<std::size_t>(value)];
}

// The first value in declaration order whose row satisfies `matches`.
template<typename Row, std::size_t N, typename Pred>
constexpr auto firstWhere(const std::array<Row, N> &rows, Pred matches)
    -> std::optional<decltype(Row::value)> {
    for (const Row &row : rows) {
        if (matches(row))
            return row.value;
    }
    return std::nullopt;
}

template<typename Row, std::size_t N>
constexpr auto valuesOf(const std::array<Row, N> &rows) {
    std::array<decltype(Row::value), N> values{};
    for (std::size_t i = 0; i < N; ++i)
        values[i] = rows[i].value;
    return values;
}

// "TypeName.VALUE_NAME"
inline QString printedForm(const char *typeName, const char *valueName) {
    return QLatin1String(typeName) + u'.' + QLatin1String(valueName);
}

// Parses a printed form back to its value.
template<typename Row, std::size_t N>
std::optional<decltype(Row::value)> fromPrintedForm(const std::array<Row, N> &rows,
                                                    const char *typeName, QStringView text) {
    const QLatin1String prefix(typeName);
    if (text.size() <= prefix.size() || !text.startsWith(prefix) || text[prefix.size()] != u'.')
        return std::nullopt;
    const QStringView name = text.sliced(prefix.size() + 1);
    return firstWhere(rows, [name](const Row &row) { return name == QLatin1String(row.name); });
}

} // namespace enumtable
