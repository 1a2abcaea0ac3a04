#pragma once

// The composition step: builds the application's store, services and state
// holders in their fixed order, chooses the first route and hands the root
// view to the engine's window. Everything it builds lives as long as it.
//
// The pieces that are not part of the application yet are marked "Joins
// here:" at the step where they belong; until then the step's seam below
// stands in for them.

#include "main/app_context.h"
#include "main/app_lifecycle_state_listener.h"
#include "main/app_navigator.h"
#include "main/app_settings.h"
#include "persistence/store.h"
#include "protocol/src/connection/connection_bloc.h"
#include "services/card_icons_service.h"
#include "services/toast_service.h"
#include "translations/src/translation_locale.h"
#include "translations/src/translation_service.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QQuickView;

class Composition : public QObject {
    Q_OBJECT

public:
    struct Seams {
        // Opens the store; throws when it cannot be opened. By default:
        // the store directory in the per-user data folder.
        std::function<void(Store &store)> openStore;
        // The stored locale. By default English, the locale of the default
        // preferences.
        std::function<TranslationLocale()> storedLocale;
        // Whether the last used stored location is a visible one. By
        // default there is none.
        std::function<bool()> lastUsedLocationIsVisible;
    };

    static QUrl appSource();
    static QUrl storeUnavailableSource();

    Composition(AppSettings settings, QQuickView &view, Seams seams = {},
                QObject *parent = nullptr);
    ~Composition() override;

    // Runs the steps once. A store that cannot be opened ends them early
    // with a page saying so in place of the application. Any other failure
    // reaches the caller before the root view exists.
    QCoro::Task<> run();

    const AppSettings &settings() const noexcept { return m_settings; }
    AppContext &context() noexcept { return m_context; }
    AppNavigator *navigator() const noexcept { return m_navigator.get(); }
    ToastService *toastService() const noexcept { return m_toastService.get(); }
    TranslationService *translationService() const noexcept { return m_translationService.get(); }
    ConnectionBloc *connectionBloc() const noexcept { return m_connectionBloc.get(); }
    AppLifecycleStateListener *lifecycleListener() const noexcept {
        return m_lifecycleListener.get();
    }
    const CardIconCatalogue &cardIcons() const noexcept { return m_cardIcons; }
    const QString &initialRoute() const noexcept { return m_initialRoute; }

    static QString chooseInitialRoute(bool lastUsedLocationIsVisible);

private:
    void openDefaultStore(Store &store) const;
    void showRootView(const QUrl &source);

    AppSettings m_settings;
    QPointer<QQuickView> m_view;
    Seams m_seams;
    AppContext m_context;

    std::unique_ptr<Store> m_store;
    CardIconCatalogue m_cardIcons;
    std::unique_ptr<ToastService> m_toastService;
    std::unique_ptr<TranslationService> m_translationService;
    std::unique_ptr<AppNavigator> m_navigator;
    std::unique_ptr<ConnectionBloc> m_connectionBloc;
    std::unique_ptr<AppLifecycleStateListener> m_lifecycleListener;
    QString m_initialRoute;
};
