/*
 * Keeps one AppContext per QML engine in a static registry. bind registers a context made
 * elsewhere. forEngine, and through it the QML singleton factory create, returns the registered
 * context or makes one parented to the engine. Setters wrap the C++ blocs in adaptors that QML
 * reads, and getters unwrap them back to the blocs, giving null when unset. A change of
 * translation service or locale retranslates every engine mapped to this context, and the palette
 * is mirrored from the palette bloc into a QVariant property.
 */
#include "app_context.h"

#include "modules/app/app_bloc.h"
#include "modules/function/function_motor_estimates.h"
#include "protocol/src/connection/connection_bloc.h"
#include "theme/palette_bloc.h"

#include <QHash>
#include <QJSEngine>
#include <QQmlEngine>

namespace {
// Every engine's context: the bound one, or the one QML made for it.
QHash<const QQmlEngine *, QPointer<AppContext>> &engineContexts() {
    // QPointer values turn into null when a context is deleted, so a lookup never hands out a
    // dangling pointer.
    static QHash<const QQmlEngine *, QPointer<AppContext>> contexts;
    return contexts;
}

void remember(QQmlEngine *engine, AppContext *context) {
    engineContexts().insert(engine, context);
    // The entry goes when its engine is destroyed, so a later engine at the same address does not
    // inherit it.
    QObject::connect(engine, &QObject::destroyed, [engine] { engineContexts().remove(engine); });
}
} // namespace

AppContext::AppContext(QObject *parent)
    : QObject(parent)
    , m_functions(std::make_unique<FunctionListModel>())
    , m_sheets(std::make_unique<SheetBridge>()) {}

AppContext::~AppContext() = default;

AppContext *AppContext::create(QQmlEngine *engine, QJSEngine *) {
    AppContext *context = forEngine(engine);
    // C++ ownership keeps the JavaScript collector from deleting a context that the engine or the
    // binder owns.
    QJSEngine::setObjectOwnership(context, QJSEngine::CppOwnership);
    return context;
}

AppContext *AppContext::forEngine(QQmlEngine *engine) {
    if (AppContext *known = of(engine))
        return known;
    auto *own = new AppContext(engine); // goes with the engine
    remember(engine, own);
    return own;
}

void AppContext::bind(QQmlEngine *engine, AppContext *context) {
    remember(engine, context);
}

AppContext *AppContext::of(const QQmlEngine *engine) {
    // A null engine, an unknown one, or one whose context is gone all give nullptr.
    return engine ? engineContexts().value(engine).data() : nullptr;
}

AppContext *AppContext::of(const QObject *object) {
    // qmlEngine gives null for objects QML did not create, and that leads to nullptr here.
    return of(qmlEngine(object));
}

void AppContext::setTranslationService(TranslationService *service) {
    if (service == m_translationService)
        return;
    if (m_translationService)
        disconnect(m_translationService, nullptr, this, nullptr);
    // The translator is dropped before the pointer changes, so it never refers to a replaced
    // service; the new one is built from the new service.
    m_translator.reset();
    m_translationService = service;
    if (service) {
        m_translator = std::make_unique<TableTranslator>(*service);
        connect(service, &TranslationService::localeChanged, this, &AppContext::retranslate);
    }
    retranslate();
}

void AppContext::retranslate() {
    // Scans the whole registry, since one context may be bound to several engines.
    for (auto it = engineContexts().cbegin(); it != engineContexts().cend(); ++it) {
        if (it.value() == this)
            const_cast<QQmlEngine *>(it.key())->retranslate();
    }
}

ConnectionBloc *AppContext::connectionBloc() const {
    return m_connectionBloc ? &m_connectionBloc->bloc() : nullptr;
}

AppBloc *AppContext::appBloc() const {
    return m_appBloc ? &m_appBloc->bloc() : nullptr;
}

PaletteBloc *AppContext::paletteBloc() const {
    return m_paletteBloc ? &m_paletteBloc->bloc() : nullptr;
}

void AppContext::setConnectionBloc(ConnectionBloc *bloc) {
    m_connectionBloc = bloc ? std::make_unique<ConnectionBlocAdaptor>(*bloc) : nullptr;
}

void AppContext::setAppBloc(AppBloc *bloc) {
    // The callback holds a QPointer, so once the context is deleted it yields a null navigator
    // instead of reaching freed memory.
    m_appBloc = bloc ? std::make_unique<AppBlocAdaptor>(
                           *bloc,
                           [self = QPointer<AppContext>(this)]() -> AppNavigator * {
                               return self ? self->navigator() : nullptr;
                           })
                     : nullptr;
    m_functions->follow(bloc);
    m_sheets->setPincodes(bloc ? &bloc->pincodesRepository() : nullptr);
    m_sheets->setAppBloc(bloc);
}

void AppContext::setCamerasBloc(CamerasBloc *bloc) {
    m_cameras = bloc ? std::make_unique<CamerasModel>(*bloc) : nullptr;
    Q_EMIT camerasChanged();
}

void AppContext::setPaletteBloc(PaletteBloc *bloc) {
    m_paletteBloc = bloc ? std::make_unique<PaletteBlocAdaptor>(*bloc) : nullptr;
    // A null bloc ends here, leaving m_palette as it was last set.
    if (!m_paletteBloc)
        return;
    auto follow = [this] { setPalette(QVariant::fromValue(m_paletteBloc->state().palette)); };
    connect(m_paletteBloc.get(), &PaletteBlocAdaptor::stateChanged, this, follow);
    // Called once now so the palette is current before any state change.
    follow();
}

void AppContext::setSetupBlocs(SetupLocalBloc *local, SetupCloudBloc *cloud) {
    auto navigator = [self = QPointer<AppContext>(this)]() -> AppNavigator * {
        return self ? self->navigator() : nullptr;
    };
    m_setupLocalBloc = local ? std::make_unique<SetupLocalBlocAdaptor>(*local, navigator) : nullptr;
    m_setupCloudBloc = cloud ? std::make_unique<SetupCloudBlocAdaptor>(*cloud, navigator) : nullptr;
}

SetupLocalBloc *AppContext::setupLocalBloc() const {
    return m_setupLocalBloc ? &m_setupLocalBloc->bloc() : nullptr;
}

SetupCloudBloc *AppContext::setupCloudBloc() const {
    return m_setupCloudBloc ? &m_setupCloudBloc->bloc() : nullptr;
}

FunctionMotorEstimates &AppContext::motorEstimates() {
    if (m_givenEstimates)
        return *m_givenEstimates;
    // A given set wins; otherwise one is made on first use and kept.
    if (!m_ownEstimates)
        m_ownEstimates = std::make_unique<FunctionMotorEstimates>();
    return *m_ownEstimates;
}

void AppContext::setPalette(const QVariant &palette) {
    if (palette == m_palette)
        return;
    // Skipped on the first set, when no valid palette is being replaced.
    if (m_palette.isValid())
        Q_EMIT paletteAboutToChange();
    m_palette = palette;
    Q_EMIT paletteChanged();
}

AppPalette AppContext::appPalette() const {
    if (m_paletteBloc)
        return m_paletteBloc->state().palette;
    if (m_palette.metaType() == QMetaType::fromType<AppPalette>())
        return m_palette.value<AppPalette>();
    return AppPalette();
}

void AppContext::setNavigator(AppNavigator *navigator) {
    m_navigator = navigator;
    m_sheets->setNavigator(navigator);
}
