#pragma once

// Settings of one ventilation unit.

#include <QString>

struct VentilatorConfig {
    QString name;
    int speedmode = -1; // handed to the fan speed bar

    friend bool operator==(const VentilatorConfig &, const VentilatorConfig &) = default;
};
