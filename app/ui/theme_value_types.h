/*
 * Registers each theme value type through a foreign gadget, so QML reads these C++ types without
 * any change to their headers. Every wrapper here is QML_ANONYMOUS: QML can read their properties
 * and pass them along, but cannot name or construct them.
 */
#pragma once

// The theme's value types as the QML module knows them: screens read their
// properties (`Theme.palette.primary`, `Theme.text.title.font`) and never
// make them, so they are anonymous.

#include "theme_lengths.h"

#include "theme/app_palette.h"
#include "theme/app_style.h"
#include "theme/app_text_style.h"
#include "theme/app_theme.h"

#include <QObject>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

// AppPalette is the type of ThemeContext's palette property.
struct AppPaletteForeign {
    Q_GADGET
    QML_FOREIGN(AppPalette)
    QML_ANONYMOUS
};

struct TextStyleForeign {
    Q_GADGET
    QML_FOREIGN(TextStyle)
    QML_ANONYMOUS
};

struct AppTextStyleForeign {
    Q_GADGET
    QML_FOREIGN(AppTextStyle)
    QML_ANONYMOUS
};

struct AppBoxShadowForeign {
    Q_GADGET
    QML_FOREIGN(AppBoxShadow)
    QML_ANONYMOUS
};

struct AppInputBorderForeign {
    Q_GADGET
    QML_FOREIGN(AppInputBorder)
    QML_ANONYMOUS
};

// The border and button wrappers cover ThemeContext's border and button properties.
struct AppBorderStyleForeign {
    Q_GADGET
    QML_FOREIGN(AppBorderStyle)
    QML_ANONYMOUS
};

struct AppButtonStyleForeign {
    Q_GADGET
    QML_FOREIGN(AppButtonStyle)
    QML_ANONYMOUS
};

struct AppStyleForeign {
    Q_GADGET
    QML_FOREIGN(AppStyle)
    QML_ANONYMOUS
};

struct AppColorSchemeForeign {
    Q_GADGET
    QML_FOREIGN(AppColorScheme)
    QML_ANONYMOUS
};

struct AppVisualDensityForeign {
    Q_GADGET
    QML_FOREIGN(AppVisualDensity)
    QML_ANONYMOUS
};

struct AppInputDecorationThemeForeign {
    Q_GADGET
    QML_FOREIGN(AppInputDecorationTheme)
    QML_ANONYMOUS
};

struct AppTabBarThemeForeign {
    Q_GADGET
    QML_FOREIGN(AppTabBarTheme)
    QML_ANONYMOUS
};

// ThemeLengths is returned by value from ThemeContext::length(), so QML reads its members as
// properties.
struct ThemeLengthsForeign {
    Q_GADGET
    QML_FOREIGN(ThemeLengths)
    QML_ANONYMOUS
};

// AppTheme is the type of ThemeContext's theme property.
struct AppThemeForeign {
    Q_GADGET
    QML_FOREIGN(AppTheme)
    QML_ANONYMOUS
};
