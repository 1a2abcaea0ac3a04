#include "protocol/src/models/text_hash.h"

#include <cstdint>

int textHash(QStringView text) noexcept {
    std::uint32_t h = 0;
    for (const QChar c : text) {
        h += c.unicode();
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    h &= 0x3fffffffu;
    return h == 0 ? 1 : int(h);
}
