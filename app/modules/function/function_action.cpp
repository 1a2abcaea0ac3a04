/*
 * Maps each family of function types to the behaviour of a card's two gestures. getAction builds a
 * new action object for a function type. tap asks the FunctionSheetPresenter to show a sheet, and
 * action either opens a sheet too or queues a request on the card's FunctionBloc as a
 * FunctionSendVexoRequest, which the bloc marks as loading and passes to the connection. Most
 * families share ToggleAction and differ only in its template arguments, while ventilation, audio
 * and RGB decide their quick action from the card's last report.
 */
#include "modules/function/function_action.h"

#include "modules/function/function_bloc.h"
#include "protocol/src/connection/outgoing/audio/audio_requests.h"
#include "protocol/src/connection/outgoing/dimmer/dimmer_requests.h"
#include "protocol/src/connection/outgoing/motor/motor_requests.h"
#include "protocol/src/connection/outgoing/relay/relay_requests.h"
#include "protocol/src/connection/outgoing/rgb/rgb_requests.h"
#include "protocol/src/connection/outgoing/tunable_white/tunable_white_requests.h"
#include "protocol/src/connection/outgoing/ventilation/ventilation_requests.h"
#include "protocol/src/models/reports/reports.h"

namespace {

template<class Request, class... Args>
void send(FunctionBloc &bloc, const VexoFunction &function, Args &&...args) {
    // The request is built from the function and any extra arguments. It is queued as an event on
    // the bloc rather than sent from here.
    bloc.add(FunctionSendVexoRequest{
        std::make_shared<const Request>(function, std::forward<Args>(args)...)});
}

// Sets only the sheet and its scroll flag; every other request field keeps its default.
void showSheet(FunctionSheetPresenter &sheets, const FunctionGestureContext &context,
               FunctionSheet sheet, bool scrollControlled = false) {
    sheets.showSheet(context,
                     FunctionSheetRequest{.sheet = sheet, .scrollControlled = scrollControlled});
}

// An action whose tap opens one sheet and whose quick action sends one request.
template<FunctionSheet Sheet, bool ScrollControlled, class Request>
class ToggleAction : public FunctionAction {
public:
    // The name is kept as a raw pointer and turned into a QString on each call, so it must outlive
    // the action; the subclasses below pass string literals.
    explicit ToggleAction(const char *name)
        : m_name(name) {}

