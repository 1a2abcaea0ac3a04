#pragma once

// The one integer parser of the protocol library, for numbers written as
// text (configuration attributes and the like).
//
// Accepted: surrounding white space, one optional sign ('+' or '-'), then
// either ASCII decimal digits or "0x"/"0X" followed by hexadecimal digits.
// A leading 0 is still decimal ("010" is ten, never octal). Anything else
// (an empty text, inner blanks, a fraction, an exponent, a second sign) is
// not a number, and so is a value outside the target range: out-of-range
// numbers are refused rather than wrapped or clamped.

#include <QStringView>
#include <QtGlobal>

#include <optional>

std::optional<qint64> parseInteger(QStringView text);

// parseInteger limited to the range of int.
std::optional<int> parseInt32(QStringView text);
