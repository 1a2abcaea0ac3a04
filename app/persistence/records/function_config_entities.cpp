/*
 * Converts the function configurations for motor, sensor, audio source and zone, camera and
 * ventilator between models and records. Many fields are optional when read and fall back to the
 * model's defaults or to fixed values, so records that lack them still load. Enumerations are
 * stored as numbers or as printed text and are checked when converting back; an unknown icon or
 * sensor type throws RecordConversionError. The sensor range is kept twice, as truncated integers
 * and as exact doubles.
 */
#include "persistence/records/function_config_entities.h"

#include "persistence/records/entity_fields.h"
#include "persistence/records/record_conversion_error.h"

#include <cmath>

using namespace entityfields;

namespace {

// Null means the record had no icon, so the given fallback is returned. A number that is not a
// known icon, or that changes when narrowed to int, throws; for example, 4294967297 narrows to 1
// and would otherwise be taken as icon 1.
MotorIcon motorIcon(const std::optional<qint64> &number, MotorIcon absent) {
    if (!number)
        return absent;
    const auto icon = motorIconFromNumber(int(*number));
    if (!icon || *number != qint64(int(*number)))
        throw RecordConversionError(QStringLiteral("No MotorIcon with the value %1.").arg(*number));
    return *icon;
}

} // namespace

// ---- motor

std::shared_ptr<MotorConfigEntity> MotorConfigEntity::fromModel(const MotorConfig &config) {
    auto e = std::make_shared<MotorConfigEntity>();
    e->zeroText = config.zeroText;
    e->hundredText = config.hundredText;
    // Icons are stored by number and checked by motorIcon when read back.
    e->zeroArrow = motorIconNumber(config.zeroArrow);
    e->hundredArrow = motorIconNumber(config.hundredArrow);
    // The level indication is stored as its printed text and parsed by levelIndicationFromString
    // in toModel.
    e->levelIndication = printedForm(config.levelIndication);
    e->upPosition = config.up;
    e->downPosition = config.down;
    return e;
}

MotorConfig MotorConfigEntity::toModel() const {
    MotorConfig config;
    config.zeroText = zeroText;
    config.hundredText = hundredText;
    // Passing the freshly built model's own value as the fallback keeps its default when the
    // record field is null.
    config.zeroArrow = motorIcon(zeroArrow, config.zeroArrow);
    config.hundredArrow = motorIcon(hundredArrow, config.hundredArrow);
    // Text that is not recognised falls back to ALL instead of throwing, unlike the icon fields.
    config.levelIndication =
        levelIndicationFromString(levelIndication).value_or(LevelIndication::ALL);
    config.up = int(upPosition);
    config.down = int(downPosition);
    return config;
}

RecordFields MotorConfigAdapter::writeRecord(const MotorConfigEntity &e) const {
    // Positions 0 to 3 may be null; positions 4 to 6 are always written.
    return fieldsFor(7)
        .add(0, orNull(e.zeroText))
        .add(1, orNull(e.hundredText))
        .add(2, orNull(e.zeroArrow))
        .add(3, orNull(e.hundredArrow))
        .add(4, e.levelIndication)
        .add(5, e.upPosition)
        .add(6, e.downPosition);
}

std::shared_ptr<MotorConfigEntity> MotorConfigAdapter::readRecord(const RecordFields &f) const {
    auto e = std::make_shared<MotorConfigEntity>();
    e->zeroText = optionalText(f, 0, Name("zeroText"));
    e->hundredText = optionalText(f, 1, Name("hundredText"));
    e->zeroArrow = optionalInteger(f, 2, Name("zeroArrow"));
    e->hundredArrow = optionalInteger(f, 3, Name("hundredArrow"));
    // When the level field is null, the entity keeps its default levelIndication.
    if (auto level = optionalText(f, 4, Name("levelIndication")))
        e->levelIndication = *level;
    // A missing upper or lower position reads as 0 and 100 respectively.
    e->upPosition = optionalInteger(f, 5, Name("upPosition")).value_or(0);
    e->downPosition = optionalInteger(f, 6, Name("downPosition")).value_or(100);
    return e;
}

// ---- sensor

std::shared_ptr<SensorConfigEntity> SensorConfigEntity::fromModel(const SensorConfig &config) {
    auto e = std::make_shared<SensorConfigEntity>();
    e->type = sensorTypeNumber(config.type);
    e->speedcount = config.speedcount;
    e->iscontrolled = config.iscontrolled;
    e->measurement = config.measurement;
    e->pulsperunit = config.pulsperunit;
    e->unit = config.unit;
    e->rtunit = config.rtunit;
    e->dec = config.dec;
    e->showRealTime = config.showRealTime;
    e->rtunitsperunit = config.rtunitsperunit;
    e->timebase = config.timebase;
    // Whole parts for readers that know only those, and the exact values.
    e->min = qint64(std::trunc(config.min));
    e->max = qint64(std::trunc(config.max));
    e->sign = config.sign;
    e->minDouble = config.min;
    e->maxDouble = config.max;
    return e;
}

