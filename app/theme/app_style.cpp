/*
 * Builds the border and button styles from a palette and groups them with the text styles; only
 * the input-border colour, the button colours and the button text depend on the palette.
 */
#include "theme/app_style.h"

AppBorderStyle AppBorderStyle::fromPalette(const AppPalette &palette) {
    AppBorderStyle style;
    style.boxShadow = {QColor(Qt::black), QPointF(0, 2), 4};
    style.inputBorder = {5, 1, palette.surfaceVariant()};
    return style;
}

AppButtonStyle AppButtonStyle::fromPalette(const AppPalette &palette) {
    AppButtonStyle style;
    style.background = palette.primary();
    style.foreground = palette.onSurface();
    style.textStyle = AppTextStyle::fromPalette(palette).semiBold();
    return style;
}

AppStyle AppStyle::fromPalette(const AppPalette &palette) {
    return {AppBorderStyle::fromPalette(palette), AppButtonStyle::fromPalette(palette),
            AppTextStyle::fromPalette(palette)};
}
