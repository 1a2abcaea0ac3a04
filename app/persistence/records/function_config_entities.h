#pragma once

// The per-kind settings a stored function carries.

#include "persistence/type_adapter.h"
#include "protocol/src/models/audio_source_config.h"
#include "protocol/src/models/audio_zone_config.h"
#include "protocol/src/models/camera_config.h"
#include "protocol/src/models/motor_config.h"
#include "protocol/src/models/sensor_config.h"
#include "protocol/src/models/ventilator_config.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Fields: 0 zeroText, 1 hundredText (texts), 2 zeroArrow, 3 hundredArrow (the
// MotorIcon numbers), 4 levelIndication ("LevelIndication.<name>"; absent
// reads as "ALL"), 5 upPosition (absent: 0), 6 downPosition (absent: 100).
// All may be null.
struct MotorConfigEntity : StoreRecord {
    std::optional<QString> zeroText;
    std::optional<QString> hundredText;
    std::optional<qint64> zeroArrow;
    std::optional<qint64> hundredArrow;
    QString levelIndication = QStringLiteral("ALL");
    qint64 upPosition = 0;
    qint64 downPosition = 100;

    static std::shared_ptr<MotorConfigEntity> fromModel(const MotorConfig &config);
    // RecordConversionError for an arrow number that names no MotorIcon; a
    // level indication that names none reads as ALL.
    MotorConfig toModel() const;
};

// Fields, all of which may be null: 0 type (SensorType number), 1 speedcount
// (absent: 1), 2 iscontrolled, 3 measurement (absent: false), 4 pulsperunit,
// 5 unit, 6 rtunit, 7 dec, 8 showRealTime, 9 rtunitsperunit, 10 timebase,
// 11 min, 12 max (whole parts), 13 sign, 14 minDouble, 15 maxDouble.
struct SensorConfigEntity : StoreRecord {
    std::optional<qint64> type;
    qint64 speedcount = 1;
    bool iscontrolled = false;
    bool measurement = false;
    std::optional<qint64> pulsperunit;
    std::optional<QString> unit;
    std::optional<QString> rtunit;
    std::optional<qint64> dec;
    std::optional<bool> showRealTime;
    std::optional<qint64> rtunitsperunit;
    std::optional<qint64> timebase;
    std::optional<qint64> min;
    std::optional<qint64> max;
    std::optional<qint64> sign;
    std::optional<double> minDouble;
    std::optional<double> maxDouble;

    static std::shared_ptr<SensorConfigEntity> fromModel(const SensorConfig &config);
    // Minimum and maximum: the double field, else the whole part, else 0.
    // RecordConversionError for a type number that names no SensorType.
    SensorConfig toModel() const;
};

// Fields: 0 presets (text list), 1 number (integer); required.
struct AudioSourceConfigEntity : StoreRecord {
    QStringList presets;
    qint64 number = 0;

    static std::shared_ptr<AudioSourceConfigEntity> fromModel(const AudioSourceConfig &config);
    AudioSourceConfig toModel() const;
};

// Fields: 0 sources, 1 inputs (text lists, required), 2 volumeSet (absent: false).
struct AudioZoneConfigEntity : StoreRecord {
    QStringList sources;
    QStringList inputs;
    bool volumeSet = false;

    static std::shared_ptr<AudioZoneConfigEntity> fromModel(const AudioZoneConfig &config);
    AudioZoneConfig toModel() const;
};

// Fields, all required: 0 key, 1 url, 2 name, 3 username, 4 password,
// 5 videocodec, 6 cloudport. The password is the camera's own login and
// stays in this record only.
struct CameraConfigEntity : StoreRecord {
    qint64 key = 0;
    QString url;
    QString name;
    QString username;
    QString password;
    qint64 videocodec = 0;
    qint64 cloudport = 0;

    static std::shared_ptr<CameraConfigEntity> fromModel(const CameraConfig &config);
    CameraConfig toModel() const;
};

// Fields: 0 name (text), 1 speedmode (integer); both may be null.
struct VentilatorConfigEntity : StoreRecord {
    std::optional<QString> name;
    std::optional<qint64> speedmode;

    static std::shared_ptr<VentilatorConfigEntity> fromModel(const VentilatorConfig &config);
    VentilatorConfig toModel() const;
};

class MotorConfigAdapter final : public RecordAdapter<MotorConfigEntity> {
public:
    static constexpr int kTypeId = 3;
    int typeId() const override { return kTypeId; }

protected:
    RecordFields writeRecord(const MotorConfigEntity &entity) const override;
    std::shared_ptr<MotorConfigEntity> readRecord(const RecordFields &fields) const override;
};

class SensorConfigAdapter final : public RecordAdapter<SensorConfigEntity> {
public:
    static constexpr int kTypeId = 4;
    int typeId() const override { return kTypeId; }

protected:
    RecordFields writeRecord(const SensorConfigEntity &entity) const override;
    std::shared_ptr<SensorConfigEntity> readRecord(const RecordFields &fields) const override;
};

class AudioSourceConfigAdapter final : public RecordAdapter<AudioSourceConfigEntity> {
public:
    static constexpr int kTypeId = 11;
    int typeId() const override { return kTypeId; }

protected:
    RecordFields writeRecord(const AudioSourceConfigEntity &entity) const override;
    std::shared_ptr<AudioSourceConfigEntity> readRecord(const RecordFields &fields) const override;
};

class AudioZoneConfigAdapter final : public RecordAdapter<AudioZoneConfigEntity> {
public:
    static constexpr int kTypeId = 12;
    int typeId() const override { return kTypeId; }

protected:
    RecordFields writeRecord(const AudioZoneConfigEntity &entity) const override;
    std::shared_ptr<AudioZoneConfigEntity> readRecord(const RecordFields &fields) const override;
};

class CameraConfigAdapter final : public RecordAdapter<CameraConfigEntity> {
public:
    static constexpr int kTypeId = 13;
    int typeId() const override { return kTypeId; }

protected:
    RecordFields writeRecord(const CameraConfigEntity &entity) const override;
    std::shared_ptr<CameraConfigEntity> readRecord(const RecordFields &fields) const override;
};

class VentilatorConfigAdapter final : public RecordAdapter<VentilatorConfigEntity> {
public:
    static constexpr int kTypeId = 14;
    int typeId() const override { return kTypeId; }

protected:
    RecordFields writeRecord(const VentilatorConfigEntity &entity) const override;
    std::shared_ptr<VentilatorConfigEntity> readRecord(const RecordFields &fields) const override;
};