    QString name() const override { return QString::fromLatin1(m_name); }
    void tap(FunctionSheetPresenter &sheets, const FunctionGestureContext &context,
             const VexoFunction &, const QString &) override {
        showSheet(sheets, context, Sheet, ScrollControlled);
    }
    void action(FunctionSheetPresenter &, const FunctionGestureContext &,
                const VexoFunction &function, const std::shared_ptr<const Report> &,
                FunctionBloc &bloc) override {
        // The report is ignored: the same toggle request is sent whether the card shows the
        // function on or off.
        send<Request>(bloc, function);
    }

private:
    const char *m_name;
};

class RelayAction final : public ToggleAction<FunctionSheet::relay, false, RelayToggle> {
public:
    RelayAction()
        : ToggleAction("relay") {}
};

class DimmerAction final : public ToggleAction<FunctionSheet::dimmer, false, DimmerToggle> {
public:
    DimmerAction()
        : ToggleAction("dimmer") {}
};

class MotorAction final : public ToggleAction<FunctionSheet::motor, false, MotorBootToggle> {
public:
    MotorAction()
        : ToggleAction("motor") {}
};

// Within ToggleAction, only tunable white opens a scroll-controlled sheet.
class TunableWhiteAction final
    : public ToggleAction<FunctionSheet::tunableWhite, true, ToggleTunableWhite> {
public:
    TunableWhiteAction()
        : ToggleAction("tw") {}
};

class VentilationAction final : public FunctionAction {
public:
    QString name() const override { return QStringLiteral("ventilationControl"); }
    void tap(FunctionSheetPresenter &sheets, const FunctionGestureContext &context,
             const VexoFunction &, const QString &) override {
        showSheet(sheets, context, FunctionSheet::ventilationControl, true);
    }
    // ToggleLastOff is sent when there is no report at all or the report is a ventilation one;
    // with any other kind of report nothing is sent.
    void action(FunctionSheetPresenter &, const FunctionGestureContext &,
                const VexoFunction &function, const std::shared_ptr<const Report> &report,
                FunctionBloc &bloc) override {
        // A CONDITION function reports as a relay: nothing to toggle here.
        if (!report || report->kind() == ReportKind::Ventilation)
            send<ToggleLastOff>(bloc, function);
    }
};

class ClimateControlAction final : public FunctionAction {
public:
    QString name() const override { return QStringLiteral("climateControl"); }
    void tap(FunctionSheetPresenter &sheets, const FunctionGestureContext &context,
             const VexoFunction &function, const QString &statusText) override {
        // Only a sensor whose configuration is a thermostat gets the climate sheet. A sensor with
        // no sensor configuration, or one that is not a thermostat, gets the read-only sheet with
        // the card's status text.
        if (function.sensorConfig && function.sensorConfig->isThermostat())
            showSheet(sheets, context, FunctionSheet::climateControl, true);
        else
            tapLocked(sheets, context, statusText);
    }
    // Only on the main screen: the icon in a sheet's header would open a
    // second sheet over the first.
    void action(FunctionSheetPresenter &sheets, const FunctionGestureContext &context,
                const VexoFunction &function, const std::shared_ptr<const Report> &,
                FunctionBloc &) override {
        // The status text passed is empty, so on the main screen a non-thermostat sensor opens the
        // read-only sheet without text.
        if (context.routeName == mainRouteName)
            tap(sheets, context, function, QString());
    }
};

class CameraAction final : public FunctionAction {
public:
    QString name() const override { return QStringLiteral("cameraControl"); }
    void tap(FunctionSheetPresenter &sheets, const FunctionGestureContext &context,
             const VexoFunction &, const QString &) override {
        showSheet(sheets, context, FunctionSheet::camera, true);
    }
    void action(FunctionSheetPresenter &sheets, const FunctionGestureContext &context,
                const VexoFunction &function, const std::shared_ptr<const Report> &,
                FunctionBloc &) override {
        // The icon does what the card body does; the report and the bloc go unused.
        tap(sheets, context, function, QString());
    }
};

class AudioAction final : public FunctionAction {
public:
    QString name() const override { return QStringLiteral("audioControl"); }
    void tap(FunctionSheetPresenter &sheets, const FunctionGestureContext &context,
             const VexoFunction &, const QString &) override {
        // Among the actions here, only audio asks for a draggable sheet, with default draggable
        // options.
        sheets.showSheet(context, FunctionSheetRequest{.sheet = FunctionSheet::audio,
                                                       .scrollControlled = true,
                                                       .draggable = DraggableSheetOptions{}});
    }
    void action(FunctionSheetPresenter &, const FunctionGestureContext &,
                const VexoFunction &function, const std::shared_ptr<const Report> &report,
                FunctionBloc &bloc) override {
        // AudioOff is sent only when the last report is an active audio report. A missing report
        // or a report of another kind sends AudioOn.
        if (report && report->kind() == ReportKind::Audio && report->active())
            send<AudioOff>(bloc, function);
        else
            send<AudioOn>(bloc, function);
    }
};

class UnimplementedAction final : public FunctionAction {
public:
    QString name() const override { return QStringLiteral("unimplemented"); }
    void tap(FunctionSheetPresenter &, const FunctionGestureContext &, const VexoFunction &function,
             const QString &) override {
        // Both gestures throw with the function's type, so such a card never opens a sheet or
        // sends a request from here.
        throw UnimplementedActionException(function.vexoFunctionType);
    }
    void action(FunctionSheetPresenter &, const FunctionGestureContext &,
                const VexoFunction &function, const std::shared_ptr<const Report> &,
                FunctionBloc &) override {
        throw UnimplementedActionException(function.vexoFunctionType);
    }
};

} // namespace

