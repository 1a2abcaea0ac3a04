#pragma once

// The composition step: builds the application's store, services and state
// holders in their fixed order, chooses the first route and hands the root
// view to the engine's window. Everything it builds lives as long as it.
//
// The pieces that are not part of the application yet are marked "Joins
// here:" at the step where they belong.

#include "app_context.h"
#include "app_lifecycle_state_listener.h"
#include "app_navigator.h"
#include "main/app_settings.h"
#include "modules/app/app_bloc.h"
#include "modules/main/cameras/cameras_bloc.h"
#include "modules/setup/setup_cloud_bloc.h"
#include "modules/setup/setup_local_bloc.h"
#include "persistence/store.h"
#include "protocol/src/connection/connection_bloc.h"
#include "repositories/boxes.h"
#include "repositories/build_no_repository.h"
#include "repositories/card_icon_repository.h"
#include "repositories/cloud_account_repository.h"
#include "repositories/location_repository.h"
#include "repositories/pincodes_repository.h"
#include "repositories/preferences_repository.h"
#include "repositories/status_messages_repository.h"
#include "services/camera/camera_readers.h"
#include "services/card_icons_service.h"
#include "services/toast_service.h"
#include "theme/palette_bloc.h"
#include "translations/src/translation_locale.h"
#include "translations/src/translation_service.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QQuickView;

// What a test or the entry point hands the composition instead of the defaults.
// (Not nested: its member initialisers are needed for the constructor's default
// argument.)
struct CompositionSeams {
    // Gives the store its directory; throws when it cannot. By default:
    // the store directory in the per-user data folder.
    std::function<void(Store &store)> openStore;
    // Opens the cloud sign-in's links; outlives the composition. None: no link opens.
    LinkLauncher *linkLauncher = nullptr;
};

class Composition : public QObject {
    Q_OBJECT

public:
    using Seams = CompositionSeams;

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
    AppBloc *appBloc() const noexcept { return m_appBloc.get(); }
    PaletteBloc *paletteBloc() const noexcept { return m_paletteBloc.get(); }
    SetupLocalBloc *setupLocalBloc() const noexcept { return m_setupLocalBloc.get(); }
    SetupCloudBloc *setupCloudBloc() const noexcept { return m_setupCloudBloc.get(); }
    LocationRepository *locationRepository() const noexcept { return m_locations.get(); }
    PreferencesRepository *preferencesRepository() const noexcept { return m_preferences.get(); }
    AppLifecycleStateListener *lifecycleListener() const noexcept {
        return m_lifecycleListener.get();
    }
    CamerasBloc *camerasBloc() const noexcept { return m_camerasBloc.get(); }
    CameraReaders *cameraReaders() const noexcept { return m_cameraReaders.get(); }
    const CardIconCatalogue &cardIcons() const noexcept { return m_cardIcons; }
    const QString &initialRoute() const noexcept { return m_initialRoute; }

    // "/main" when there is a visible stored location to go back to, else
    // "/welcome".
    static QString chooseInitialRoute(const LocationRepository &locations);

private:
    void openDefaultStore(Store &store) const;
    void openStore();
    void publishPalette();
    void showRootView(const QUrl &source);

    AppSettings m_settings;
    QPointer<QQuickView> m_view;
    Seams m_seams;
    AppContext m_context;

    // In the order they are made, so that each goes before what it uses.
    std::unique_ptr<Store> m_store;
    Boxes m_boxes;
    std::unique_ptr<CloudAccountRepository> m_cloudAccount;
    std::unique_ptr<LocationRepository> m_locations;
    std::unique_ptr<PreferencesRepository> m_preferences;
    std::unique_ptr<BuildNoRepository> m_buildNo;
    std::unique_ptr<StatusMessagesRepository> m_statusMessages;
    std::unique_ptr<PincodesRepository> m_pincodes;
    std::unique_ptr<CardIconRepository> m_cardIcon;
    CardIconCatalogue m_cardIcons;
    std::unique_ptr<ToastService> m_toastService;
    std::unique_ptr<TranslationService> m_translationService;
    std::unique_ptr<AppNavigator> m_navigator;
    std::unique_ptr<ConnectionBloc> m_connectionBloc;
    std::unique_ptr<AppBloc> m_appBloc;
    std::unique_ptr<PaletteBloc> m_paletteBloc;
    std::unique_ptr<SetupLocalBloc> m_setupLocalBloc;
    std::unique_ptr<SetupCloudBloc> m_setupCloudBloc;
    std::unique_ptr<AppLifecycleStateListener> m_lifecycleListener;
    std::unique_ptr<CamerasBloc> m_camerasBloc;
    std::unique_ptr<QNetworkAccessManager> m_cameraNetwork;
    std::unique_ptr<CameraReaders> m_cameraReaders;
    QString m_initialRoute;
};
