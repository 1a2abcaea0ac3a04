#pragma once

// Per-card state. Incoming reports for the function become what the card
// displays (texts, flags, icon); taps on the card or in its sheets become
// requests via the function's FunctionAction, gated by the group's PIN code
// and the read-only setting. A correct code unlocks the card for a while,
// moving motors get an estimated position, and a custom card icon is
// tracked. One instance serves the card and all sheets opened from it.

#include "modules/function/function_action.h"
#include "modules/function/function_event.h"
#include "modules/function/function_gesture.h"
#include "modules/function/function_state.h"
#include "translations/src/translation_locale.h"
#include "utils/bloc.h"

#include <QMetaObject>
#include <QTimer>

#include <chrono>
#include <memory>

class AppBloc;
class ConnectionBloc;
class FunctionMotorEstimates;
class MotorReport;
class PincodeSheetPresenter;
class TranslationService;
struct ConnectionState;

struct FunctionBlocOptions {
    // How long a correct code keeps the function unlocked.
    static constexpr std::chrono::milliseconds kUnlockDuration{60000};

    std::chrono::milliseconds unlockDuration = kUnlockDuration;
};

// What the card's surroundings provide; both outlive the bloc. The PIN
// presenter is the card's own: on a correct code its function sheet adds
// FunctionUnlocked(true) to this bloc.
struct FunctionBlocViews {
    PincodeSheetPresenter &pincodeSheets;
    FunctionSheetPresenter &sheets;
};

class FunctionBloc : public Bloc<FunctionState, FunctionEvent> {
    Q_OBJECT

public:
    // Everything handed in outlives the bloc; `estimates` is shared by all
    // cards. Adds FunctionInit.
    FunctionBloc(AppBloc &appBloc, ConnectionBloc &connectionBloc, VexoFunction function,
                 TranslationService &translationService, FunctionBlocViews views,
                 FunctionMotorEstimates &estimates, FunctionBlocOptions options = {},
                 QObject *parent = nullptr);
    ~FunctionBloc() override;

    const VexoFunction &function() const noexcept { return m_function; }
    // Set by FunctionInit; null before.
    const FunctionAction *action() const noexcept { return m_action.get(); }

    // Starts or restarts the position estimate for the report's motor.
    void startMotorUpdateThread(const std::shared_ptr<const MotorReport> &report);

    // Ends both subscriptions and the card's motor estimate; every event
    // after this, the relock included, is dropped.
    void close();
    bool isClosed() const noexcept { return m_closed; }

protected:
    QCoro::Task<> onEvent(FunctionEvent event) override;

private:
    QCoro::Task<> handle(FunctionInit event);
    QCoro::Task<> handle(FunctionReportUpdated event);
    QCoro::Task<> handle(FunctionCardTapped event);
    QCoro::Task<> handle(FunctionIconTapped event);
    QCoro::Task<> handle(FunctionSendVexoRequest event);
    QCoro::Task<> handle(FunctionUnlocked event);
    QCoro::Task<> handle(FunctionCardIconChanged event);

    void mapConnectionState(const ConnectionState &connection);
    void connectionStateChanged();
    void loadCustomCardIcon();
    // The PIN-code gate of the function's group; true when the gesture may go on.
    QCoro::Task<bool> passGate();

    AppBloc &m_appBloc;
    ConnectionBloc &m_connectionBloc;
    VexoFunction m_function;
    const int m_reportId;
    TranslationService &m_translationService;
    // The language the state's texts were made in.
    std::optional<TranslationLocale> m_textsLocale;
    // A mapping of the connection state is on its way.
    bool m_mappingQueued = false;
    FunctionBlocViews m_views;
    FunctionMotorEstimates &m_estimates;
    FunctionBlocOptions m_options;
    std::unique_ptr<FunctionAction> m_action;
    QMetaObject::Connection m_connectionBlocSub;
    QMetaObject::Connection m_cardIconSub;
    QMetaObject::Connection m_localeSub;
    QTimer m_relock;
    bool m_closed = false;
};
