#pragma once

// Settings of one sensor zone. Defaults are what a zone without attributes gives.

#include "protocol/src/models/sensor_type.h"

#include <QHashFunctions>
#include <QString>

struct SensorConfig {
    SensorType type = SensorType::NONE;
    int speedcount = -1; // fan speeds of a climate unit
    bool iscontrolled = false;
    bool measurement = true;
    int pulsperunit = -1;
    QString unit;
    QString rtunit;
    int dec = -1;
    bool showRealTime = false;
    int rtunitsperunit = -1;
    int timebase = -1;
    double min = -1;
    double max = -1;
    int sign = -1;

    // A controlled zone of a temperature-like kind; other kinds never regulate.
    bool isThermostat() const;

    friend bool operator==(const SensorConfig &, const SensorConfig &) = default;
};

size_t qHash(const SensorConfig &config, size_t seed = 0);
