#pragma once

// The look of every screen: a brightness and 35 colours in a fixed order.
// Screens name a colour by its position (1 to 35) or by its role; positions 1
// to 26 and 28 also feed the theme's colour scheme under the same role name.
// A value type; QML reads it as a gadget (`palette.surfaceVariant`,
// `palette.colour(22)`).

#include "theme/app_palette_variant.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <array>

class SystemThemeSource;

enum class AppBrightness { light, dark };

class AppPalette {
    Q_GADGET
    Q_PROPERTY(bool dark READ isDark)
    Q_PROPERTY(QColor primary READ primary)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer)
    Q_PROPERTY(QColor onPrimary READ onPrimary)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer)
    Q_PROPERTY(QColor secondary READ secondary)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer)
    Q_PROPERTY(QColor onSecondary READ onSecondary)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer)
    Q_PROPERTY(QColor tertiary READ tertiary)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer)
    Q_PROPERTY(QColor onTertiary READ onTertiary)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer)
    Q_PROPERTY(QColor error READ error)
    Q_PROPERTY(QColor errorContainer READ errorContainer)
    Q_PROPERTY(QColor onError READ onError)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer)
    Q_PROPERTY(QColor outline READ outline)
    Q_PROPERTY(QColor background READ background)
    Q_PROPERTY(QColor onBackground READ onBackground)
    Q_PROPERTY(QColor surface READ surface)
    Q_PROPERTY(QColor onSurface READ onSurface)
    Q_PROPERTY(QColor surfaceVariant READ surfaceVariant)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary)
    Q_PROPERTY(QColor shadow READ shadow)
    Q_PROPERTY(QColor surfaceTint READ surfaceTint)
    Q_PROPERTY(QColor iconHighlight READ iconHighlight)
    Q_PROPERTY(QColor translucent READ translucent)
    Q_PROPERTY(QColor card READ card)
    Q_PROPERTY(QColor red READ red)
    Q_PROPERTY(QColor green READ green)
    Q_PROPERTY(QColor yellow READ yellow)
    Q_PROPERTY(QColor blue READ blue)

public:
    static constexpr int colourCount = 35;
    // ARGB, alpha first, position 1 at index 0.
    using Colours = std::array<QRgb, colourCount>;

    // The BrelvoLight palette, the look before anything else is chosen.
    AppPalette();
    AppPalette(AppBrightness brightness, const Colours &colours);

    // The constant palette of a variant. `System` becomes BrelvoDark when the
    // source reports dark mode and BrelvoLight otherwise; the source is asked
    // each time, and whatever it throws reaches the caller.
    static AppPalette fromVariant(AppPaletteVariant variant, const SystemThemeSource &system);
    // The same, asking the running platform.
    static AppPalette fromVariant(AppPaletteVariant variant);

    // The role name of a position: "primary" for 1 ... "blue" for 35; empty
    // outside 1 to 35.
    static QString roleName(int position);

    AppBrightness brightness() const noexcept { return m_brightness; }
    bool isDark() const noexcept { return m_brightness == AppBrightness::dark; }
    const Colours &colours() const noexcept { return m_colours; }

    // The colour at a position, 1 to 35; an invalid colour outside that range.
    Q_INVOKABLE QColor colour(int position) const;
    // The same as ARGB; 0 outside the range.
    QRgb argb(int position) const noexcept;

    QColor primary() const { return colour(1); }
    QColor primaryContainer() const { return colour(2); }
    QColor onPrimary() const { return colour(3); }
    QColor onPrimaryContainer() const { return colour(4); }
    QColor secondary() const { return colour(5); }
    QColor secondaryContainer() const { return colour(6); }
    QColor onSecondary() const { return colour(7); }
    QColor onSecondaryContainer() const { return colour(8); }
    QColor tertiary() const { return colour(9); }
    QColor tertiaryContainer() const { return colour(10); }
    QColor onTertiary() const { return colour(11); }
    QColor onTertiaryContainer() const { return colour(12); }
    QColor error() const { return colour(13); }
    QColor errorContainer() const { return colour(14); }
    QColor onError() const { return colour(15); }
    QColor onErrorContainer() const { return colour(16); }
    QColor outline() const { return colour(17); }
    QColor background() const { return colour(18); }
    QColor onBackground() const { return colour(19); }
    QColor surface() const { return colour(20); }
    QColor onSurface() const { return colour(21); }
    QColor surfaceVariant() const { return colour(22); }
    QColor onSurfaceVariant() const { return colour(23); }
    QColor inverseSurface() const { return colour(24); }
    QColor onInverseSurface() const { return colour(25); }
    QColor inversePrimary() const { return colour(26); }
    QColor shadow() const { return colour(27); }
    QColor surfaceTint() const { return colour(28); }
    QColor iconHighlight() const { return colour(29); }
    QColor translucent() const { return colour(30); }
    QColor card() const { return colour(31); }
    QColor red() const { return colour(32); }
    QColor green() const { return colour(33); }
    QColor yellow() const { return colour(34); }
    QColor blue() const { return colour(35); }

    friend bool operator==(const AppPalette &, const AppPalette &) = default;

private:
    AppBrightness m_brightness;
    Colours m_colours;
};
