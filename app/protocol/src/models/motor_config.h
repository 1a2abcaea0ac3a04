#pragma once

// Settings of one motor. Defaults are what a MOTOR entry without attributes gives.

#include "protocol/src/models/level_indication.h"
#include "protocol/src/models/motor_icon.h"

#include <QHashFunctions>
#include <QString>

#include <optional>

struct MotorConfig {
    std::optional<QString> zeroText;    // shown at position 0
    std::optional<QString> hundredText; // shown at position 100
    MotorIcon zeroArrow = MotorIcon::NONE;
    MotorIcon hundredArrow = MotorIcon::NONE;
    LevelIndication levelIndication = LevelIndication::ALL;
    int up = -1;   // position reported as "up"
    int down = -1; // position reported as "down"

    friend bool operator==(const MotorConfig &, const MotorConfig &) = default;
};

size_t qHash(const MotorConfig &config, size_t seed = 0);