SensorConfig SensorConfigEntity::toModel() const {
    SensorConfig config;
    // When type is null, the model keeps its default sensor type.
    if (type) {
        const auto known = sensorTypeFromNumber(int(*type));
        // This uses the same narrowing test as motorIcon, so a type above the int range cannot
        // alias a known number.
        if (!known || *type != qint64(int(*type)))
            throw RecordConversionError(
                QStringLiteral("No SensorType with the number %1.").arg(*type));
        config.type = *known;
    }
    config.speedcount = int(speedcount);
    config.iscontrolled = iscontrolled;
    config.measurement = measurement;
    // Each value_or falls back to the member that SensorConfig was just constructed with, so a
    // null field keeps the model default.
    config.pulsperunit = int(pulsperunit.value_or(config.pulsperunit));
    config.unit = unit.value_or(QString());
    config.rtunit = rtunit.value_or(QString());
    config.dec = int(dec.value_or(config.dec));
    config.showRealTime = showRealTime.value_or(config.showRealTime);
    config.rtunitsperunit = int(rtunitsperunit.value_or(config.rtunitsperunit));
    config.timebase = int(timebase.value_or(config.timebase));
    // The exact double takes precedence, then the integer part, then 0.0; for example, a null
    // minDouble with min of -2 gives -2.0.
    config.min = minDouble ? *minDouble : (min ? double(*min) : 0.0);
    config.max = maxDouble ? *maxDouble : (max ? double(*max) : 0.0);
    config.sign = int(sign.value_or(config.sign));
    return config;
}

RecordFields SensorConfigAdapter::writeRecord(const SensorConfigEntity &e) const {
    // Sixteen fields are written; each position must match the one readRecord reads.
    return fieldsFor(16)
        .add(0, orNull(e.type))
        .add(1, e.speedcount)
        .add(2, e.iscontrolled)
        .add(3, e.measurement)
        .add(4, orNull(e.pulsperunit))
        .add(5, orNull(e.unit))
        .add(6, orNull(e.rtunit))
        .add(7, orNull(e.dec))
        .add(8, orNull(e.showRealTime))
        .add(9, orNull(e.rtunitsperunit))
        .add(10, orNull(e.timebase))
        .add(11, orNull(e.min))
        .add(12, orNull(e.max))
        .add(13, orNull(e.sign))
        .add(14, orNull(e.minDouble))
        .add(15, orNull(e.maxDouble));
}

std::shared_ptr<SensorConfigEntity> SensorConfigAdapter::readRecord(const RecordFields &f) const {
    auto e = std::make_shared<SensorConfigEntity>();
    e->type = optionalInteger(f, 0, Name("type"));
    // When null, speedcount reads as 1 and both flags read as false, while the later fields stay
    // empty so toModel can apply the model defaults.
    e->speedcount = optionalInteger(f, 1, Name("speedcount")).value_or(1);
    e->iscontrolled = optionalFlag(f, 2, Name("iscontrolled")).value_or(false);
    e->measurement = optionalFlag(f, 3, Name("measurement")).value_or(false);
    e->pulsperunit = optionalInteger(f, 4, Name("pulsperunit"));
    e->unit = optionalText(f, 5, Name("unit"));
    e->rtunit = optionalText(f, 6, Name("rtunit"));
    e->dec = optionalInteger(f, 7, Name("dec"));
    e->showRealTime = optionalFlag(f, 8, Name("showRealTime"));
    e->rtunitsperunit = optionalInteger(f, 9, Name("rtunitsperunit"));
    e->timebase = optionalInteger(f, 10, Name("timebase"));
    e->min = optionalInteger(f, 11, Name("min"));
    e->max = optionalInteger(f, 12, Name("max"));
    e->sign = optionalInteger(f, 13, Name("sign"));
    e->minDouble = optionalDouble(f, 14, Name("minDouble"));
    e->maxDouble = optionalDouble(f, 15, Name("maxDouble"));
    return e;
}

// ---- audio

std::shared_ptr<AudioSourceConfigEntity>
AudioSourceConfigEntity::fromModel(const AudioSourceConfig &config) {
    auto e = std::make_shared<AudioSourceConfigEntity>();
    e->presets = config.presets;
    e->number = config.number;
    return e;
}

AudioSourceConfig AudioSourceConfigEntity::toModel() const {
    AudioSourceConfig config;
    config.presets = presets;
    config.number = int(number);
    return config;
}

