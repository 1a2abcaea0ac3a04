/*
 * Holds one palette and rebuilds the style and theme from it, exposed to QML through one
 * paletteChanged signal that every changing property notifies on. follow() attaches to an
 * AppContext's paletteChanged and copies its palette through setPalette. The font substitution and
 * icon font registration run once per process through function-local statics. create() is the
 * engine's singleton factory.
 */
#include "theme_context.h"

#include "app_context.h"
#include "application_font.h"

#include "services/asset_bundle.h"
#include "utils/log_categories.h"

#include <QFontDatabase>
#include <QJSEngine>
#include <QQmlEngine>

namespace {
constexpr char iconFontName[] = "KorvaneIcons";
constexpr char iconFontAsset[] = "assets/fonts/KorvaneIcons.ttf";
} // namespace

// m_style and m_theme are built from m_palette, which is declared before them and so already holds
// its default value. Reordering these members would make them read it uninitialised.
ThemeContext::ThemeContext(AppContext *context, QObject *parent)
    : QObject(parent)
    , m_style(AppStyle::fromPalette(m_palette))
    , m_theme(AppTheme::fromPalette(m_palette)) {
    // The application font is not on every system; where it is missing, the
    // bundled one stands in.
    static const bool substituted = [] {
        // The static initialiser runs this once, however many ThemeContexts are created.
        QFont::insertSubstitution(QLatin1String(appFontFamily),
                                  QLatin1String(applicationfont::family));
        return true;
    }();
    Q_UNUSED(substituted);
    loadIconFont();
    follow(context);
}

ThemeContext *ThemeContext::create(QQmlEngine *engine, QJSEngine *scriptEngine) {
    Q_UNUSED(scriptEngine);
    // The same context object that the engine's QML sees as AppContext.
    return new ThemeContext(AppContext::forEngine(engine)); // the engine owns it
}

void ThemeContext::follow(AppContext *context) {
    // Removes every connection from the old context to this object, so only one context's palette
    // is followed.
    if (m_context)
        disconnect(m_context, nullptr, this, nullptr);
    m_context = context;
    if (context != nullptr) {
        connect(context, &AppContext::paletteChanged, this, &ThemeContext::readContextPalette);
        // Reads the palette at once instead of waiting for the next change.
        readContextPalette();
    }
}

void ThemeContext::readContextPalette() {
    // Reached only right after follow() sets a non-null context, or through that context's own
    // signal.
    setPalette(m_context->appPalette());
}

void ThemeContext::setPalette(const AppPalette &palette) {
    // Skips rebuilding the styles and re-notifying every binding when nothing changed.
    if (palette == m_palette)
        return;
    m_palette = palette;
    m_style = AppStyle::fromPalette(palette);
    m_theme = AppTheme::fromPalette(palette);
    Q_EMIT paletteChanged();
}

QString ThemeContext::iconFontFamily() const {
    return QLatin1String(iconFontName);
}

bool ThemeContext::loadIconFont() {
    static const bool loaded = [] {
        const QString path = AssetBundle::filePath(QLatin1String(iconFontAsset));
        // A negative id means failure. The cached result means a failed load is not retried.
        if (QFontDatabase::addApplicationFont(path) < 0) {
            qCWarning(lcUi).noquote() << "Cannot load the icon font" << path;
            return false;
        }
        return true;
    }();
    return loaded;
}
