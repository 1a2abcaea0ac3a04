#include "utils/text_helpers.h"

QString capitalizeFirst(const QString &text) {
    if (text.isEmpty())
        return text;
    // A character outside the BMP is two code units; keep them together.
    const qsizetype first =
        text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate() ? 2 : 1;
    return text.first(first).toUpper() + text.sliced(first).toLower();
}