RecordFields AudioSourceConfigAdapter::writeRecord(const AudioSourceConfigEntity &e) const {
    // Both fields are required when read: presets as a text list and number as an integer.
    return fieldsFor(2).add(0, e.presets).add(1, e.number);
}

std::shared_ptr<AudioSourceConfigEntity>
AudioSourceConfigAdapter::readRecord(const RecordFields &f) const {
    auto e = std::make_shared<AudioSourceConfigEntity>();
    // textList accepts a typed text list or an untyped list made only of texts.
    e->presets = textList(f, 0, Name("presets"));
    e->number = integer(f, 1, Name("number"));
    return e;
}

std::shared_ptr<AudioZoneConfigEntity>
AudioZoneConfigEntity::fromModel(const AudioZoneConfig &config) {
    auto e = std::make_shared<AudioZoneConfigEntity>();
    e->sources = config.sources;
    e->inputs = config.inputs;
    e->volumeSet = config.volumeSet;
    return e;
}

AudioZoneConfig AudioZoneConfigEntity::toModel() const {
    AudioZoneConfig config;
    config.sources = sources;
    config.inputs = inputs;
    config.volumeSet = volumeSet;
    return config;
}

RecordFields AudioZoneConfigAdapter::writeRecord(const AudioZoneConfigEntity &e) const {
    return fieldsFor(3).add(0, e.sources).add(1, e.inputs).add(2, e.volumeSet);
}

std::shared_ptr<AudioZoneConfigEntity>
AudioZoneConfigAdapter::readRecord(const RecordFields &f) const {
    auto e = std::make_shared<AudioZoneConfigEntity>();
    e->sources = textList(f, 0, Name("sources"));
    e->inputs = textList(f, 1, Name("inputs"));
    // A null volumeSet reads as false.
    e->volumeSet = optionalFlag(f, 2, Name("volumeSet")).value_or(false);
    return e;
}

// ---- camera

std::shared_ptr<CameraConfigEntity> CameraConfigEntity::fromModel(const CameraConfig &config) {
    auto e = std::make_shared<CameraConfigEntity>();
    e->key = config.key;
    e->url = config.url;
    e->name = config.name;
    e->username = config.username;
    e->password = config.password;
    e->videocodec = config.videocodec;
    e->cloudport = config.cloudport;
    return e;
}

CameraConfig CameraConfigEntity::toModel() const {
    // The values are given in CameraConfig's member order, with the integers narrowed to int.
    return {int(key), url, name, username, password, int(videocodec), int(cloudport)};
}

RecordFields CameraConfigAdapter::writeRecord(const CameraConfigEntity &e) const {
    return fieldsFor(7)
        .add(0, e.key)
        .add(1, e.url)
        .add(2, e.name)
        .add(3, e.username)
        .add(4, e.password)
        .add(5, e.videocodec)
        .add(6, e.cloudport);
}

// All seven camera fields are required, so any one that is missing throws StoreError naming it.
std::shared_ptr<CameraConfigEntity> CameraConfigAdapter::readRecord(const RecordFields &f) const {
    auto e = std::make_shared<CameraConfigEntity>();
    e->key = integer(f, 0, Name("key"));
    e->url = text(f, 1, Name("url"));
    e->name = text(f, 2, Name("name"));
    e->username = text(f, 3, Name("username"));
    e->password = text(f, 4, Name("password"));
    e->videocodec = integer(f, 5, Name("videocodec"));
    e->cloudport = integer(f, 6, Name("cloudport"));
    return e;
}

// ---- ventilator

std::shared_ptr<VentilatorConfigEntity>
VentilatorConfigEntity::fromModel(const VentilatorConfig &config) {
    auto e = std::make_shared<VentilatorConfigEntity>();
    e->name = config.name;
    e->speedmode = config.speedmode;
    return e;
}

VentilatorConfig VentilatorConfigEntity::toModel() const {
    VentilatorConfig config;
    // A null name becomes an empty string, and a null speedmode keeps the model default.
    config.name = name.value_or(QString());
    config.speedmode = int(speedmode.value_or(config.speedmode));
    return config;
}

RecordFields VentilatorConfigAdapter::writeRecord(const VentilatorConfigEntity &e) const {
    return fieldsFor(2).add(0, orNull(e.name)).add(1, orNull(e.speedmode));
}

std::shared_ptr<VentilatorConfigEntity>
VentilatorConfigAdapter::readRecord(const RecordFields &f) const {
    auto e = std::make_shared<VentilatorConfigEntity>();
    e->name = optionalText(f, 0, Name("name"));
    e->speedmode = optionalInteger(f, 1, Name("speedmode"));
    return e;
}
