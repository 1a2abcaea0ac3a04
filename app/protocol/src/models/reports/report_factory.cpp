/*
 * Turns a received report into a typed report object in two steps. The address's function type
 * number becomes a FunctionType, and kindForType groups that type into a ReportKind. read then
 * hands the reader to that kind's class to parse the body. Only motor reports take the creation
 * time, since their Motor estimates movement from it; every class gets the status unchanged.
 */
#include "protocol/src/models/reports/report_factory.h"

#include "protocol/src/models/reports/reports.h"

// Several types share one report kind and so one body layout. The switch lists every enumerator
// and has no default, so a compiler warning on unhandled enum cases points here when FunctionType
// gains a member.
std::optional<ReportKind> ReportFactory::kindForType(FunctionType type) {
    switch (type) {
    case FunctionType::RELAY:
    case FunctionType::PROCESS:
    case FunctionType::TIMED:
    case FunctionType::FAN_TOILET:
    case FunctionType::FLAG:
    case FunctionType::CONSTANT_LIGHT_CONTROL:
    case FunctionType::CONDITION:
    case FunctionType::STEP:
        return ReportKind::Relay;
    case FunctionType::DIMMER:
    case FunctionType::DIMMABLE_LOCAL_MOOD:
        return ReportKind::Dimmer;
    case FunctionType::MOTOR:
    case FunctionType::MOTOR_GROUP:
    case FunctionType::BUS_MOTOR:
        return ReportKind::Motor;
    case FunctionType::LOCAL_MOOD:
    case FunctionType::TIMED_MOOD:
    case FunctionType::GENERAL_MOOD:
        return ReportKind::Mood;
    case FunctionType::FAN_VENTILATOR:
    case FunctionType::CAMERA:
        return ReportKind::Ventilation;
    case FunctionType::SENSOR:
        return ReportKind::Sensor;
    case FunctionType::RGB_GROUP:
    case FunctionType::RGB:
        return ReportKind::Rgb;
    case FunctionType::TUNABLE_WHITE_GROUP:
    case FunctionType::TUNABLE_WHITE:
        return ReportKind::TunableWhite;
    case FunctionType::AUDIO_ZONE:
        return ReportKind::Audio;
    // These types map to no report kind; read turns the empty result into
    // ReportHandlerNotImplementedException.
    case FunctionType::REGIME:
    case FunctionType::HVAC_FAN_COIL:
    case FunctionType::KEY_PRESS:
    case FunctionType::SERVICE:
    case FunctionType::MESSAGE_ALARM:
    case FunctionType::UNKNOWN:
        break;
    }
    return std::nullopt;
}

std::shared_ptr<const Report> ReportFactory::read(const VexoAddress &address, int status,
                                                  ByteReader &reader, qint64 now) {
    const auto type = functionTypeFromNumber(address.vexoFunctionType);
    if (!type)
        throw ReportVexoTypeParseException();
    const auto kind = kindForType(*type);
    if (!kind)
        throw ReportHandlerNotImplementedException(address.vexoFunctionType);
    switch (*kind) {
    case ReportKind::Relay:
        return RelayReport::read(address, status, reader);
    case ReportKind::Mood:
        return MoodReport::read(address, status, reader);
    case ReportKind::Dimmer:
        return DimmerReport::read(address, status, reader);
    case ReportKind::Ventilation:
        return VentilationReport::read(address, status, reader);
    case ReportKind::Rgb:
        return RgbReport::read(address, status, reader);
    case ReportKind::TunableWhite:
        return TunableWhiteReport::read(address, status, reader);
    case ReportKind::Motor:
        return MotorReport::read(address, status, reader, now);
    case ReportKind::Sensor:
        return SensorReport::read(address, status, reader);
    case ReportKind::Audio:
        return AudioReport::read(address, status, reader);
    }
    // Reached only when `kind` holds a value outside the cases above.
    throw ReportHandlerNotImplementedException(address.vexoFunctionType);
}
