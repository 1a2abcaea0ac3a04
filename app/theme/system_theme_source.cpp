/*
 * Works out whether the platform prefers a dark look, using pure parsers for each place the
 * setting is kept and platform readers that feed them. On Windows the registry value is read
 * through QSettings, and a missing or unreadable value counts as light. Elsewhere linuxDarkMode
 * tries these in order: the desktop portal over D-Bus (only when built with QtDBus), the GTK 4
 * then GTK 3 settings files, and finally the lightness of the application palette's window colour.
 * The first source that gives an answer wins. platform() hands out one shared source that asks
 * again on every call.
 */
#include "theme/system_theme_source.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QStandardPaths>

#if defined(Q_OS_WIN)
#include <QSettings>
#elif defined(FENWA_HAVE_QTDBUS)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#endif

namespace systemtheme {

// Returns nullopt for 0 and any other value, so linuxDarkMode goes on to the GTK files instead of
// settling on light.
std::optional<bool> darkFromPortalColorScheme(unsigned value) {
    switch (value) {
    case 1:
        return true;
    case 2:
        return false;
    default:
        return std::nullopt;
    }
}

// Only keys inside a [Settings] section count, and any later section header switches them off
// again; later lines overwrite earlier ones. prefer-dark true wins outright. A false defers to the
// theme name, so prefer-dark 0 with the theme name Adwaita-dark still gives true. A false with no
// dark name gives nullopt, not false, so the next source is asked.
std::optional<bool> darkFromGtkSettings(const QByteArray &settingsIni) {
    std::optional<bool> preferDark;
    std::optional<bool> darkThemeName;
    bool inSettings = false;
    for (const QByteArray &rawLine : settingsIni.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            // Compared exactly after trimming, so "[settings]" in lower case does not open the
            // section.
            inSettings = line == "[Settings]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inSettings || equals < 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        // Only the value is lower-cased: keys must match in case, while values such as "True" or
        // "Foo-Dark" are still recognised.
        const QByteArray value = line.mid(equals + 1).trimmed().toLower();
        if (key == "gtk-application-prefer-dark-theme") {
            if (value == "1" || value == "true")
                preferDark = true;
            else if (value == "0" || value == "false")
                preferDark = false;
        } else if (key == "gtk-theme-name") {
            // A light theme name says nothing: many dark themes have plain names.
            if (value.endsWith("-dark") || value.endsWith(":dark"))
                darkThemeName = true;
        }
    }
    if (preferDark == true)
        return true;
    return darkThemeName;
}

bool darkFromWindowColour(const QColor &window) {
    // An invalid colour counts as light. Lightness runs from 0 to 255, so a grey of lightness 48
    // is dark and one of 200 is light.
    return window.isValid() && window.lightness() < 128;
}

// A missing value, or one that does not convert to an int, gives nothing. Any number other than 0,
// not only 1, means light.
std::optional<bool> darkFromAppsUseLightTheme(const QVariant &value) {
    bool ok = false;
    const int light = value.toInt(&ok);
    if (!value.isValid() || !ok)
        return std::nullopt;
    return light == 0;
}

} // namespace systemtheme

namespace {

#if defined(Q_OS_WIN)

bool windowsDarkMode() {
    const QSettings personalize(
        QStringLiteral(
            "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    return systemtheme::darkFromAppsUseLightTheme(
               personalize.value(QStringLiteral("AppsUseLightTheme")))
        .value_or(false);
}

#else

#if defined(FENWA_HAVE_QTDBUS)
// Gives nullopt when no session bus is connected, the call errors or runs past 500 ms, the reply
// is empty, or the value is not a number. In each of these cases linuxDarkMode moves on to the GTK
// files.
std::optional<bool> portalDarkMode() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    // Asked at start-up: a portal that does not answer quickly is no portal.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 500);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    // Read answers the value wrapped in a variant, sometimes twice.
    QVariant value = reply.arguments().constFirst();
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool ok = false;
    const unsigned scheme = value.toUInt(&ok);
    if (!ok)
        return std::nullopt;
    return systemtheme::darkFromPortalColorScheme(scheme);
}
#endif

std::optional<bool> gtkSettingsDarkMode() {
    const QString configHome =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (configHome.isEmpty())
        return std::nullopt;
    // GTK 4 is read before GTK 3. A missing, unreadable or oversized file is skipped, and a file
    // that gives no answer lets the next folder try.
    for (const char *folder : {"gtk-4.0", "gtk-3.0"}) {
        QFile settings(
            QDir(configHome).filePath(QLatin1String(folder) + QLatin1String("/settings.ini")));
        // A settings file is a few lines; anything far larger is not one.
        if (!settings.open(QIODevice::ReadOnly) || settings.size() > 64 * 1024)
            continue;
        if (const std::optional<bool> dark = systemtheme::darkFromGtkSettings(settings.readAll()))
            return dark;
    }
    return std::nullopt;
}

bool linuxDarkMode() {
#if defined(FENWA_HAVE_QTDBUS)
    if (const std::optional<bool> dark = portalDarkMode())
        return *dark;
#endif
    if (const std::optional<bool> dark = gtkSettingsDarkMode())
        return *dark;
    // Only a GUI application has a palette (qGuiApp is a plain cast).
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        return false;
    return systemtheme::darkFromWindowColour(QGuiApplication::palette().color(QPalette::Window));
}

#endif

class PlatformThemeSource final : public SystemThemeSource {
public:
    bool isDarkMode() const override {
#if defined(Q_OS_WIN)
        return windowsDarkMode();
#else
        return linuxDarkMode();
#endif
    }
};

} // namespace

const SystemThemeSource &SystemThemeSource::platform() {
    // A function-local static, built once on the first call and kept for the rest of the program.
    // The default argument of PaletteBloc stores a reference to it, which stays valid for that
    // reason.
    static const PlatformThemeSource source;
    return source;
}
