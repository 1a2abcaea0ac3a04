/*
 * Supplies fixed English words for each ReportText key, so that display tests can compare status
 * lines such as "ON", "Up" or "Heating 22.0°" as literal strings.
 */
#pragma once

#include "protocol/src/utils/report_texts.h"

// The English words of the report texts, without the application's tables.
class EnglishReportTexts : public ReportTexts {
public:
    QString text(ReportText key) const override {
        switch (key) {
        case ReportText::functionOn:
            return QStringLiteral("ON");
        case ReportText::functionOff:
            return QStringLiteral("OFF");
        case ReportText::motorPositionUp:
            return QStringLiteral("Up");
        case ReportText::motorPositionDown:
            return QStringLiteral("Down");
        case ReportText::sensorHeatUpToTargetTemp:
            return QStringLiteral("Heating");
        case ReportText::sensorCoolDownToTargetTemp:
            return QStringLiteral("Cooling");
        case ReportText::sensorVentilate:
            return QStringLiteral("Ventilate");
        case ReportText::sensorDrying:
            return QStringLiteral("Drying");
        }
        // Reached only for a key value that none of the cases names, for example one cast from an
        // int; the result is then an empty string.
        return QString();
    }
};
