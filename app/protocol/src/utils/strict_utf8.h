#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// Texts from outside that must be valid UTF-8 (report titles, store texts):
// none for a malformed or cut-off sequence rather than a replacement
// character. A leading byte-order mark is kept as a character.
std::optional<QString> strictUtf8(QByteArrayView bytes);
