#pragma once

#include <QStringView>

#include <cstdint>

// The 30-bit one-at-a-time hash of a text's UTF-16 code units; never 0.
// Address and function ids are made with it and are stored, so its result
// must never change.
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
