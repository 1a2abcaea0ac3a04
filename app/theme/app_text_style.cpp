/*
 * Turns a palette into the 17 text styles by walking a table of name, pixel size, weight, palette
 * position and underline flag, kept in the same order as the numbered accessors. style and
 * styleName take 1-based numbers into that order.
 */
#include "theme/app_text_style.h"

namespace {

struct StyleDefinition {
    const char *name;
    int size;
    int weight;
    int colourPosition;
    bool underline;
};

// Palette positions that match AppPalette's onSurface, onSurfaceVariant and primary accessors.
constexpr int onSurface = 21;
constexpr int onSurfaceVariant = 23;
constexpr int primary = 1;

constexpr std::array<StyleDefinition, AppTextStyle::styleCount> definitions{{
    {"regular", 14, 400, onSurface, false},
    {"medium", 14, 500, onSurface, false},
    {"semiBold", 14, 600, onSurface, false},
    {"bold", 14, 700, onSurface, false},
    {"primaryLarge", 16, 400, primary, false},
    {"link", 14, 600, onSurface, true},
    {"regularLarge", 16, 400, onSurface, false},
    {"variantLarge", 16, 400, onSurfaceVariant, false},
    {"title", 18, 600, onSurface, false},
    {"variant", 14, 400, onSurfaceVariant, false},
    {"semiBoldLarge", 16, 600, onSurface, false},
    {"semiBoldStrong", 14, 600, onSurface, false},
    {"mediumLarge", 16, 500, onSurface, false},
    {"semiBoldLargeAlt", 16, 600, onSurface, false},
    {"mediumVariantLarge", 16, 500, onSurfaceVariant, false},
    {"semiBoldAlt", 14, 600, onSurface, false},
    {"variantAlt", 14, 400, onSurfaceVariant, false},
}};

} // namespace

TextStyle::TextStyle(int size, int weight, QColor colour, bool underline)
    : m_size(size)
    , m_weight(weight)
    , m_colour(colour)
    , m_underline(underline) {}

QFont TextStyle::font() const {
    QFont font{QString::fromLatin1(appFontFamily)};
    font.setPixelSize(m_size);
    font.setWeight(QFont::Weight(m_weight));
    font.setStyle(QFont::StyleNormal);
    font.setUnderline(m_underline);
    return font;
}

AppTextStyle AppTextStyle::fromPalette(const AppPalette &palette) {
    Styles styles;
    // Row i becomes style i + 1, so the table order is the numbering. For example, row index 8,
    // "title", becomes style 9 at 18 px and weight 600, in palette colour 21.
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const StyleDefinition &definition = definitions[i];
        styles[i] = TextStyle(definition.size, definition.weight,
                              palette.colour(definition.colourPosition), definition.underline);
    }
    return AppTextStyle(std::move(styles));
}

// Outside the range the default-constructed TextStyle is 14 px and weight 400, with an invalid
// colour and no underline.
TextStyle AppTextStyle::style(int number) const {
    if (number < 1 || number > styleCount)
        return {};
    return m_styles[std::size_t(number - 1)];
}

QString AppTextStyle::styleName(int number) {
    if (number < 1 || number > styleCount)
        return {};
    return QLatin1String(definitions[std::size_t(number - 1)].name);
}
