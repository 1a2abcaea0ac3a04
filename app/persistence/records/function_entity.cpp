/*
 * Converts a stored function between its model and its record form, and between the record and
 * numbered fields. fromModel and fromModels both go through entityOf, which builds the record and
 * its per-kind config records. fromModels also reuses the audio source records of consecutive
 * functions whose source lists are equal. FunctionAdapter turns a record into fields and back,
 * filling defaults for absent optional fields. toModel then checks the stored numbers and required
 * parts, and throws RecordConversionError where they name nothing.
 */
#include "persistence/records/function_entity.h"

#include "persistence/records/entity_fields.h"
#include "persistence/records/record_conversion_error.h"

using namespace entityfields;

namespace {

using AudioSourceEntities = QList<std::shared_ptr<AudioSourceConfigEntity>>;

// Converts each source in order; an empty list gives an empty list.
AudioSourceEntities audioSourceEntities(const QList<AudioSourceConfig> &sources) {
    AudioSourceEntities entities;
    entities.reserve(sources.size());
    for (const AudioSourceConfig &source : sources)
        entities.append(AudioSourceConfigEntity::fromModel(source));
    return entities;
}

// The record of a function; its audio sources from `sources` when given.
std::shared_ptr<FunctionEntity> entityOf(const VexoFunction &function,
                                         const AudioSourceEntities *sources) {
    auto e = std::make_shared<FunctionEntity>();
    // category() is taken once, so the icon number and the category number written below come from
    // the same effective category.
    const FunctionCategory category = function.category();
    e->name = function.name;
    e->room = function.room;
    e->vexoFunctionCategory = functionCategoryIconNumber(category);
    e->vexoFunctionType = functionTypeNumber(function.vexoFunctionType);
    e->readOnly = function.readOnly;
    e->passWordProtected = function.passWordProtected();
    e->passWordProtectedInt = function.passWordProtectedInt;
    e->address = AddressEntity::fromModel(function.address);
    // A config record is made only for a config the model has; the others stay null pointers.
    if (function.motorConfig)
        e->motorConfig = MotorConfigEntity::fromModel(*function.motorConfig);
    if (function.sensorConfig)
        e->sensorConfig = SensorConfigEntity::fromModel(*function.sensorConfig);
    // Copying *sources copies a list of shared pointers, so functions given the same list share
    // the same source records rather than holding copies.
    if (function.audioSourceConfig)
        e->audioSourceConfig =
            sources ? *sources : audioSourceEntities(*function.audioSourceConfig);
    if (function.audioZoneConfig)
        e->audioZoneConfig = AudioZoneConfigEntity::fromModel(*function.audioZoneConfig);
    if (function.cameraConfig)
        e->cameraConfig = CameraConfigEntity::fromModel(*function.cameraConfig);
    if (function.ventilatorConfig)
        e->ventilatorConfig = VentilatorConfigEntity::fromModel(*function.ventilatorConfig);
    e->roomsection = function.roomsection;
    e->category = functionCategoryNumber(category);
    e->picture = function.picture;
    return e;
}

} // namespace

std::shared_ptr<FunctionEntity> FunctionEntity::fromModel(const VexoFunction &function) {
    // With no shared list, the sources are converted for this function alone.
    return entityOf(function, nullptr);
}

QList<std::shared_ptr<FunctionEntity>>
FunctionEntity::fromModels(const QList<VexoFunction> &functions) {
    QList<std::shared_ptr<FunctionEntity>> entities;
    entities.reserve(functions.size());
    // Only the last converted list is remembered, and lastModels points into `functions`, which
    // outlives the loop. For source lists A, A, B, A the conversion runs three times: once for the
    // first A, once for B, and again for the last A.
    const QList<AudioSourceConfig> *lastModels = nullptr;
    AudioSourceEntities lastEntities;
    for (const VexoFunction &function : functions) {
        // Stays null for a function without audio sources, and entityOf then leaves that record's
        // list absent.
        const AudioSourceEntities *sources = nullptr;
        if (function.audioSourceConfig) {
            // A list equal by value reuses lastEntities; any other list replaces both the pointer
            // and the cached records.
            if (!lastModels || *lastModels != *function.audioSourceConfig) {
                lastModels = &*function.audioSourceConfig;
                lastEntities = audioSourceEntities(*lastModels);
            }
            sources = &lastEntities;
        }
        entities.append(entityOf(function, sources));
    }
    return entities;
}

