#pragma once

// The settings screens as QML sees them. Each reads the stored preferences
// when it is complete (the screen is made) and keeps its own copy while it
// is shown; the neighbours come from the engine's AppContext.
//
//   SettingsScreenAdaptor   "/settings": the two labels and the sorting switch
//   SettingsLanguageAdaptor "/setLanguage": the twelve languages, one marked
//   SettingsThemeAdaptor    "/setTheme": the nine palettes, one marked

#include "models/preferences.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "app_context.h"

// What the three share: the context and the preferences read at the start.
class SettingsAdaptorBase : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    using QObject::QObject;

    // For a test; QML takes the engine's context when complete.
    void setContext(AppContext *context);
    const Preferences &preferences() const noexcept { return m_preferences; }

    // Closes the screen.
    Q_INVOKABLE void back();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void preferencesChanged();

protected:
    void setPreferences(const Preferences &preferences);
    // Closes this screen and the settings screen below it, and opens a new
    // settings screen, which reads the preferences afresh.
    void reopenSettings();

    QPointer<AppContext> m_context;

private:
    Preferences m_preferences;
};

class SettingsScreenAdaptor : public SettingsAdaptorBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY preferencesChanged)
    Q_PROPERTY(QString paletteLabel READ paletteLabel NOTIFY preferencesChanged)
    Q_PROPERTY(bool alphabetical READ isAlphabetical NOTIFY preferencesChanged)

public:
    using SettingsAdaptorBase::SettingsAdaptorBase;

    QString languageLabel() const;
    QString paletteLabel() const;
    bool isAlphabetical() const;

    Q_INVOKABLE void openLanguage();
    Q_INVOKABLE void openTheme();
    Q_INVOKABLE void roomSortingSwitched(bool alphabetical);
    // Back to the main shell below, or to a new one when there is none.
    Q_INVOKABLE void backToMain();
};

class SettingsLanguageAdaptor : public SettingsAdaptorBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList labels READ labels CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY preferencesChanged)
    // The system's language tag ("nl-BE"), from which Default is worked out.
    Q_PROPERTY(QString systemLanguageTag READ systemLanguageTag WRITE setSystemLanguageTag NOTIFY
                   systemLanguageTagChanged)

public:
    explicit SettingsLanguageAdaptor(QObject *parent = nullptr);

    QStringList labels() const;
    int selectedIndex() const;
    const QString &systemLanguageTag() const noexcept { return m_systemTag; }
    void setSystemLanguageTag(const QString &tag);

    Q_INVOKABLE void select(int index);
    // Stores the marked language (Default worked out from the system),
    // applies it at once and reopens the settings screen.
    Q_INVOKABLE void save();

Q_SIGNALS:
    void systemLanguageTagChanged();

private:
    QString m_systemTag;
};

class SettingsThemeAdaptor : public SettingsAdaptorBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList labels READ labels CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY preferencesChanged)

public:
    using SettingsAdaptorBase::SettingsAdaptorBase;

    QStringList labels() const;
    int selectedIndex() const;

    Q_INVOKABLE void select(int index);
    // Applies and stores the marked palette and reopens the settings screen.
    Q_INVOKABLE void save();
};
