/*
 * Hashes text incrementally: add mixes code units into running state and result finishes it, so
 * pieces fed in order hash like their concatenation.
 */
#include "protocol/src/models/text_hash.h"

#include <array>

int textHash(QStringView text) noexcept {
    TextHasher hasher;
    hasher.add(text);
    return hasher.result();
}

void TextHasher::add(QStringView text) noexcept {
    std::uint32_t h = m_hash;
    for (const QChar c : text) {
        h += c.unicode();
        h += h << 10;
        h ^= h >> 6;
    }
    m_hash = h;
}

void TextHasher::addDecimal(int value) noexcept {
    // The magnitude as unsigned, so that INT_MIN needs no special case.
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    // Eleven slots fit the longest int, "-2147483648"; digits fill from the end, and the do-while
    // writes "0" for zero.
    std::array<char16_t, 11> text{};
    auto begin = text.end();
    do {
        *--begin = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--begin = u'-';
    add(QStringView(begin, text.end()));
}

int TextHasher::result() const noexcept {
    std::uint32_t h = m_hash;
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    // With 0 mapped to 1 below, every result is positive and never 0.
    h &= 0x3fffffffu;
    return h == 0 ? 1 : int(h);
}
