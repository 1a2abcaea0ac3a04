#pragma once

// The current palette and everything built from it, for QML: the singleton
// `Theme` of the module Fenwa (see main/qml_singletons.h). It follows the
// palette of the engine's AppContext and rebuilds the styles only when that
// palette changes, so bindings read ready values: `Theme.palette.primary`,
// `Theme.palette.colour(22)`, `Theme.text.title.font`, `Theme.border.radius`,
// `Theme.length.gap`, `Theme.iconFontFamily`.

#include "theme_lengths.h"

#include "theme/app_palette.h"
#include "theme/app_style.h"
#include "theme/app_text_style.h"
#include "theme/app_theme.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppContext;
class QJSEngine;
class QQmlEngine;

class ThemeContext : public QObject {
    Q_OBJECT
    Q_PROPERTY(AppPalette palette READ palette NOTIFY paletteChanged)
    Q_PROPERTY(bool dark READ isDark NOTIFY paletteChanged)
    Q_PROPERTY(AppTextStyle text READ text NOTIFY paletteChanged)
    Q_PROPERTY(AppBorderStyle border READ border NOTIFY paletteChanged)
    Q_PROPERTY(AppButtonStyle button READ button NOTIFY paletteChanged)
    Q_PROPERTY(AppTheme theme READ theme NOTIFY paletteChanged)
    Q_PROPERTY(ThemeLengths length READ length CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)

public:
    // Follows `context`'s palette (see follow()). Not default-constructible on
    // purpose: Qt 6.4 builds a default-constructible singleton with its
    // constructor and never calls create().
    explicit ThemeContext(AppContext *context, QObject *parent = nullptr);

    // The engine's singleton: it follows the engine's AppContext.
    static ThemeContext *create(QQmlEngine *engine, QJSEngine *);

    // Follows `context`'s palette from now on; without one (or while it has
    // none) the first palette, BrelvoLight, is shown.
    void follow(AppContext *context);
    // Shows `palette` (when nothing is followed, as in a test).
    void setPalette(const AppPalette &palette);

    const AppPalette &palette() const noexcept { return m_palette; }
    bool isDark() const noexcept { return m_palette.isDark(); }
    const AppTextStyle &text() const noexcept { return m_style.text; }
    const AppBorderStyle &border() const noexcept { return m_style.border; }
    const AppButtonStyle &button() const noexcept { return m_style.button; }
    const AppTheme &theme() const noexcept { return m_theme; }
    ThemeLengths length() const noexcept { return {}; }
    QString fontFamily() const { return QLatin1String(appFontFamily); }
    QString iconFontFamily() const;

    // A colour at a palette position is `Theme.palette.colour(n)`: read
    // through the palette property, a binding follows a change of palette
    // (an invokable of this object would leave it with the old colour).

    // Registers the icon font KorvaneIcons from the asset bundle (once per
    // process); false when it cannot be loaded.
    static bool loadIconFont();

Q_SIGNALS:
    void paletteChanged();

private:
    void readContextPalette();

    QPointer<AppContext> m_context;
    AppPalette m_palette;
    AppStyle m_style;
    AppTheme m_theme;
};
