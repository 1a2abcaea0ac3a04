#pragma once

#include "persistence/records/address_entity.h"
#include "persistence/records/function_config_entities.h"
#include "persistence/type_adapter.h"
#include "protocol/src/models/vexo_function.h"

#include <QList>
#include <QString>

#include <limits>
#include <memory>
#include <optional>

// One function of a stored location. Fields, in the order written:
// 0 name, 1 room (texts), 2 vexoFunctionCategory (the icon number of the
// effective category), 3 vexoFunctionType (the FunctionType number),
// 4 readOnly, 5 passWordProtected (booleans), 13 passWordProtectedInt (may be
// null), 6 address, 7 motorConfig, 8 sensorConfig, 9 audioSourceConfig (a list),
// 10 audioZoneConfig, 11 cameraConfig, 12 ventilatorConfig (records that may
// be null), 14 roomsection (absent: "0"), 15 category (the category number of
// the effective category), 16 picture.
struct FunctionEntity : StoreRecord {
    // The protection number of a function stored as protected without one:
    // it stays protected, by a group no configuration names, so no code opens it.
    static constexpr int kUnknownProtectionGroup = std::numeric_limits<int>::max();

    QString name;
    QString room;
    qint64 vexoFunctionCategory = 0;
    qint64 vexoFunctionType = 0;
    bool readOnly = false;
    bool passWordProtected = false;
    std::optional<qint64> passWordProtectedInt;
    std::shared_ptr<AddressEntity> address;
    std::shared_ptr<MotorConfigEntity> motorConfig;
    std::shared_ptr<SensorConfigEntity> sensorConfig;
    std::optional<QList<std::shared_ptr<AudioSourceConfigEntity>>> audioSourceConfig;
    std::shared_ptr<AudioZoneConfigEntity> audioZoneConfig;
    std::shared_ptr<CameraConfigEntity> cameraConfig;
    std::shared_ptr<VentilatorConfigEntity> ventilatorConfig;
    QString roomsection = QStringLiteral("0");
    std::optional<qint64> category;
    std::optional<QString> picture;

    static std::shared_ptr<FunctionEntity> fromModel(const VexoFunction &function);
    // The functions of one configuration. Every function of a configuration
    // carries the same audio sources; their records are made once and shared.
    static QList<std::shared_ptr<FunctionEntity>> fromModels(const QList<VexoFunction> &functions);
    // The category is the one of the stored icon number and the category
    // attribute the stored category number, so the effective category is
    // the one stored. RecordConversionError for an icon or type number that
    // names no value, or a missing audio source.
    VexoFunction toModel() const;
};

class FunctionAdapter final : public RecordAdapter<FunctionEntity> {
public:
    static constexpr int kTypeId = 1;
    int typeId() const override { return kTypeId; }

protected:
    RecordFields writeRecord(const FunctionEntity &entity) const override;
    std::shared_ptr<FunctionEntity> readRecord(const RecordFields &fields) const override;
};