// The same for every action whatever the function type; request fields other than the sheet and
// the status text keep their defaults.
void FunctionAction::tapLocked(FunctionSheetPresenter &sheets,
                               const FunctionGestureContext &context, const QString &statusText) {
    sheets.showSheet(
        context, FunctionSheetRequest{.sheet = FunctionSheet::readOnly, .statusText = statusText});
}

void RgbAction::tap(FunctionSheetPresenter &sheets, const FunctionGestureContext &context,
                    const VexoFunction &, const QString &) {
    showSheet(sheets, context, FunctionSheet::rgb, true);
}

void RgbAction::action(FunctionSheetPresenter &, const FunctionGestureContext &,
                       const VexoFunction &function, const std::shared_ptr<const Report> &report,
                       FunctionBloc &bloc) {
    // Black is off; any other colour is remembered to come back to.
    if (report && report->kind() == ReportKind::Rgb && report->active()) {
        // The static_cast relies on the kind check just above. For example, an active report
        // coloured (10, 20, 30) keeps that colour and turns the light off, and the next icon tap
        // with an inactive report sends SetRgbColor with (10, 20, 30). Before any active report
        // has been seen, kDefaultColour is sent.
        m_kept = static_cast<const RgbReport &>(*report).rgb();
        send<TurnRgbOff>(bloc, function);
        return;
    }
    send<SetRgbColor>(bloc, function, m_kept);
}

// Each call returns a new object, so an RgbAction's kept colour belongs to the one card that holds
// it.
std::unique_ptr<FunctionAction> getAction(FunctionType type) {
    switch (type) {
    case FunctionType::RELAY:
    case FunctionType::PROCESS:
    case FunctionType::TIMED:
    case FunctionType::FAN_TOILET:
    case FunctionType::LOCAL_MOOD:
    case FunctionType::TIMED_MOOD:
    case FunctionType::GENERAL_MOOD:
    case FunctionType::FLAG:
    case FunctionType::CONSTANT_LIGHT_CONTROL:
    case FunctionType::STEP:
        return std::make_unique<RelayAction>();
    case FunctionType::DIMMER:
    case FunctionType::DIMMABLE_LOCAL_MOOD:
        return std::make_unique<DimmerAction>();
    case FunctionType::MOTOR:
    case FunctionType::MOTOR_GROUP:
    case FunctionType::BUS_MOTOR:
        return std::make_unique<MotorAction>();
    case FunctionType::REGIME:
    case FunctionType::HVAC_FAN_COIL:
    case FunctionType::KEY_PRESS:
    case FunctionType::SERVICE:
    case FunctionType::MESSAGE_ALARM:
        // These types get the action whose gestures throw UnimplementedActionException.
        return std::make_unique<UnimplementedAction>();
    case FunctionType::FAN_VENTILATOR:
    case FunctionType::CONDITION:
        return std::make_unique<VentilationAction>();
    case FunctionType::SENSOR:
        return std::make_unique<ClimateControlAction>();
    case FunctionType::RGB_GROUP:
    case FunctionType::RGB:
        return std::make_unique<RgbAction>();
    case FunctionType::TUNABLE_WHITE_GROUP:
    case FunctionType::TUNABLE_WHITE:
        return std::make_unique<TunableWhiteAction>();
    case FunctionType::CAMERA:
        return std::make_unique<CameraAction>();
    // AUDIO_ZONE, UNKNOWN and any value that matches no case leave the switch and get the audio
    // action.
    case FunctionType::AUDIO_ZONE:
    case FunctionType::UNKNOWN:
        break;
    }
    return std::make_unique<AudioAction>();
}
