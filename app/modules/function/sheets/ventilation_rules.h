#pragma once

// The fan speed bar of a ventilation unit: which speeds its configured speed
// mode offers, the level each one sets, and which one the report shows.

#include "protocol/src/models/reports/report.h"
#include "protocol/src/models/reports/report_enums.h"
#include "protocol/src/models/vexo_function.h"

#include <QList>
#include <QString>

namespace ventilation {

// The level a speed sets and reports: its place in FanSpeed, OFF 0 to MAXIMUM 4.
constexpr int levelOf(FanSpeed speed) {
    return static_cast<int>(speed);
}

// The configured speed mode; 1 for a function without a ventilator configuration.
int speedCountOf(const VexoFunction &function);
// The reported level; 0 for no report or one of another kind (a CONDITION
// function reports as a relay).
int levelOf(const Report *report);

struct FanSpeedItem {
    int level = 0;
    QString text;  // OFF's
    int glyph = 0; // the others'
    bool active = false;

    friend bool operator==(const FanSpeedItem &, const FanSpeedItem &) = default;
};

QList<FanSpeedItem> fanSpeedItems(int speedCount, int currentLevel);

} // namespace ventilation
