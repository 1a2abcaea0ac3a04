#pragma once

// The geometry and colour rules of the function cards and their lists: how
// many equal columns a window holds, how tall a card is at least, which
// palette colours the card's round icon takes and what its centre shows.

#include "protocol/src/models/function_category.h"
#include "protocol/src/models/function_type.h"

#include <QObject>

// Cells of a function list: every list of the window shares them, wherever
// it sits on the page.
struct FunctionListGeometry {
    int columns = 2;
    int cellWidth = 0;

    friend bool operator==(const FunctionListGeometry &, const FunctionListGeometry &) = default;
};

namespace functioncard {

// The narrowest a column may be before one fewer fits, and the gap that the
// column count leaves between the cells.
constexpr int kColumnWidth = 184;
constexpr int kColumnGap = 4;

// Columns and cell width, in whole pixels, for a window `windowWidth` wide:
// never fewer than two columns.
FunctionListGeometry listGeometry(qreal windowWidth);

// The least height of a card `width` wide; a text scale below 1 counts as 1.
qreal minimumHeight(qreal width, qreal textScale);

// Palette positions (1 to 35).
constexpr int kPrimary = 1;
constexpr int kOnPrimary = 3;
constexpr int kSurfaceVariant = 22;
constexpr int kIconHighlight = 29;
constexpr int kTranslucent = 30;
constexpr int kRed = 32;
constexpr int kGreen = 33;
constexpr int kYellow = 34;

struct IconColours {
    int background = kSurfaceVariant;
    int foreground = kTranslucent;

    friend bool operator==(const IconColours &, const IconColours &) = default;
};

// A plain sensor keeps its colours whether it is active or not.
IconColours iconColours(FunctionCategory category, FunctionType type, bool active);

// The lock badge: green while the code's unlock period runs, else yellow.
constexpr int lockBadgeColour(bool unlocked) {
    return unlocked ? kGreen : kYellow;
}

} // namespace functioncard

namespace FunctionCardIconMeta {
Q_NAMESPACE

// What the centre of a card's round icon shows.
enum class FunctionCardIconContent { loader, text, picture, glyph };
Q_ENUM_NS(FunctionCardIconContent)

} // namespace FunctionCardIconMeta

using FunctionCardIconMeta::FunctionCardIconContent;

namespace functioncard {

// The first that applies: loading, a value text, a card icon that could be
// drawn, the glyph.
FunctionCardIconContent iconContent(bool loading, bool hasText, bool pictureDrawn);

} // namespace functioncard
