#include "protocol/src/models/vexo_address.h"

#include "protocol/src/models/text_hash.h"

#include <array>

namespace {

// Writes `value` in decimal at `out`, returning the end. Ids are looked up on
// every report and hash lookup, so the text is built on the stack.
char16_t *writeDecimal(char16_t *out, int value) {
    // Work on the magnitude as unsigned so INT_MIN needs no special case.
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    if (value < 0)
        *out++ = u'-';
    std::array<char16_t, 10> digits{};
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

} // namespace

int VexoAddress::id() const {
    // "<centralUnit>-<vexoFunctionType>-<load>": three signed ints and two dashes.
    std::array<char16_t, 3 * 11 + 2> text{};
    char16_t *end = writeDecimal(text.data(), centralUnit);
    *end++ = u'-';
    end = writeDecimal(end, vexoFunctionType);
    *end++ = u'-';
    end = writeDecimal(end, load);
    return textHash(QStringView(text.data(), end - text.data()));
}

QString VexoAddress::toString() const {
    return QStringLiteral("VexoAddress{centralUnit: %1, vexoFunctionType: %2, load: %3}")
        .arg(centralUnit)
        .arg(vexoFunctionType)
        .arg(load);
}
