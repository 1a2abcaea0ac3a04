// Feeds arbitrary bytes to the configuration reader twice: as a ".gui" file
// (decode, then parse) and as the document text itself, which lets the
// fuzzer work on the XML directly. Both may only succeed or fail with their
// own exceptions; any other exception, a crash or a hang is a finding.

#include "protocol/src/api/configuration_file.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

// Touches what a consumer of the result reads.
void readResult(const ParsedXML &parsed) {
    check(!parsed.toString().isEmpty());
    for (const VexoFunction &f : parsed.functions) {
        check(functionTypeFromNumber(f.address.vexoFunctionType) == f.vexoFunctionType);
        check(f.category() == f.category());
        if (f.cameraConfig || !f.audioSourceConfig)
            check(f.address.centralUnit == -1);
        if (f.motorConfig)
            check(f.vexoFunctionType == FunctionType::MOTOR);
        if (f.sensorConfig) {
            check(f.vexoFunctionType == FunctionType::SENSOR);
            check(!f.sensorConfig->isThermostat() ||
                  f.vexoFunctionCategory == FunctionCategory::THERMOSTAT);
        }
        if (f.audioZoneConfig)
            check(f.audioZoneConfig->sources.size() == AudioZoneConfig::slotCount &&
                  f.audioZoneConfig->inputs.size() == AudioZoneConfig::slotCount);
        if (f.audioSourceConfig) {
            for (const AudioSourceConfig &source : *f.audioSourceConfig)
                check(source.presets.size() == AudioSourceConfig::presetCount);
        }
        (void)f.id();
    }
}

void parse(const QString &text) {
    try {
        readResult(parseDecodedXML(text));
    } catch (const XMLParseException &e) {
        check(e.toString().startsWith(QStringLiteral("XMLParseException{error: ")));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *input, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char *>(input), qsizetype(size));
    try {
        const QString text = decodeXMLBytes(bytes);
        check(size >= 3);
        check(text.size() <= qsizetype(size) / 2 + 1);
        parse(text);
    } catch (const XMLDecodeException &) {
        check(size < 3);
    }
    parse(QString::fromUtf8(bytes));
    return 0;
}
