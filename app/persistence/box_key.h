#pragma once

#include "persistence/store_error.h"

#include <QString>

#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>

// Entry key: either a uint32 or a string whose UTF-8 form fits in 255 bytes.
// Ordering puts all numbers first, then strings compared code unit by code
// unit in UTF-16.
class BoxKey {
public:
    static constexpr qsizetype maxTextBytes = 255;

    template<std::integral T>
    requires(!std::same_as<T, bool>) BoxKey(T key)
        : m_integer(checkedInteger(key)) {}

    // Throws StoreError for a text longer than 255 bytes in UTF-8.
    static BoxKey text(const QString &text);

    bool isInteger() const noexcept { return !m_isText; }
    bool isText() const noexcept { return m_isText; }
    std::uint32_t integer() const noexcept { return m_integer; }
    const QString &text() const noexcept { return m_text; }

    // The key as it appears in messages.
    QString toString() const;

    friend bool operator==(const BoxKey &a, const BoxKey &b) noexcept {
        return a.m_isText == b.m_isText && a.m_integer == b.m_integer && a.m_text == b.m_text;
    }
    friend std::strong_ordering operator<=>(const BoxKey &a, const BoxKey &b) noexcept {
        if (a.m_isText != b.m_isText)
            return a.m_isText ? std::strong_ordering::greater : std::strong_ordering::less;
        if (!a.m_isText)
            return a.m_integer <=> b.m_integer;
        const int c = QString::compare(a.m_text, b.m_text, Qt::CaseSensitive);
        return c < 0 ? std::strong_ordering::less
                     : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }

private:
    BoxKey() = default;

    template<std::integral T>
    static std::uint32_t checkedInteger(T key) {
        if constexpr (std::is_signed_v<T>) {
            if (key < 0)
                throwOutOfRange(qint64(key));
        }
        if constexpr (std::numeric_limits<T>::max() > std::numeric_limits<std::uint32_t>::max()) {
            if (std::uint64_t(key) > std::numeric_limits<std::uint32_t>::max())
                throwOutOfRange(qint64(key));
        }
        return std::uint32_t(key);
    }
    [[noreturn]] static void throwOutOfRange(qint64 key);

    bool m_isText = false;
    std::uint32_t m_integer = 0;
    QString m_text;
};
