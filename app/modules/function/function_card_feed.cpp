/*
 * Builds a card's inputs from one FunctionState in order: plain fields are copied first, then
 * reports looked up by kind override the icon value and status line per function kind, and the tap
 * text is built last from what those steps left.
 */
#include "modules/function/function_card_feed.h"

#include "protocol/src/models/reports/reports.h"
#include "protocol/src/models/sensor_value.h"

namespace {

// The kind check makes the static_cast match the report's real type; null when there is no report
// or it is another kind.
template<class ReportType>
const ReportType *reportAs(const FunctionState &state, ReportKind kind) {
    if (!state.report || state.report->kind() != kind)
        return nullptr;
    return static_cast<const ReportType *>(state.report.get());
}

// Any level outside 0 to 4 yields an empty status line.
QString ventilationLevelText(int level) {
    switch (level) {
    case 0:
        return QStringLiteral("OFF");
    case 1:
        return QStringLiteral("Low");
    case 2:
        return QStringLiteral("Med");
    case 3:
        return QStringLiteral("High");
    case 4:
        return QStringLiteral("Max");
    default:
        return QString();
    }
}

} // namespace

FunctionCardInputs functionCardInputs(const FunctionState &state, bool showRoom,
                                      std::optional<bool> showError, const ReportTexts &texts) {
    const VexoFunction &function = state.function;
    const bool camera = state.category == FunctionCategory::CAMERA;
    FunctionCardInputs card;
    card.name = state.name;
    card.room = showRoom ? function.room : QString();
    card.category = state.category;
    card.functionType = function.vexoFunctionType;
    card.icon = state.icon;
    card.customIconPath = state.customIconPath;
    card.unlocked = state.unlocked;
    card.readOnly = function.readOnly;
    card.passwordProtected = function.passWordProtected();
    // Cameras ignore the report-driven loading and active flags and always read as loaded and
    // active.
    card.loading = camera ? false : state.loading;
    card.active = camera ? true : state.active;
    if (const auto *rgb = reportAs<RgbReport>(state, ReportKind::Rgb))
        card.rgb = rgb->rgb();
    // A location without the flag shows errors; a location that hides errors forces 0.
    if (showError.value_or(true))
        card.errorCode = state.report ? std::optional<int>(state.report->status()) : std::nullopt;
    else
        card.errorCode = 0;
    card.statusText = state.statusText;

    const std::optional<SensorConfig> &config = function.sensorConfig;
    const auto *sensor = reportAs<SensorReport>(state, ReportKind::Sensor);
    // With a measurement configured, only a parse error of the measured value replaces the state's
    // icon text; otherwise the target temperature is shown with a degree sign.
    if (state.category == FunctionCategory::THERMOSTAT && sensor) {
        if (config && config->measurement) {
            const std::optional<SensorError> error = parseError(sensor->measuredValue());
            card.iconText = error ? std::optional<QString>(error->text) : state.iconText;
        } else {
            card.iconText =
                reportformat::realNumber(sensor->sensor().targetTemperature()) + QChar(0x00B0);
        }
    }
    if (function.vexoFunctionType == FunctionType::MOTOR) {
        if (const auto *motor = reportAs<MotorReport>(state, ReportKind::Motor))
            card.statusText =
                motor->motor().getDisplayValueBasedOnLevelIndication(function.motorConfig, texts);
    }
    if (config) {
        // Without a sensor report, getSensorValue is asked with zeros and an empty action text; a
        // returned value overrides any icon text set above.
        const std::optional<QString> value =
            getSensorValue(config->type, sensor ? sensor->measuredValue() : 0,
                           sensor ? sensor->actionValue().value_or(QString()) : QString(), config,
                           sensor ? sensor->sensor().pulseValue : 0);
        if (value)
            card.iconText = value;
        if (state.category == FunctionCategory::SENSORS)
            card.statusText.clear();
        // The listed types replace the status line with a unit, e.g. a POWER sensor in real-time
        // mode shows rtunit; other types keep what is left.
        switch (config->type) {
        case SensorType::DARK:
        case SensorType::DIM:
        case SensorType::SUN:
        case SensorType::SUN_ANALOG:
            card.statusText = QStringLiteral("Lux");
            break;
        case SensorType::ANALOG:
        case SensorType::WIND:
            card.statusText = config->unit;
            break;
        case SensorType::POWER:
            card.statusText = config->showRealTime ? config->rtunit : config->unit;
            break;
        default:
            break;
        }
    } else if (function.vexoFunctionType == FunctionType::FAN_VENTILATOR) {
        const auto *ventilation = reportAs<VentilationReport>(state, ReportKind::Ventilation);
        // Reached only without a sensor config; a missing ventilation report counts as level 0,
        // "OFF".
        card.statusText = ventilationLevelText(ventilation ? ventilation->ventilation().level : 0);
    }

    const bool thermostat = config && config->isThermostat();
    // No separator is added: icon text "12" and status "Lux" tap as "12Lux".
    card.tapStatusText =
        thermostat ? card.statusText : card.iconText.value_or(QString()) + card.statusText;
    return card;
}