VexoFunction FunctionEntity::toModel() const {
    VexoFunction function;
    function.name = name;
    function.room = room;
    const auto storedCategory = functionCategoryFromIconNumber(int(vexoFunctionCategory));
    // The second test rejects stored values outside int range whose narrowing lands on a valid
    // icon number. For example, 2^32 + 3 narrows to 3, but 3 does not widen back to 2^32 + 3, so
    // it is rejected.
    if (!storedCategory || vexoFunctionCategory != qint64(int(vexoFunctionCategory)))
        throw RecordConversionError(QStringLiteral("No FunctionCategory with the icon number %1.")
                                        .arg(vexoFunctionCategory));
    function.vexoFunctionCategory = *storedCategory;
    // The category number is set only when one was stored; otherwise the model keeps its own
    // default.
    if (category)
        function.categoryNumber = int(*category);
    function.picture = picture;
    function.readOnly = readOnly;
    // A stored protection number wins. A record with only the flag set gets
    // kUnknownProtectionGroup, and one with neither gets 0.
    if (passWordProtectedInt)
        function.passWordProtectedInt = int(*passWordProtectedInt);
    else
        function.passWordProtectedInt = passWordProtected ? kUnknownProtectionGroup : 0;
    // The address is required, so a missing one stops the conversion instead of giving a function
    // without one.
    if (!address)
        throw RecordConversionError(QStringLiteral("A stored function has no address."));
    function.address = address->toModel();
    const auto type = functionTypeFromNumber(int(vexoFunctionType));
    // This is the same range test as for the category icon number.
    if (!type || vexoFunctionType != qint64(int(vexoFunctionType)))
        throw RecordConversionError(
            QStringLiteral("No FunctionType with the number %1.").arg(vexoFunctionType));
    function.vexoFunctionType = *type;
    function.roomsection = roomsection;
    if (motorConfig)
        function.motorConfig = motorConfig->toModel();
    if (sensorConfig)
        function.sensorConfig = sensorConfig->toModel();
    if (cameraConfig)
        function.cameraConfig = cameraConfig->toModel();
    if (audioZoneConfig)
        function.audioZoneConfig = audioZoneConfig->toModel();
    if (audioSourceConfig) {
        QList<AudioSourceConfig> sources;
        sources.reserve(audioSourceConfig->size());
        for (const auto &source : *audioSourceConfig) {
            // A null entry throws instead of being skipped, so the model's list keeps the stored
            // length and order.
            if (!source)
                throw RecordConversionError(
                    QStringLiteral("A stored function's audio source list holds null."));
            sources.append(source->toModel());
        }
        function.audioSourceConfig = std::move(sources);
    }
    if (ventilatorConfig)
        function.ventilatorConfig = ventilatorConfig->toModel();
    return function;
}

// Numbers 0 to 16 are written, with 13 placed right after 5, matching the order given in the
// header.
RecordFields FunctionAdapter::writeRecord(const FunctionEntity &e) const {
    TypedValue audioSources;
    // Stays a default TypedValue when the function has no audio source list.
    if (e.audioSourceConfig)
        audioSources = list(*e.audioSourceConfig);
    return fieldsFor(17)
        .add(0, e.name)
        .add(1, e.room)
        .add(2, e.vexoFunctionCategory)
        .add(3, e.vexoFunctionType)
        .add(4, e.readOnly)
        .add(5, e.passWordProtected)
        .add(13, orNull(e.passWordProtectedInt))
        .add(6, TypedValue(e.address))
        .add(7, TypedValue(e.motorConfig))
        .add(8, TypedValue(e.sensorConfig))
        .add(9, std::move(audioSources))
        .add(10, TypedValue(e.audioZoneConfig))
        .add(11, TypedValue(e.cameraConfig))
        .add(12, TypedValue(e.ventilatorConfig))
        .add(14, e.roomsection)
        .add(15, orNull(e.category))
        .add(16, orNull(e.picture));
}

// Required fields use text, integer, flag and record. All others use the optional readers, so a
// record without them still reads.
std::shared_ptr<FunctionEntity> FunctionAdapter::readRecord(const RecordFields &f) const {
    auto e = std::make_shared<FunctionEntity>();
    e->name = text(f, 0, Name("name"));
    e->room = text(f, 1, Name("room"));
    e->vexoFunctionCategory = integer(f, 2, Name("vexoFunctionCategory"));
    e->vexoFunctionType = integer(f, 3, Name("vexoFunctionType"));
    e->readOnly = flag(f, 4, Name("readOnly"));
    e->passWordProtected = flag(f, 5, Name("passWordProtected"));
    e->passWordProtectedInt = optionalInteger(f, 13, Name("passWordProtectedInt"));
    e->address = record<AddressEntity>(f, 6, Name("address"));
    e->motorConfig = optionalRecord<MotorConfigEntity>(f, 7, Name("motorConfig"));
    e->sensorConfig = optionalRecord<SensorConfigEntity>(f, 8, Name("sensorConfig"));
    e->audioSourceConfig =
        optionalRecordList<AudioSourceConfigEntity>(f, 9, Name("audioSourceConfig"));
    e->audioZoneConfig = optionalRecord<AudioZoneConfigEntity>(f, 10, Name("audioZoneConfig"));
    e->cameraConfig = optionalRecord<CameraConfigEntity>(f, 11, Name("cameraConfig"));
    e->ventilatorConfig = optionalRecord<VentilatorConfigEntity>(f, 12, Name("ventilatorConfig"));
    // An absent room section reads as "0", the same as the field's default.
    e->roomsection = optionalText(f, 14, Name("roomsection")).value_or(QStringLiteral("0"));
    e->category = optionalInteger(f, 15, Name("category"));
    e->picture = optionalText(f, 16, Name("picture"));
    return e;
}
