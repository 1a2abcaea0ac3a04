// Reads arbitrary report frames the way the report adapter does: the address
// and status byte, then the body through ReportFactory. Only the failures a
// body may end in are allowed; every report read must answer every question
// a card asks of it.

#include "protocol/src/models/reports/report_factory.h"
#include "protocol/src/models/reports/reports.h"

#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

// Answers each key with its number, so display texts can be built without real wording.
class Words : public ReportTexts {
public:
    QString text(ReportText key) const override { return QString::number(int(key)); }
};

// Calls the accessors any report offers, then the ones of its kind, so a read of out-of-range data
// shows up.
void askEverything(const Report &report) {
    static const Words words;
    (void)report.getDisplayValue(words);
    (void)report.active();
    (void)report.actionValue();
    // A copy carrying its own status must compare equal to the original.
    check(*report.withStatus(report.status()) == report);

    // Only the first matching kind is questioned.
    if (const auto *motor = dynamic_cast<const MotorReport *>(&report)) {
        const Motor &m = motor->motor();
        (void)m.timePerPercent();
        (void)motor->positionUp();
        MotorConfig config;
        // Each level indication in turn, so every display branch is reached.
        for (LevelIndication indication : allLevelIndications) {
            config.levelIndication = indication;
            (void)m.getDisplayValueBasedOnLevelIndication(config, words);
        }
        // Rebuilding the motor from its own position and time must equal copying it as is; both
        // get status 0, so only the motor is compared.
        check(*motor->copyWith(m.copyWith(m.position, m.lastUpdated))->withStatus(0) ==
              *motor->copyWith(m)->withStatus(0));
    } else if (const auto *sensor = dynamic_cast<const SensorReport *>(&report)) {
        (void)parseError(sensor->measuredValue());
        (void)sensor->sensor().targetTemperature();
    } else if (const auto *audio = dynamic_cast<const AudioReport *>(&report)) {
        const int source = audio->getPlayingSource();
        // Either -1 or a source from 0 to 7.
        check(source >= -1 && source <= 7);
        check(audio->audio().title.size() <= audio->audio().titleLength);
    }
}

} // namespace

// Only the reports category's debug output is turned off.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // A line per motor report would only slow the fuzzer down.
    QLoggingCategory::setFilterRules(QStringLiteral("fenwa.reports.debug=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *input, size_t size) {
    ByteReader reader(QByteArrayView(reinterpret_cast<const char *>(input), qsizetype(size)));
    // Five header bytes, address and status, must be present; a 4-byte input returns without
    // reading.
    if (reader.remaining() < 5)
        return 0;
    VexoAddress address;
    address.centralUnit = reader.u8();
    address.vexoFunctionType = reader.u8();
    address.load = reader.u16();
    const int status = reader.u8();

    // The body size before reading, so the check below sees that reading never gives bytes back.
    const qsizetype bodySize = reader.remaining();
    try {
        const auto report = ReportFactory::read(address, status, reader, 0);
        check(report != nullptr);
        check(report->address() == address && report->status() == status);
        check(reader.remaining() <= bodySize);
        askEverything(*report);
    } catch (const ReportParseException &) {
    } catch (const ReportHandlerNotImplementedException &e) {
        // A type without a handler must be reported with the frame's own type number.
        check(e.vexoFunctionType() == address.vexoFunctionType);
    } catch (const ReportVexoTypeParseException &) {
        // Only type numbers that functionTypeFromNumber does not know may fail this way.
        check(!functionTypeFromNumber(address.vexoFunctionType));
    }
    return 0;
}
