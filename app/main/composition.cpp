#include "main/composition.h"

#include "persistence/store_directory.h"
#include "theme/app_theme.h"
#include "utils/log_categories.h"
#include "video/camera_reader_types.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QQmlEngine>
#include <QQuickView>

#include <exception>

namespace {

SetupCloudBlocOptions setupCloudOptions(const AppSettings &settings, LinkLauncher *linkLauncher) {
    SetupCloudBlocOptions options;
    options.cloudApi = CloudApi(settings.cloudApiBaseUrl, settings.extraCaCertificates);
    options.linkLauncher = linkLauncher;
    options.portalHost = settings.portalHost;
    options.websiteHost = settings.websiteHost;
    return options;
}

} // namespace

Composition::Composition(AppSettings settings, QQuickView &view, Seams seams, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_view(&view)
    , m_seams(std::move(seams))
    , m_context(nullptr) {
    if (!m_seams.openStore)
        m_seams.openStore = [this](Store &store) { openDefaultStore(store); };
    // The context must be bound before the engine loads anything; the
    // module's own files import it from the resources.
    AppContext::bind(view.engine(), &m_context);
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
}

Composition::~Composition() {
    // The root view refers to what is about to go.
    if (!m_view.isNull())
        m_view->setSource(QUrl());
}

QUrl Composition::appSource() {
    return QUrl(QStringLiteral("qrc:/qt/qml/Fenwa/main/qml/App.qml"));
}

QUrl Composition::storeUnavailableSource() {
    return QUrl(QStringLiteral("qrc:/qt/qml/Fenwa/main/qml/StoreUnavailablePage.qml"));
}

QString Composition::chooseInitialRoute(const LocationRepository &locations) {
    return locations.getLastUsed() ? QStringLiteral("/main") : QStringLiteral("/welcome");
}

void Composition::openDefaultStore(Store &store) const {
    initStoreDirectory(store, StandardKnownFolders(), QCoreApplication::applicationFilePath());
}

void Composition::openStore() {
    m_store = std::make_unique<Store>();
    m_seams.openStore(*m_store);
    m_boxes = openBoxes(*m_store);

    m_cloudAccount = std::make_unique<CloudAccountRepository>(m_boxes.cloudAccount);
    m_locations = std::make_unique<LocationRepository>(m_boxes.location);
    m_preferences = std::make_unique<PreferencesRepository>(m_boxes.preferences);
    m_buildNo = std::make_unique<BuildNoRepository>(m_boxes.buildNo);
    m_statusMessages = std::make_unique<StatusMessagesRepository>(
        m_boxes.statusMessages,
        StatusMessageFeed(m_settings.statusFeedUrl, m_settings.extraCaCertificates));
    m_pincodes = std::make_unique<PincodesRepository>(m_boxes.pincodes);
    m_cardIcon = std::make_unique<CardIconRepository>(m_boxes.cardIcon);
}

QCoro::Task<> Composition::run() {
    // 1.-2. The store, its seven boxes and their repositories.
    try {
        openStore();
    } catch (const std::exception &error) {
        // Nothing is deleted: the user may close the other instance or
        // repair the file and start again.
        qCWarning(lcStore).noquote() << "The store cannot be opened:" << error.what();
        m_context.setStoreError(QString::fromUtf8(error.what()));
        showRootView(storeUnavailableSource());
        co_return;
    }

    // 3. The card-icon catalogue.
    m_cardIcons = co_await CardIconsService::getIcons();

    // 4. Toasts.
    m_toastService = std::make_unique<ToastService>();

    // 5. Translations in the stored locale.
    m_translationService = std::make_unique<TranslationService>();
    m_translationService->init(m_preferences->getLocale());

    // 6. The navigator, which state holders use by route name.
    m_navigator = std::make_unique<AppNavigator>();

    // 7. The connection.
    CloudBrokerSettings broker;
    broker.host = m_settings.brokerHost;
    broker.extraCaFile = m_settings.extraCaFile;
    m_connectionBloc = std::make_unique<ConnectionBloc>(std::move(broker));

    // 8. AppBloc; its connection to the previously used location runs in
    // parallel with building the first frame.
    AppBlocOptions options;
    options.cloudApi = CloudApi(m_settings.cloudApiBaseUrl, m_settings.extraCaCertificates);
    m_appBloc = std::make_unique<AppBloc>(
        AppRepositories{*m_preferences, *m_locations, *m_cloudAccount, *m_buildNo,
                        *m_statusMessages, *m_pincodes, *m_cardIcon},
        *m_connectionBloc, m_cardIcons, *m_toastService, *m_translationService, std::move(options));

    // 9. The palette, which the root view follows through the context.
    m_paletteBloc = std::make_unique<PaletteBloc>(*m_preferences);
    m_context.setPaletteBloc(m_paletteBloc.get());
    publishPalette();
    connect(m_paletteBloc.get(), &BlocBase::stateChanged, this, &Composition::publishPalette);

    // 10.-11. The setup flows.
    m_setupLocalBloc = std::make_unique<SetupLocalBloc>(
        *m_appBloc, *m_toastService, SetupLocalBlocOptions{.demoHost = m_settings.demoHost});
    m_setupCloudBloc =
        std::make_unique<SetupCloudBloc>(*m_appBloc, *m_cloudAccount, *m_toastService,
                                         setupCloudOptions(m_settings, m_seams.linkLauncher));

    // 12. The first route.
    m_initialRoute = chooseInitialRoute(*m_locations);
    m_navigator->pushAndRemoveAll(m_initialRoute);

    // 13. The root view, with its CamerasBloc, and the readers of every
    // video card over one network manager.
    m_camerasBloc = std::make_unique<CamerasBloc>(*m_appBloc, *m_connectionBloc);
    m_cameraNetwork = std::make_unique<QNetworkAccessManager>();
    m_cameraReaders = std::make_unique<CameraReaders>(*m_cameraNetwork);
    if (!m_view.isNull())
        CameraReadersForeign::bind(m_view->engine(), m_cameraReaders.get());
    m_lifecycleListener = std::make_unique<AppLifecycleStateListener>();
    connect(m_lifecycleListener.get(), &AppLifecycleStateListener::lifecycleChanged,
            m_appBloc.get(), [bloc = m_appBloc.get()](Qt::ApplicationState state) {
                bloc->add(AppLifecycleChanged{state});
            });
    m_context.setNavigator(m_navigator.get());
    m_context.setLinkLauncher(m_seams.linkLauncher);
    m_context.setToastService(m_toastService.get());
    m_context.setTranslationService(m_translationService.get());
    m_context.setConnectionBloc(m_connectionBloc.get());
    m_context.setAppBloc(m_appBloc.get());
    m_context.setSetupBlocs(m_setupLocalBloc.get(), m_setupCloudBloc.get());
    m_context.setCamerasBloc(m_camerasBloc.get());
    showRootView(appSource());
}

void Composition::publishPalette() {
    // Qt Quick 6.4 cannot take a QPalette from QML, so the controls get
    // theirs from the application, which every window and item inherits.
    QGuiApplication::setPalette(AppTheme::fromPalette(m_paletteBloc->state().palette).palette);
}

void Composition::showRootView(const QUrl &source) {
    if (m_view.isNull())
        return;
    m_view->setSource(source);
}
