/*
 * Holds a fixed colour table for each variant except System and turns a variant into an AppPalette
 * value. fromVariant first resolves System to BrelvoDark or BrelvoLight through a
 * SystemThemeSource, then finds the table row from the variant's enum value; the default
 * constructor uses the BrelvoLight row. colour, argb and roleName take 1-based positions and read
 * index position minus 1 of the 35-entry colour array or the role-name list, giving an empty or
 * zero result outside 1 to 35. A compile-time check ties the row order to the enum values, which
 * the row lookup's arithmetic relies on.
 */
#include "theme/app_palette.h"

#include "theme/system_theme_source.h"

namespace {

// One table row: the variant it serves, the brightness the palette reports, and its 35 ARGB values
// in position order.
struct PaletteDefinition {
    // Must equal the row's index plus one, which the static_assert below enforces.
    AppPaletteVariant variant;
    // Stored as given and not derived from the colours; isDark reads it.
    AppBrightness brightness;
    AppPalette::Colours colours;
};

// The eight fixed palettes, in variant order.
constexpr std::array<PaletteDefinition, 8> palettes{{
    {AppPaletteVariant::BrelvoLight,
     AppBrightness::light,
     {{0xFF6650A5, 0xFFE8DDFF, 0xFFFFFFFF, 0xFF21005E, 0xFF615B71, 0xFFE8DEF8, 0xFFFFFFFF,
       0xFF1D192B, 0xFF7D5260, 0xFFFFD9E3, 0xFFFFFFFF, 0xFF31101D, 0xFFBA1A1A, 0xFFFFDAD6,
       0xFFFFFFFF, 0xFF410002, 0xFF79757F, 0xFFFFFBFF, 0xFF1C1B1E, 0xFFFDF8FD, 0xFF1C1B1E,
       0xFFE6E0EC, 0xFF48454E, 0xFF313033, 0xFFF4EFF4, 0xFFCEBDFF, 0xFF000000, 0xFF6650A5,
       0xFF876DD1, 0x616650A5, 0xF2FDF8FD, 0xFFFF3B30, 0xFF34C759, 0xFFFFCC00, 0xFF007AFF}}},
    {AppPaletteVariant::BrelvoDark,
     AppBrightness::dark,
     {{0xFF85CFFF, 0xFF004C6C, 0xFF00344C, 0xFFC7E7FF, 0xFFB6C9D8, 0xFF374955, 0xFF21323E,
       0xFFD2E5F5, 0xFFCDC0E9, 0xFF4B4263, 0xFF342B4B, 0xFFE8DDFF, 0xFFFFB4AB, 0xFF93000A,
       0xFF690005, 0xFFFFDAD6, 0xFF8B9198, 0xFF191C1E, 0xFFE2E2E5, 0xFF1C2C36, 0xFFC5C6C9,
       0xFF41484D, 0xFFC1C7CE, 0xFFE2E2E5, 0xFF191C1E, 0xFF446B85, 0xFF000000, 0xFF85CFFF,
       0xFF9DD8FF, 0x6185CFFF, 0xF21C2C36, 0xFFFF453A, 0xFF32D74B, 0xFFFFD60A, 0xFF0A84FF}}},
    {AppPaletteVariant::TavorBlackDark,
     AppBrightness::dark,
     {{0xFFFFADDF, 0xFF752A5F, 0xFF591147, 0xFFFFD8EC, 0xFFDEBECE, 0xFF57404D, 0xFF3F2A37,
       0xFFFBD9EA, 0xFFF4BA9F, 0xFF653D29, 0xFF4B2715, 0xFFFFDBCC, 0xFFFFB4AB, 0xFF93000A,
       0xFF690005, 0xFFFFDAD6, 0xFF9C8D94, 0xFF1F1A1D, 0xFFEAE0E3, 0xFF171214, 0xFFCEC4C7,
       0xFF4F4449, 0xFFD3C2C9, 0xFFEAE0E3, 0xFF1F1A1D, 0xFF914278, 0xFF000000, 0xFFFFADDF,
       0xFFFFFFFF, 0x615DDBBC, 0xF2101413, 0xFFFF453A, 0xFF32D74B, 0xFFFFD60A, 0xFF0A84FF}}},
    {AppPaletteVariant::VimoDark,
     AppBrightness::dark,
     {{0xFF81DC61, 0xFF145200, 0xFF0B3900, 0xFF9CF97A, 0xFFBCCBB0, 0xFF3D4B36, 0xFF273421,
       0xFFD8E7CC, 0xFFA0CFD1, 0xFF1E4E4F, 0xFF003738, 0xFFBCEBED, 0xFFFFB4AB, 0xFF93000A,
       0xFF690005, 0xFFFFDAD6, 0xFF8D9387, 0xFF1A1C18, 0xFFE3E3DC, 0xFF121410, 0xFFC6C7C1,
       0xFF43483F, 0xFFC3C8BB, 0xFFE3E3DC, 0xFF1A1C18, 0xFF1D6D00, 0xFF000000, 0xFF81DC61,
       0xFF97FF72, 0x6181DC61, 0xF2121410, 0xFFFF453A, 0xFF32D74B, 0xFFFFD60A, 0xFF0A84FF}}},
    {AppPaletteVariant::TavorWhite,
     AppBrightness::light,
     {{0xFFA03867, 0xFFFFD9E4, 0xFFFFFFFF, 0xFF3E0020, 0xFF735760, 0xFFFFD9E4, 0xFFFFFFFF,
       0xFF2A151D, 0xFF7D5636, 0xFFFFDCC4, 0xFFFFFFFF, 0xFF2F1500, 0xFFBA1A1A, 0xFFFFDAD6,
       0xFFFFFFFF, 0xFF410002, 0xFF837377, 0xFFFFFBFF, 0xFF201A1C, 0xFFFFF8F8, 0xFF201A1C,
       0xFFF2DDE2, 0xFF514347, 0xFF352F30, 0xFFFAEEF0, 0xFFFFB0CC, 0xFF000000, 0xFFA03867,
       0xFFDB4388, 0x61A03867, 0xF2FFF8F8, 0xFFFF3B30, 0xFF34C759, 0xFFFFCC00, 0xFF007AFF}}},
    {AppPaletteVariant::TavorGold,
     AppBrightness::dark,
     {{0xFFE3C609, 0xFF524600, 0xFF393000, 0xFFFFE24D, 0xFFDAC84E, 0xFF504700, 0xFF373100,
       0xFFF7E467, 0xFF59D5F8, 0xFF004E5F, 0xFF003642, 0xFFB3EBFF, 0xFFFFB4AB, 0xFF93000A,
       0xFF690005, 0xFFFFDAD6, 0xFF969080, 0xFF1B1B1F, 0xFFE4E1E6, 0xFF131316, 0xFFC8C5CA,
       0xFF4A4739, 0xFFCDC6B4, 0xFFE4E1E6, 0xFF1B1B1F, 0xFF6D5E00, 0xFF000000, 0xFFE3C609,
       0xFFF3CF34, 0x61E3C609, 0xF2131316, 0xFFFF453A, 0xFF32D74B, 0xFFFFD60A, 0xFF0A84FF}}},
    {AppPaletteVariant::TavorGrey,
     AppBrightness::light,
     {{0xFF914278, 0xFFFFD8EC, 0xFFFFFFFF, 0xFF3B002E, 0xFF705765, 0xFFFBD9EA, 0xFFFFFFFF,
       0xFF281621, 0xFF80543E, 0xFFFFDBCC, 0xFFFFFFFF, 0xFF311304, 0xFFBA1A1A, 0xFFFFDAD6,
       0xFFFFFFFF, 0xFF410002, 0xFF81737A, 0xFFFFFBFF, 0xFF1F1A1D, 0xFFFFF8F9, 0xFF1F1A1D,
       0xFFF0DEE5, 0xFF4F4449, 0xFF342F31, 0xFFF9EEF1, 0xFFFFADDF, 0xFF000000, 0xFF914278,
       0xFFAE5592, 0x61914278, 0xF2FFF8F9, 0xFFFF3B30, 0xFF34C759, 0xFFFFCC00, 0xFF007AFF}}},
    {AppPaletteVariant::FenwaClassic,
     AppBrightness::dark,
     {{0xFFFFB787, 0xFF723600, 0xFF502400, 0xFFFFDCC7, 0xFFE5BFA8, 0xFF5B4130, 0xFF422B1B,
       0xFFFFDCC7, 0xFFC9CA93, 0xFF48491F, 0xFF31320A, 0xFFE6E6AD, 0xFFFFB4AB, 0xFF93000A,
       0xFF690005, 0xFFFFDAD6, 0xFF9F8D83, 0xFF201A17, 0xFFECE0DA, 0xFF18120F, 0xFFD0C4BF,
       0xFF52443C, 0xFFD7C3B7, 0xFFECE0DA, 0xFF201A17, 0xFFA6A4A4, 0xFF000000, 0xFFFFB787,
       0xFFD4B683, 0x61FFB787, 0xF2272727, 0xFFFF453A, 0xFF32D74B, 0xFFFFD60A, 0xFF0A84FF}}},
}};

// roleName reads entry position minus 1, so this order must match the positions of the header's
// accessors; for example, position 22 reads index 21, "surfaceVariant".
constexpr std::array<const char *, AppPalette::colourCount> roleNames{"primary",
                                                                      "primaryContainer",
                                                                      "onPrimary",
                                                                      "onPrimaryContainer",
                                                                      "secondary",
                                                                      "secondaryContainer",
                                                                      "onSecondary",
                                                                      "onSecondaryContainer",
                                                                      "tertiary",
                                                                      "tertiaryContainer",
                                                                      "onTertiary",
                                                                      "onTertiaryContainer",
                                                                      "error",
                                                                      "errorContainer",
                                                                      "onError",
                                                                      "onErrorContainer",
                                                                      "outline",
                                                                      "background",
                                                                      "onBackground",
                                                                      "surface",
                                                                      "onSurface",
                                                                      "surfaceVariant",
                                                                      "onSurfaceVariant",
                                                                      "inverseSurface",
                                                                      "onInverseSurface",
                                                                      "inversePrimary",
                                                                      "shadow",
                                                                      "surfaceTint",
                                                                      "iconHighlight",
                                                                      "translucent",
                                                                      "card",
                                                                      "red",
                                                                      "green",
                                                                      "yellow",
                                                                      "blue"};

// Subtracts 1 because System, value 0, has no row: BrelvoLight (1) gives index 0 and FenwaClassic
// (8) gives index 7. For System the size_t subtraction wraps to the largest value and at() throws
// std::out_of_range, so System must be resolved before this is called.
const PaletteDefinition &definitionOf(AppPaletteVariant variant) {
    const auto index = static_cast<std::size_t>(variant) - 1;
    return palettes.at(index);
}

} // namespace

