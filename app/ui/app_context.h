#pragma once

// What the root view provides to every screen: the application's services
// and state holders, made by the composition step, reachable from QML as the
// singleton AppContext. Each state holder is handed out through its typed
// QML adaptor (its state as a gadget, its events as invokables), so that
// qmllint and qmlcachegen check every binding a screen writes:
//
//   AppContext.appBloc.state.activeLocation.displayName
//   AppContext.connectionBloc.state.status === Connection.ConnectionStatus.established
//   AppContext.functions                       (the active location's functions)
//
// Filled in before the root view is loaded; the objects it points to outlive
// every view. C++ parts of the QML layer (a card's adaptor, a screen's state
// holder) find the context of their engine with AppContext::of().

#include "app_bloc_adaptor.h"
#include "app_navigator.h"
#include "connection_bloc_adaptor.h"
#include "function_list_model.h"
#include "palette_bloc_adaptor.h"
#include "setup_bloc_adaptors.h"
#include "sheet_bridge.h"
#include "table_translator.h"

#include "services/toast_service.h"
#include "translations/src/translation_service.h"

#include "modules/main/cameras/cameras_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <chrono>
#include <memory>

class AppBloc;
class CamerasBloc;
class ConnectionBloc;
class LinkLauncher;
class FunctionMotorEstimates;
class PaletteBloc;
class QJSEngine;
class QQmlEngine;

// QML knows it as the singleton AppContext of the module Fenwa (see
// main/qml_singletons.h), so that there is one per engine.
class AppContext : public QObject {
    Q_OBJECT
    Q_PROPERTY(AppNavigator *navigator READ navigator CONSTANT)
    Q_PROPERTY(TranslationService *translationService READ translationService CONSTANT)
    Q_PROPERTY(ToastService *toastService READ toastService CONSTANT)
    // The state holders, each through its adaptor.
    Q_PROPERTY(AppBlocAdaptor *appBloc READ appBlocAdaptor CONSTANT)
    Q_PROPERTY(ConnectionBlocAdaptor *connectionBloc READ connectionBlocAdaptor CONSTANT)
    Q_PROPERTY(PaletteBlocAdaptor *paletteBloc READ paletteBlocAdaptor CONSTANT)
    Q_PROPERTY(SetupLocalBlocAdaptor *setupLocalBloc READ setupLocalBlocAdaptor CONSTANT)
    Q_PROPERTY(SetupCloudBlocAdaptor *setupCloudBloc READ setupCloudBlocAdaptor CONSTANT)
    // The active location's functions, one row per function, following AppBloc.
    Q_PROPERTY(FunctionListModel *functions READ functions CONSTANT)
    // Where the function cards' sheet and PIN requests reach QML.
    Q_PROPERTY(SheetBridge *sheets READ sheets CONSTANT)
    // The active location's cameras, one row per camera key, and their
    // public address; empty without a CamerasBloc.
    Q_PROPERTY(CamerasModel *cameras READ cameras NOTIFY camerasChanged)
    // What the root view cross-fades from when it changes. Screens draw with
    // Theme.palette, which is typed.
    Q_PROPERTY(QVariant palette READ palette NOTIFY paletteChanged)
    Q_PROPERTY(int paletteFadeDuration READ paletteFadeDurationMs CONSTANT)
    Q_PROPERTY(QString storeError READ storeError CONSTANT)

public:
    // How long the old look takes to fade out when the palette changes.
    static constexpr std::chrono::milliseconds kPaletteFadeDuration{200};

    // Not default-constructible: QML must come through create().
    explicit AppContext(QObject *parent);
    ~AppContext() override;

    // The context that `engine`'s QML sees. Without a bound one (tools, a
    // view loaded on its own) the engine gets an empty context of its own.
    static AppContext *create(QQmlEngine *engine, QJSEngine *);
    // The same, for C++: the bound context, else the engine's own.
    static AppContext *forEngine(QQmlEngine *engine);
    // Binds a context that the caller owns to `engine`, before anything is loaded.
    static void bind(QQmlEngine *engine, AppContext *context);
    // The context of `engine`, or of the engine that created `object`: the
    // bound one, else the engine's own once QML has asked for it; null
    // without either.
    static AppContext *of(const QQmlEngine *engine);
    static AppContext *of(const QObject *object);

    AppNavigator *navigator() const { return m_navigator; }
    void setNavigator(AppNavigator *navigator);

    // qsTrId() answers from this service from now on, and a change of its
    // locale re-evaluates the translated bindings of every bound engine.
    TranslationService *translationService() const { return m_translationService; }
    void setTranslationService(TranslationService *service);

