#pragma once

#include <QString>

// The few user-visible words that reports carry (switch and motor states,
// climate modes). The protocol library asks for them through this interface
// so that it does not depend on the application's translations.
enum class ReportText {
    functionOn,
    functionOff,
    motorPositionUp,
    motorPositionDown,
    sensorHeatUpToTargetTemp,
    sensorCoolDownToTargetTemp,
    sensorVentilate,
    sensorDrying,
};

class ReportTexts {
public:
    virtual ~ReportTexts() = default;
    virtual QString text(ReportText key) const = 0;
};
