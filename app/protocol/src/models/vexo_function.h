#pragma once

// One function the user can operate, as one page (room) lists it.

#include "protocol/src/models/audio_source_config.h"
#include "protocol/src/models/audio_zone_config.h"
#include "protocol/src/models/camera_config.h"
#include "protocol/src/models/function_category.h"
#include "protocol/src/models/function_type.h"
#include "protocol/src/models/group.h"
#include "protocol/src/models/motor_config.h"
#include "protocol/src/models/sensor_config.h"
#include "protocol/src/models/ventilator_config.h"
#include "protocol/src/models/vexo_address.h"

#include <QHashFunctions>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// A value type; QML reads its main fields as a gadget.
struct VexoFunction {
    Q_GADGET
    Q_PROPERTY(int id READ id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString room MEMBER room)
    Q_PROPERTY(FunctionCategoryMeta::FunctionCategory category READ category)
    Q_PROPERTY(FunctionTypeMeta::FunctionType type MEMBER vexoFunctionType)
    Q_PROPERTY(QString roomsection MEMBER roomsection)
    Q_PROPERTY(bool readOnly MEMBER readOnly)
    Q_PROPERTY(int passWordProtectedInt MEMBER passWordProtectedInt)
    Q_PROPERTY(bool passWordProtected READ passWordProtected)

public:
    QString name;
    QString room;
    FunctionCategory vexoFunctionCategory = FunctionCategory::UNKNOWN; // chosen by the icon
    std::optional<int> categoryNumber; // overrides the icon's category when present
    std::optional<QString> picture;
    bool readOnly = false;
    int passWordProtectedInt = -1; // names the PIN group; -1 when absent
    VexoAddress address;
    FunctionType vexoFunctionType = FunctionType::UNKNOWN;
    QString roomsection;
    std::optional<MotorConfig> motorConfig;
    std::optional<SensorConfig> sensorConfig;
    std::optional<CameraConfig> cameraConfig;
    std::optional<AudioZoneConfig> audioZoneConfig;
    std::optional<QList<AudioSourceConfig>> audioSourceConfig;
    std::optional<VentilatorConfig> ventilatorConfig;

    bool passWordProtected() const { return isPinProtection(passWordProtectedInt); }

    // Hash of "{<address printed>.id}-<room>": the same address in two rooms
    // gives two functions. Stored with favourites and card icons.
    int id() const;

    // The key of the function's last report.
    int reportId() const { return address.id(); }

    // The category every screen uses.
    FunctionCategory category() const;

    friend bool operator==(const VexoFunction &a, const VexoFunction &b) {
        return a.id() == b.id();
    }
};

inline size_t qHash(const VexoFunction &function, size_t seed = 0) {
    return qHash(function.id(), seed);
}
