/*
 * Implements the three settings adaptors on a shared base. The base finds the AppContext when QML
 * completes the object and copies the stored preferences. select edits only that copy and emits
 * preferencesChanged. save stores the choice, applies it, and calls reopenSettings so that a fresh
 * settings screen reads the stored preferences. Each navigation call does nothing when there is no
 * context or navigator.
 */
#include "settings_adaptors.h"

#include "app_context.h"
#include "app_navigator.h"

#include "modules/app/app_bloc.h"
#include "modules/settings/settings_choices.h"
#include "repositories/preferences_repository.h"
#include "theme/palette_bloc.h"
#include "utils/guarded.h"

#include <QLocale>

namespace {

const QString mainRoute = QStringLiteral("/main");
const QString settingsRoute = QStringLiteral("/settings");
const QString languageRoute = QStringLiteral("/setLanguage");
const QString themeRoute = QStringLiteral("/setTheme");

constexpr const char *storeWriteName = "settings store write";

PreferencesRepository *preferencesOf(const AppContext *context) {
    AppBloc *appBloc = context ? context->appBloc() : nullptr;
    return appBloc ? &appBloc->preferencesRepository() : nullptr;
}

} // namespace

void SettingsAdaptorBase::componentComplete() {
    // A context set beforehand through setContext is kept, and the engine's is not looked up.
    if (!m_context)
        setContext(AppContext::of(this));
}

void SettingsAdaptorBase::setContext(AppContext *context) {
    m_context = context;
    PreferencesRepository *repository = preferencesOf(context);
    // Without a context, AppBloc or repository, the copy is a default Preferences.
    setPreferences(repository ? repository->get() : Preferences());
}

void SettingsAdaptorBase::setPreferences(const Preferences &preferences) {
    // Equal preferences emit nothing, so bindings are not read again.
    if (preferences == m_preferences)
        return;
    m_preferences = preferences;
    Q_EMIT preferencesChanged();
}

void SettingsAdaptorBase::back() {
    if (m_context && m_context->navigator())
        m_context->navigator()->pop();
}

void SettingsAdaptorBase::reopenSettings() {
    AppNavigator *navigator = m_context ? m_context->navigator() : nullptr;
    if (!navigator)
        return;
    navigator->pop();
    if (navigator->currentRoute() == settingsRoute)
        navigator->replace(settingsRoute);
    else
        navigator->push(settingsRoute);
}

QString SettingsScreenAdaptor::languageLabel() const {
    return settingschoices::languageLabel(preferences().locale);
}

QString SettingsScreenAdaptor::paletteLabel() const {
    return settingschoices::paletteLabel(preferences().palette);
}

bool SettingsScreenAdaptor::isAlphabetical() const {
    // Any other ordering, such as asc, shows the switch off.
    return preferences().roomSortingOptions == RoomSortingOptions::alphabetical;
}

void SettingsScreenAdaptor::openLanguage() {
    if (m_context && m_context->navigator())
        m_context->navigator()->push(languageRoute);
}

void SettingsScreenAdaptor::openTheme() {
    if (m_context && m_context->navigator())
        m_context->navigator()->push(themeRoute);
}

void SettingsScreenAdaptor::roomSortingSwitched(bool alphabetical) {
    // AppBloc stores the choice and hands it to the rooms view; the switch
    // shows it at once.
    if (AppBloc *appBloc = m_context ? m_context->appBloc() : nullptr)
        appBloc->add(RoomsSortingChanged{alphabetical});
    setPreferences(preferences().copyWith(
        {.roomSortingOptions =
             alphabetical ? RoomSortingOptions::alphabetical : RoomSortingOptions::asc}));
}

void SettingsScreenAdaptor::backToMain() {
    AppNavigator *navigator = m_context ? m_context->navigator() : nullptr;
    if (!navigator)
        return;
    // For the stack /main, /settings, the screens above /main are popped. If /main is not on the
    // stack, the top screen is replaced by a new main shell.
    if (navigator->stack().contains(mainRoute))
        navigator->popUntil(mainRoute);
    else
        navigator->replace(mainRoute);
}

SettingsLanguageAdaptor::SettingsLanguageAdaptor(QObject *parent)
    : SettingsAdaptorBase(parent)
    , m_systemTag(QLocale::system().bcp47Name()) {}

QStringList SettingsLanguageAdaptor::labels() const {
    return settingschoices::languageLabels();
}

int SettingsLanguageAdaptor::selectedIndex() const {
    return int(translationLocaleIndex(preferences().locale));
}

void SettingsLanguageAdaptor::setSystemLanguageTag(const QString &tag) {
    if (tag == m_systemTag)
        return;
    m_systemTag = tag;
    Q_EMIT systemLanguageTagChanged();
}

void SettingsLanguageAdaptor::select(int index) {
    // An index below 0 or at or past the list's size is ignored.
    if (index < 0 || index >= int(allTranslationLocales.size()))
        return;
    setPreferences(preferences().copyWith({.locale = allTranslationLocales[std::size_t(index)]}));
}

void SettingsLanguageAdaptor::save() {
    const TranslationLocale locale =
        settingschoices::localeToSave(preferences().locale, m_systemTag);
    // The copy gets the concrete locale that localeToSave works out from the choice and the system
    // tag, so Default is stored already worked out.
    setPreferences(preferences().copyWith({.locale = locale}));
    if (PreferencesRepository *repository = preferencesOf(m_context))
        guarded::start(storeWriteName, repository->saveLocale(locale));
    if (TranslationService *translations = m_context ? m_context->translationService() : nullptr)
        translations->setLocale(locale);
    reopenSettings();
}

QStringList SettingsThemeAdaptor::labels() const {
    return settingschoices::paletteLabels();
}

int SettingsThemeAdaptor::selectedIndex() const {
    return int(preferences().palette);
}

void SettingsThemeAdaptor::select(int index) {
    // An index below 0 or at or past the palette list's size is ignored.
    if (index < 0 || index >= int(allAppPaletteVariants.size()))
        return;
    setPreferences(preferences().copyWith({.palette = allAppPaletteVariants[std::size_t(index)]}));
}

void SettingsThemeAdaptor::save() {
    const AppPaletteVariant variant = preferences().palette;
    if (PaletteBloc *palettes = m_context ? m_context->paletteBloc() : nullptr)
        palettes->add(PaletteChanged{variant});
    // Stored here too, at once: the new settings screen reads it straight away.
    if (PreferencesRepository *repository = preferencesOf(m_context))
        guarded::start(storeWriteName, repository->savePalette(variant));
    reopenSettings();
}