// Fails the build if any row's variant is not its index plus one; reordering either the rows or
// the enum values must keep the two aligned, or definitionOf would return the wrong palette.
static_assert([] {
    for (std::size_t i = 0; i < palettes.size(); ++i) {
        if (static_cast<std::size_t>(palettes[i].variant) != i + 1)
            return false;
    }
    return true;
}());

// The light brightness is passed directly here instead of being read from the row; the colours are
// the BrelvoLight row's.
AppPalette::AppPalette()
    : AppPalette(AppBrightness::light, definitionOf(AppPaletteVariant::BrelvoLight).colours) {}

// Copies the full 35-entry array as given; nothing checks that the brightness fits the colours.
AppPalette::AppPalette(AppBrightness brightness, const Colours &colours)
    : m_brightness(brightness)
    , m_colours(colours) {}

// System is replaced before the lookup because definitionOf has no row for it. The brightness then
// comes from the chosen row, so on a system in dark mode, a System palette reports dark and
// compares equal to the BrelvoDark palette.
AppPalette AppPalette::fromVariant(AppPaletteVariant variant, const SystemThemeSource &system) {
    if (variant == AppPaletteVariant::System) {
        variant =
            system.isDarkMode() ? AppPaletteVariant::BrelvoDark : AppPaletteVariant::BrelvoLight;
    }
    const PaletteDefinition &definition = definitionOf(variant);
    return AppPalette(definition.brightness, definition.colours);
}

AppPalette AppPalette::fromVariant(AppPaletteVariant variant) {
    return fromVariant(variant, SystemThemeSource::platform());
}

// Checking the range first keeps position - 1 a valid index; 0 and 36 both give an empty string.
QString AppPalette::roleName(int position) {
    if (position < 1 || position > colourCount)
        return {};
    return QLatin1String(roleNames[std::size_t(position - 1)]);
}

// fromRgba keeps the alpha byte, so positions 30 and 31, whose top byte is below 0xFF in every
// row, come back partly transparent.
QColor AppPalette::colour(int position) const {
    if (position < 1 || position > colourCount)
        return {};
    return QColor::fromRgba(m_colours[std::size_t(position - 1)]);
}

// AppColorScheme::fromPalette copies its colours through this; the value is returned exactly as
// stored, with alpha.
QRgb AppPalette::argb(int position) const noexcept {
    if (position < 1 || position > colourCount)
        return 0;
    return m_colours[std::size_t(position - 1)];
}
