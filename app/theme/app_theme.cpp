/*
 * Assembles an AppTheme from a palette. Its parts are a role-named colour scheme copied from
 * palette positions; text, input, button and tab-bar settings drawn from AppTextStyle,
 * AppBorderStyle and AppButtonStyle; a density that depends on the platform; and a QPalette for
 * standard controls. Each fromPalette call builds new values from its argument alone.
 */
#include "theme/app_theme.h"

namespace {

// The scheme's roles and the palette position each takes its colour from;
// 0 for black.
struct SchemeRole {
    const char *name;
    int position;
};

// Entry i fills m_colours[i], so color() and roleNames() both follow this order; shadow takes 0
// rather than palette position 27.
constexpr std::array<SchemeRole, AppColorScheme::roleCount> schemeRoles{{
    {"primary", 1},
    {"primaryContainer", 2},
    {"onPrimary", 3},
    {"onPrimaryContainer", 4},
    {"secondary", 5},
    {"secondaryContainer", 6},
    {"onSecondary", 7},
    {"onSecondaryContainer", 8},
    {"tertiary", 9},
    {"tertiaryContainer", 10},
    {"onTertiary", 11},
    {"onTertiaryContainer", 12},
    {"error", 13},
    {"errorContainer", 14},
    {"onError", 15},
    {"onErrorContainer", 16},
    {"outline", 17},
    {"background", 18},
    {"onBackground", 19},
    {"surface", 20},
    {"onSurface", 21},
    {"surfaceVariant", 22},
    {"onSurfaceVariant", 23},
    {"inverseSurface", 24},
    {"onInverseSurface", 25},
    {"inversePrimary", 26},
    {"shadow", 0},
    {"surfaceTint", 28},
}};

// Sets each role for all colour groups first, then overrides only the disabled text roles;
// reversing that order would let the All call overwrite the faded colours.
QPalette controlsPalette(const AppPalette &palette) {
    QPalette qt;
    const auto set = [&qt](QPalette::ColorRole role, const QColor &colour) {
        qt.setColor(QPalette::All, role, colour);
    };
    set(QPalette::Window, palette.background());
    set(QPalette::WindowText, palette.onBackground());
    set(QPalette::Base, palette.surface());
    set(QPalette::AlternateBase, palette.surfaceVariant());
    set(QPalette::Text, palette.onSurface());
    set(QPalette::PlaceholderText, palette.onSurfaceVariant());
    set(QPalette::Button, palette.surfaceVariant());
    set(QPalette::ButtonText, palette.onSurface());
    set(QPalette::BrightText, palette.error());
    set(QPalette::Highlight, palette.primary());
    set(QPalette::HighlightedText, palette.onPrimary());
    set(QPalette::Link, palette.primary());
    set(QPalette::LinkVisited, palette.tertiary());
    set(QPalette::ToolTipBase, palette.inverseSurface());
    set(QPalette::ToolTipText, palette.onInverseSurface());
    set(QPalette::Light, palette.surfaceVariant());
    set(QPalette::Midlight, palette.surfaceVariant());
    set(QPalette::Mid, palette.outline());
    set(QPalette::Dark, palette.outline());
    set(QPalette::Shadow, QColor(Qt::black));
    // Disabled controls keep their shape and fade their text.
    QColor disabledText = palette.onSurface();
    // Only the text roles are faded, to 38% opacity; the backgrounds stay as set for all groups.
    disabledText.setAlphaF(0.38f);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        qt.setColor(QPalette::Disabled, role, disabledText);
    return qt;
}

} // namespace

AppColorScheme AppColorScheme::fromPalette(const AppPalette &palette) {
    AppColorScheme scheme;
    scheme.m_brightness = palette.brightness();
    for (std::size_t i = 0; i < schemeRoles.size(); ++i) {
        const int position = schemeRoles[i].position;
        // qRgb gives opaque black; every other role copies the palette's ARGB together with its
        // alpha.
        scheme.m_colours[i] = position == 0 ? qRgb(0, 0, 0) : palette.argb(position);
    }
    return scheme;
}

// A linear, case-sensitive search over the 28 names; an unknown role gives an invalid QColor.
QColor AppColorScheme::color(const QString &role) const {
    for (std::size_t i = 0; i < schemeRoles.size(); ++i) {
        if (role == QLatin1String(schemeRoles[i].name))
            return QColor::fromRgba(m_colours[i]);
    }
    return {};
}

QStringList AppColorScheme::roleNames() {
    QStringList names;
    for (const SchemeRole &role : schemeRoles)
        names << QLatin1String(role.name);
    return names;
}

// {0, 0} on Android and iOS builds, {-2, -2} on all other builds.
AppVisualDensity AppVisualDensity::adaptivePlatformDensity() {
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    return {0, 0};
#else
    return {-2, -2};
#endif
}

// The text and border styles are built once and shared: bodyLarge, bodyMedium and labelLarge all
// use the regular style. The enabled and focused input borders are the same value, so focus
// changes no border.
AppTheme AppTheme::fromPalette(const AppPalette &palette) {
    const AppTextStyle text = AppTextStyle::fromPalette(palette);
    const AppBorderStyle border = AppBorderStyle::fromPalette(palette);

    AppTheme theme;
    theme.colorScheme = AppColorScheme::fromPalette(palette);
    theme.fontFamily = QLatin1String(appFontFamily);
    theme.bodyLarge = text.regular();
    theme.bodyMedium = text.regular();
    theme.labelLarge = text.regular();

    theme.inputDecoration.hintStyle = text.variantLarge();
    theme.inputDecoration.fillColour = palette.surface();
    theme.inputDecoration.enabledBorder = border.inputBorder;
    theme.inputDecoration.focusedBorder = border.inputBorder;

    theme.visualDensity = AppVisualDensity::adaptivePlatformDensity();
    // This builds its own text styles, a second AppTextStyle::fromPalette pass in addition to the
    // one above.
    theme.outlinedButton = AppButtonStyle::fromPalette(palette);

    theme.tabBar.indicatorColour = palette.primary();
    theme.tabBar.labelColour = palette.onSurface();
    theme.tabBar.unselectedLabelColour = palette.onSurfaceVariant();
    theme.tabBar.labelStyle = text.semiBold();
    theme.tabBar.unselectedLabelStyle = text.semiBold();

    theme.appBarColour = palette.surface();
    theme.bottomAppBarColour = palette.surface();
    theme.palette = controlsPalette(palette);
    return theme;
}
