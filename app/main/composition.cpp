#include "main/composition.h"

#include "build_settings.h"
#include "persistence/store_directory.h"

#include <QCoreApplication>
#include <QDebug>
#include <QQmlEngine>
#include <QQuickView>

#include <exception>

Composition::Composition(AppSettings settings, QQuickView &view, Seams seams, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_view(&view)
    , m_seams(std::move(seams))
    , m_context(nullptr) {
    if (!m_seams.openStore)
        m_seams.openStore = [this](Store &store) { openDefaultStore(store); };
    if (!m_seams.storedLocale)
        m_seams.storedLocale = [] { return TranslationLocale::en_US; };
    if (!m_seams.lastUsedLocationIsVisible)
        m_seams.lastUsedLocationIsVisible = [] { return false; };
    // The context must be bound before the engine loads anything.
    AppContext::bind(view.engine(), &m_context);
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

QString Composition::chooseInitialRoute(bool lastUsedLocationIsVisible) {
    return lastUsedLocationIsVisible ? QStringLiteral("/main") : QStringLiteral("/welcome");
}

void Composition::openDefaultStore(Store &store) const {
    const StandardKnownFolders folders;
    store.init(storedirectory::resolve(folders, QString::fromUtf8(BuildSettings::companyName),
                                       QString::fromUtf8(BuildSettings::productName),
                                       QCoreApplication::applicationFilePath()));
}

QCoro::Task<> Composition::run() {
    // 1. The store. Joins here: registering the record types and opening
    // the seven boxes, then wrapping each box in its repository (2.).
    m_store = std::make_unique<Store>();
    try {
        m_seams.openStore(*m_store);
    } catch (const std::exception &error) {
        // Nothing is deleted: the user may close the other instance or
        // repair the file and start again.
        qWarning().noquote() << "The store cannot be opened:" << error.what();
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
    m_translationService->init(m_seams.storedLocale());

    // 6. The navigator, which state holders use by route name.
    m_navigator = std::make_unique<AppNavigator>();

    // 7. The connection.
    CloudBrokerSettings broker;
    broker.host = m_settings.brokerHost;
    broker.extraCaFile = m_settings.extraCaFile;
    m_connectionBloc = std::make_unique<ConnectionBloc>(std::move(broker));

    // 8.-11. Joins here: AppBloc (with the repositories, the connection,
    // the catalogue and both services; it starts its initialisation at
    // once), PaletteBloc (its palette goes to m_context.setPalette),
    // SetupLocalBloc and SetupCloudBloc.

    // 12. The first route.
    m_initialRoute = chooseInitialRoute(m_seams.lastUsedLocationIsVisible());
    m_navigator->pushAndRemoveAll(m_initialRoute);

    // 13. The root view. Joins here: the lifecycle changes go to AppBloc
    // as AppLifecycleChanged; the root view's CamerasBloc.
    m_lifecycleListener = std::make_unique<AppLifecycleStateListener>();
    m_context.setNavigator(m_navigator.get());
    m_context.setToastService(m_toastService.get());
    m_context.setTranslationService(m_translationService.get());
    m_context.setConnectionBloc(m_connectionBloc.get());
    showRootView(appSource());
}

void Composition::showRootView(const QUrl &source) {
    if (m_view.isNull())
        return;
    m_view->setSource(source);
}
