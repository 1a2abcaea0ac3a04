#pragma once

// The application frame's theme, made from a palette whenever the palette
// changes: the colour scheme, the font, the default text, input-field,
// button, tab-bar and app-bar looks, and the palette Qt Quick Controls draw
// their own controls with.

#include "theme/app_palette.h"
#include "theme/app_style.h"
#include "theme/app_text_style.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QStringList>

#include <array>

// The colour scheme's roles: positions 1 to 26 of the palette under the same
// names, then `shadow` (black) and `surfaceTint` (position 28).
class AppColorScheme {
    Q_GADGET
    Q_PROPERTY(bool dark READ isDark)

public:
    static constexpr int roleCount = 28;

    static AppColorScheme fromPalette(const AppPalette &palette);

    AppBrightness brightness() const noexcept { return m_brightness; }
    bool isDark() const noexcept { return m_brightness == AppBrightness::dark; }
    // The colour of a role by name ("primary", "shadow", ...); an invalid
    // colour for a name that is no role of the scheme.
    Q_INVOKABLE QColor color(const QString &role) const;
    // The role names in scheme order.
    static QStringList roleNames();

    friend bool operator==(const AppColorScheme &, const AppColorScheme &) = default;

private:
    AppBrightness m_brightness = AppBrightness::light;
    std::array<QRgb, roleCount> m_colours{};
};

// How much denser than standard the controls are laid out (negative is
// denser), per axis.
class AppVisualDensity {
    Q_GADGET
    Q_PROPERTY(qreal horizontal MEMBER horizontal)
    Q_PROPERTY(qreal vertical MEMBER vertical)

public:
    // Compact on desktop platforms, standard elsewhere.
    static AppVisualDensity adaptivePlatformDensity();

    qreal horizontal = 0;
    qreal vertical = 0;

    friend bool operator==(const AppVisualDensity &, const AppVisualDensity &) = default;
};

class AppInputDecorationTheme {
    Q_GADGET
    Q_PROPERTY(TextStyle hintStyle MEMBER hintStyle)
    Q_PROPERTY(qreal horizontalPadding MEMBER horizontalPadding)
    Q_PROPERTY(qreal verticalPadding MEMBER verticalPadding)
    Q_PROPERTY(bool filled MEMBER filled)
    Q_PROPERTY(QColor fillColor MEMBER fillColour)
    Q_PROPERTY(AppInputBorder enabledBorder MEMBER enabledBorder)
    Q_PROPERTY(AppInputBorder focusedBorder MEMBER focusedBorder)

public:
    TextStyle hintStyle;
    qreal horizontalPadding = 20;
    qreal verticalPadding = 16;
    bool filled = true;
    QColor fillColour;
    AppInputBorder enabledBorder;
    AppInputBorder focusedBorder;

    friend bool operator==(const AppInputDecorationTheme &,
                           const AppInputDecorationTheme &) = default;
};

class AppTabBarTheme {
    Q_GADGET
    Q_PROPERTY(QColor indicatorColor MEMBER indicatorColour)
    Q_PROPERTY(qreal indicatorThickness MEMBER indicatorThickness)
    Q_PROPERTY(QColor labelColor MEMBER labelColour)
    Q_PROPERTY(QColor unselectedLabelColor MEMBER unselectedLabelColour)
    Q_PROPERTY(TextStyle labelStyle MEMBER labelStyle)
    Q_PROPERTY(TextStyle unselectedLabelStyle MEMBER unselectedLabelStyle)

public:
    QColor indicatorColour;
    qreal indicatorThickness = 2;
    QColor labelColour;
    QColor unselectedLabelColour;
    TextStyle labelStyle;
    TextStyle unselectedLabelStyle;

    friend bool operator==(const AppTabBarTheme &, const AppTabBarTheme &) = default;
};

class AppTheme {
    Q_GADGET
    Q_PROPERTY(AppColorScheme colorScheme MEMBER colorScheme)
    Q_PROPERTY(QString fontFamily MEMBER fontFamily)
    Q_PROPERTY(QFont font READ font)
    Q_PROPERTY(TextStyle bodyLarge MEMBER bodyLarge)
    Q_PROPERTY(TextStyle bodyMedium MEMBER bodyMedium)
    Q_PROPERTY(TextStyle labelLarge MEMBER labelLarge)
    Q_PROPERTY(AppInputDecorationTheme inputDecoration MEMBER inputDecoration)
    Q_PROPERTY(AppVisualDensity visualDensity MEMBER visualDensity)
    Q_PROPERTY(AppButtonStyle outlinedButton MEMBER outlinedButton)
    Q_PROPERTY(AppTabBarTheme tabBar MEMBER tabBar)
    Q_PROPERTY(QColor appBarColor MEMBER appBarColour)
    Q_PROPERTY(QColor bottomAppBarColor MEMBER bottomAppBarColour)
    Q_PROPERTY(QPalette palette MEMBER palette)

public:
    static AppTheme fromPalette(const AppPalette &palette);

    // The application font at the size of the body text.
    QFont font() const { return bodyMedium.font(); }

    AppColorScheme colorScheme;
    QString fontFamily;
    TextStyle bodyLarge;
    TextStyle bodyMedium;
    TextStyle labelLarge;
    AppInputDecorationTheme inputDecoration;
    AppVisualDensity visualDensity;
    AppButtonStyle outlinedButton;
    AppTabBarTheme tabBar;
    QColor appBarColour;
    QColor bottomAppBarColour;
    // What Qt Quick Controls draw their own controls with (the window's
    // `palette`), mapped from the colour scheme.
    QPalette palette;

    friend bool operator==(const AppTheme &, const AppTheme &) = default;
};
