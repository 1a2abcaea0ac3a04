/*
 * Pure layout and look rules for the card lists; each function maps its arguments straight to a
 * value, with no shared state.
 */
#include "modules/function/function_card_layout.h"

#include <algorithm>

namespace functioncard {

FunctionListGeometry listGeometry(qreal windowWidth) {
    // Two pixels are held back, e.g. a 400-pixel window leaves 398, which holds 2 columns of (398
    // - 4) / 2 = 197 pixels.
    const int width = std::max(0, int(windowWidth) - 2);
    FunctionListGeometry geometry;
    geometry.columns = std::max(2, width / kColumnWidth);
    geometry.cellWidth =
        std::max(0, (width - (geometry.columns - 1) * kColumnGap) / geometry.columns);
    return geometry;
}

qreal minimumHeight(qreal width, qreal textScale) {
    return (width / 2 - 10) * std::max<qreal>(1, textScale);
}

IconColours iconColours(FunctionCategory category, FunctionType type, bool active) {
    if (category == FunctionCategory::SENSORS && type == FunctionType::SENSOR)
        return {kSurfaceVariant, kPrimary};
    if (active)
        return {kIconHighlight, kOnPrimary};
    return {kSurfaceVariant, kTranslucent};
}

// The order decides, so a loading card shows the loader even when it has text.
FunctionCardIconContent iconContent(bool loading, bool hasText, bool pictureDrawn) {
    if (loading)
        return FunctionCardIconContent::loader;
    if (hasText)
        return FunctionCardIconContent::text;
    if (pictureDrawn)
        return FunctionCardIconContent::picture;
    return FunctionCardIconContent::glyph;
}

} // namespace functioncard
