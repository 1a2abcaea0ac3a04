#pragma once

#include <QStringView>

#include <cstdint>

// Jenkins' one-at-a-time hash over UTF-16 code units, cut to 30 bits and
// never 0. Stored ids derive from it: changing a single bit of the result
// would orphan every saved address and function id.
int textHash(QStringView text) noexcept;

// The same hash of a text fed in pieces, so that an id can be hashed from
// its parts without building the text: result() equals textHash of the
// pieces joined.
class TextHasher {
public:
    void add(QStringView text) noexcept;
    // The decimal form of `value`, as QString::number writes it.
    void addDecimal(int value) noexcept;
    int result() const noexcept;

private:
    std::uint32_t m_hash = 0;
};
