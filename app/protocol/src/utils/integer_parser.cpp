/*
 * Parses an integer written as text. It trims the text, takes an optional sign, then an optional
 * 0x prefix, and accumulates the digits as a negative number so the whole qint64 range fits.
 * parseInt32 narrows that result to int, refusing out-of-range values.
 */
#include "protocol/src/utils/integer_parser.h"

#include <limits>

namespace {

int digitValue(char16_t c, int base) {
    int value = -1;
    if (c >= u'0' && c <= u'9')
        value = c - u'0';
    else if (c >= u'a' && c <= u'f')
        value = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
    // In base 10, letters map to 10 or more and are refused here.
    return value < base ? value : -1;
}

} // namespace

std::optional<qint64> parseInteger(QStringView text) {
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    int base = 10;
    // The size must be over 2, so "0x" alone stays decimal and then fails on the 'x'.
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        base = 16;
        text = text.sliced(2);
    }
    if (text.isEmpty())
        return std::nullopt;

    // Accumulate the magnitude as a negative number: the negative range is
    // one larger, so the smallest qint64 parses without overflow.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    for (QChar ch : text) {
        const int digit = digitValue(ch.unicode(), base);
        if (digit < 0)
            return std::nullopt;
        // Refuses before multiplying: value * base - digit must stay at or above the lowest
        // qint64. Otherwise the next step would overflow.
        if (value < (lowest + digit) / base)
            return std::nullopt;
        value = value * base - digit;
    }
    if (!negative) {
        // "9223372036854775808" without a minus reaches the lowest value, whose negation does not
        // fit.
        if (value == lowest)
            return std::nullopt;
        value = -value;
    }
    return value;
}

std::optional<int> parseInt32(QStringView text) {
    const std::optional<qint64> value = parseInteger(text);
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}