    ToastService *toastService() const { return m_toastService; }
    void setToastService(ToastService *service) { m_toastService = service; }

    // Each setter makes the state holder's QML adaptor; the state holder
    // outlives the context. C++ reads the state holders themselves.
    void setConnectionBloc(ConnectionBloc *bloc);
    ConnectionBloc *connectionBloc() const;
    ConnectionBlocAdaptor *connectionBlocAdaptor() const { return m_connectionBloc.get(); }
    // Also makes the function model follow the bloc's active location.
    void setAppBloc(AppBloc *bloc);
    AppBloc *appBloc() const;
    AppBlocAdaptor *appBlocAdaptor() const { return m_appBloc.get(); }
    // The palette follows the bloc from now on.
    void setPaletteBloc(PaletteBloc *bloc);
    PaletteBloc *paletteBloc() const;
    PaletteBlocAdaptor *paletteBlocAdaptor() const { return m_paletteBloc.get(); }
    // The setup flows; their presses navigate with navigator().
    void setSetupBlocs(SetupLocalBloc *local, SetupCloudBloc *cloud);
    SetupLocalBloc *setupLocalBloc() const;
    SetupCloudBloc *setupCloudBloc() const;
    SetupLocalBlocAdaptor *setupLocalBlocAdaptor() const { return m_setupLocalBloc.get(); }
    SetupCloudBlocAdaptor *setupCloudBlocAdaptor() const { return m_setupCloudBloc.get(); }

    FunctionListModel *functions() const { return m_functions.get(); }
    // The cameras model follows the bloc (which outlives the context).
    void setCamerasBloc(CamerasBloc *bloc);
    CamerasModel *cameras() const { return m_cameras.get(); }
    SheetBridge *sheets() const { return m_sheets.get(); }

    // The position estimates every card's FunctionBloc shares; the
    // context's own unless one was given.
    FunctionMotorEstimates &motorEstimates();
    void setMotorEstimates(FunctionMotorEstimates *estimates) { m_givenEstimates = estimates; }

    // The palette the screens draw with: an AppPalette, or any value a view
    // without a PaletteBloc is given. A change after the first one is
    // announced first (paletteAboutToChange), so that the root view can keep
    // a picture of the old look to fade out.
    const QVariant &palette() const noexcept { return m_palette; }
    void setPalette(const QVariant &palette);
    // The typed palette: the bloc's, else the one given with setPalette(),
    // else BrelvoLight.
    AppPalette appPalette() const;

    int paletteFadeDurationMs() const { return int(m_paletteFadeDuration.count()); }
    void setPaletteFadeDuration(std::chrono::milliseconds duration) {
        m_paletteFadeDuration = duration;
    }

    // Why the store could not be opened; shown by the page that says so.
    const QString &storeError() const noexcept { return m_storeError; }
    void setStoreError(const QString &error) { m_storeError = error; }

    // Opens addresses in the user's browser (it outlives the context); none
    // opens nothing.
    LinkLauncher *linkLauncher() const noexcept { return m_linkLauncher; }
    void setLinkLauncher(LinkLauncher *launcher) { m_linkLauncher = launcher; }

Q_SIGNALS:
    void paletteAboutToChange();
    void paletteChanged();
    void camerasChanged();

private:
    void retranslate();

    QPointer<AppNavigator> m_navigator;
    QPointer<TranslationService> m_translationService;
    std::unique_ptr<TableTranslator> m_translator;
    QPointer<ToastService> m_toastService;
    std::unique_ptr<ConnectionBlocAdaptor> m_connectionBloc;
    std::unique_ptr<AppBlocAdaptor> m_appBloc;
    std::unique_ptr<PaletteBlocAdaptor> m_paletteBloc;
    std::unique_ptr<SetupLocalBlocAdaptor> m_setupLocalBloc;
    std::unique_ptr<SetupCloudBlocAdaptor> m_setupCloudBloc;
    std::unique_ptr<FunctionListModel> m_functions;
    std::unique_ptr<SheetBridge> m_sheets;
    std::unique_ptr<CamerasModel> m_cameras;
    std::unique_ptr<FunctionMotorEstimates> m_ownEstimates;
    FunctionMotorEstimates *m_givenEstimates = nullptr;
    QVariant m_palette;
    std::chrono::milliseconds m_paletteFadeDuration = kPaletteFadeDuration;
    QString m_storeError;
    LinkLauncher *m_linkLauncher = nullptr;
};
