/*
 * Builds the large test installation as application Location values: 20 locations of 500 functions
 * each, all made by the same rules and cached on first use. function() chooses each function's
 * type and address from its index and gives every function two audio sources. location() wraps the
 * functions with favourites, cloud options, groups and room sections.
 */
#pragma once

// A large installation for the benchmarks: 20 cloud locations of 500
// functions each (lights, motors and sensors, every function with its audio
// sources), as the store benchmarks and the cold-start fixture use them.

#include "models/location.h"

#include <QDateTime>
#include <QList>

namespace largeinstallation {

inline constexpr int kLocations = 20;
inline constexpr int kFunctions = 500;

// Two sources numbered 1 and 2, each with every preset named "Station n", where n counts from 1.
inline QList<AudioSourceConfig> audioSources() {
    QList<AudioSourceConfig> sources;
    for (int s = 1; s <= 2; ++s) {
        AudioSourceConfig source;
        source.number = s;
        for (int p = 0; p < AudioSourceConfig::presetCount; ++p)
            source.presets[p] = QStringLiteral("Station %1").arg(p + 1);
        sources.append(source);
    }
    return sources;
}

// The type follows from i, with the motor test first. For example, i = 10 and 15 are motors, 11
// and 21 are sensors, 3 is a dimmer and 4 is a relay. The first part of the address cycles 1 to 3
// with the location.
inline VexoFunction function(int location, int i) {
    VexoFunction f;
    f.name = QStringLiteral("Living room light %1").arg(i);
    f.room = QStringLiteral("Room %1").arg(i % 12);
    f.roomsection = QString::number(i % 4);
    // Every seventh function, including i = 0, gets 2; all others get 0.
    f.passWordProtectedInt = i % 7 == 0 ? 2 : 0;
    // Every item of a configuration with audio carries its audio sources.
    f.audioSourceConfig = audioSources();
    if (i % 5 == 0) {
        f.vexoFunctionType = FunctionType::MOTOR;
        f.vexoFunctionCategory = FunctionCategory::MOTORS;
        f.address = {1 + location % 3, 6, i};
        MotorConfig motor;
        motor.zeroText = QStringLiteral("Open");
        motor.hundredText = QStringLiteral("Closed");
        motor.zeroArrow = MotorIcon::UP;
        motor.hundredArrow = MotorIcon::DOWN;
        motor.up = 0;
        motor.down = 100;
        f.motorConfig = motor;
    } else if (i % 10 == 1) {
        f.vexoFunctionType = FunctionType::SENSOR;
        f.vexoFunctionCategory = FunctionCategory::SENSORS;
        f.address = {1 + location % 3, 20, i};
        SensorConfig sensor;
        sensor.type = SensorType::TEMPERATURE;
        sensor.unit = QStringLiteral("°C");
        sensor.min = -20;
        sensor.max = 60;
        sensor.dec = 1;
        f.sensorConfig = sensor;
    } else {
        f.vexoFunctionType = i % 2 ? FunctionType::DIMMER : FunctionType::RELAY;
        f.vexoFunctionCategory = FunctionCategory::LIGHTS;
        f.address = {1 + location % 3, i % 2 ? 2 : 1, i};
    }
    return f;
}

inline Location location(int id) {
    Location l;
    // Ids start at 1000, so location 0 has id 1000.
    l.id = 1000 + id;
    l.lastUsed = QDateTime::fromMSecsSinceEpoch(1700000000000 + id);
    l.name = QStringLiteral("Home %1").arg(id);
    l.configName = QStringLiteral("config-%1").arg(id);
    for (int i = 0; i < kFunctions; ++i)
        l.functions.append(function(id, i));
    // The favourites are the ids of functions 0, 3, 6 and so on up to 21.
    for (int i = 0; i < 8; ++i)
        l.favorites.append(l.functions[i * 3].id());
    l.tarnelXmlConfigParsed = QDateTime::fromMSecsSinceEpoch(1700000000000);
    CloudConnectionOptions cloud;
    cloud.username = QStringLiteral("ui_40731_%1").arg(id);
    cloud.password = QStringLiteral("0123456789abcdef");
    cloud.email = QStringLiteral("someone@example.com");
    cloud.installationId = 41000 + id;
    cloud.installationChannelId = 7;
    cloud.xmlCreationDate = QDateTime::fromMSecsSinceEpoch(1700000000000);
    cloud.xmlCentrales = QStringLiteral("1,2,3");
    l.cloudConnectionOptions = cloud;
    l.idInTarnel = 12 + id;
    for (int g = 1; g <= 5; ++g)
        l.groups.append({QString::number(g), QStringLiteral("Group %1").arg(g),
                         QStringLiteral("9f%1c2a71e0b4c5d6e7f8091a2b3c4d5e6=").arg(g)});
    // Four room sections numbered 0 to 3, the same strings the functions' roomsection takes.
    for (int s = 0; s < 4; ++s)
        l.roomSections.append(
            {QString::number(s), QStringLiteral("Floor %1").arg(s), QString::number(s)});
    l.dateAdded = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
    l.showError = true;
    return l;
}

// Built once, on the first call, and shared afterwards. C++ initializes the static exactly once,
// even with concurrent callers.
inline const QList<Location> &locations() {
    static const QList<Location> all = [] {
        QList<Location> made;
        for (int id = 0; id < kLocations; ++id)
            made.append(location(id));
        return made;
    }();
    return all;
}

} // namespace largeinstallation
