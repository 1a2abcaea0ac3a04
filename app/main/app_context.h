#pragma once

// What the root view provides to every screen: the application's services
// and state holders, made by the composition step, reachable from QML as the
// singleton AppContext. Filled in before the root view is loaded; the
// objects it points to outlive every view.

#include "main/app_navigator.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <chrono>

class QJSEngine;
class QQmlEngine;

class AppContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(AppNavigator *navigator READ navigator CONSTANT)
    Q_PROPERTY(QObject *translationService READ translationService CONSTANT)
    Q_PROPERTY(QObject *connectionBloc READ connectionBloc CONSTANT)
    Q_PROPERTY(QObject *toastService READ toastService CONSTANT)
    Q_PROPERTY(QObject *appBloc READ appBloc CONSTANT)
    Q_PROPERTY(QObject *paletteBloc READ paletteBloc CONSTANT)
    Q_PROPERTY(QVariant palette READ palette NOTIFY paletteChanged)
    Q_PROPERTY(int paletteFadeDuration READ paletteFadeDurationMs CONSTANT)
    Q_PROPERTY(QString storeError READ storeError CONSTANT)

public:
    // How long the old look takes to fade out when the palette changes.
    static constexpr std::chrono::milliseconds kPaletteFadeDuration{200};

    // Not default-constructible: QML must come through create().
    explicit AppContext(QObject *parent);

    // The context that `engine`'s QML sees. Without a bound one (tools, a
    // view loaded on its own) the engine gets an empty context of its own.
    static AppContext *create(QQmlEngine *engine, QJSEngine *);
    // Binds a context that the caller owns to `engine`, before anything is loaded.
    static void bind(QQmlEngine *engine, AppContext *context);

    AppNavigator *navigator() const { return m_navigator; }
    void setNavigator(AppNavigator *navigator) { m_navigator = navigator; }
    QObject *translationService() const { return m_translationService; }
    void setTranslationService(QObject *service) { m_translationService = service; }
    QObject *connectionBloc() const { return m_connectionBloc; }
    void setConnectionBloc(QObject *bloc) { m_connectionBloc = bloc; }
    QObject *toastService() const { return m_toastService; }
    void setToastService(QObject *service) { m_toastService = service; }
    QObject *appBloc() const { return m_appBloc; }
    void setAppBloc(QObject *bloc) { m_appBloc = bloc; }
    QObject *paletteBloc() const { return m_paletteBloc; }
    void setPaletteBloc(QObject *bloc) { m_paletteBloc = bloc; }

    // The palette the screens draw with. A change after the first one is
    // announced first (paletteAboutToChange), so that the root view can keep
    // a picture of the old look to fade out.
    const QVariant &palette() const noexcept { return m_palette; }
    void setPalette(const QVariant &palette);

    int paletteFadeDurationMs() const { return int(m_paletteFadeDuration.count()); }
    void setPaletteFadeDuration(std::chrono::milliseconds duration) {
        m_paletteFadeDuration = duration;
    }

    // Why the store could not be opened; shown by the page that says so.
    const QString &storeError() const noexcept { return m_storeError; }
    void setStoreError(const QString &error) { m_storeError = error; }

Q_SIGNALS:
    void paletteAboutToChange();
    void paletteChanged();

private:
    QPointer<AppNavigator> m_navigator;
    QPointer<QObject> m_translationService;
    QPointer<QObject> m_connectionBloc;
    QPointer<QObject> m_toastService;
    QPointer<QObject> m_appBloc;
    QPointer<QObject> m_paletteBloc;
    QVariant m_palette;
    std::chrono::milliseconds m_paletteFadeDuration = kPaletteFadeDuration;
    QString m_storeError;
};
