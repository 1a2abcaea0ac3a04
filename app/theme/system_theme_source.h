#pragma once

// Whether the system asks applications for a dark look. Qt 6.4 has no API
// for it, so each platform is asked where it keeps the setting: on Linux the
// desktop portal's colour scheme (over D-Bus when the build has QtDBus), then
// the GTK settings, then the lightness of the platform's window colour; on
// Windows the "apps use light theme" choice in the user's registry.

#include <QByteArray>
#include <QColor>
#include <QVariant>

#include <optional>

class SystemThemeSource {
public:
    virtual ~SystemThemeSource() = default;

    // Asked anew on each call; the platform's answer may have changed.
    virtual bool isDarkMode() const = 0;

    // The running platform's source.
    static const SystemThemeSource &platform();
};

// The readers behind the platform source, on their own so that each rule can
// be checked without the platform.
namespace systemtheme {

// The portal's org.freedesktop.appearance color-scheme: 1 prefers dark, 2
// prefers light, 0 (no preference) and unknown values say nothing.
std::optional<bool> darkFromPortalColorScheme(unsigned value);

// A GTK settings.ini text: gtk-application-prefer-dark-theme, else a theme
// name ending in "-dark" or ":dark" (any case); nothing when neither is set.
std::optional<bool> darkFromGtkSettings(const QByteArray &settingsIni);

// The last resort: a dark window colour means a dark theme.
bool darkFromWindowColour(const QColor &window);

// The registry's AppsUseLightTheme: 0 means dark.
std::optional<bool> darkFromAppsUseLightTheme(const QVariant &value);

} // namespace systemtheme
