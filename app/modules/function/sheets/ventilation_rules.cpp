/*
 * Builds the items of a ventilation unit's fan speed bar. speedCountOf reads the configured speed
 * mode and levelOf reads the reported level. fanSpeedItems walks the speeds that
 * getSpeedmodesMapForMode lists for that mode and marks the item whose level equals the reported
 * one.
 */
#include "modules/function/sheets/ventilation_rules.h"

#include "protocol/src/models/reports/reports.h"

namespace ventilation {

namespace {

int glyphOf(FanSpeed speed) {
    switch (speed) {
    case FanSpeed::LOW:
        return 59464;
    case FanSpeed::MEDIUM:
        return 59461;
    case FanSpeed::HIGH:
        return 59467;
    case FanSpeed::MAXIMUM:
        return 59471;
    case FanSpeed::OFF:
        // OFF has no glyph (0), because its item shows text instead.
        break;
    }
    return 0;
}

} // namespace

int speedCountOf(const VexoFunction &function) {
    return function.ventilatorConfig ? function.ventilatorConfig->speedmode : 1;
}

int levelOf(const Report *report) {
    // The kind is checked first, since the static_cast below holds only for a ventilation report.
    if (!report || report->kind() != ReportKind::Ventilation)
        return 0;
    return static_cast<const VentilationReport *>(report)->ventilation().level;
}

QList<FanSpeedItem> fanSpeedItems(int speedCount, int currentLevel) {
    QList<FanSpeedItem> items;
    for (const auto &[speed, threshold] : getSpeedmodesMapForMode(speedCount)) {
        FanSpeedItem item;
        item.level = levelOf(speed);
        if (speed == FanSpeed::OFF)
            item.text = QStringLiteral("OFF");
        item.glyph = glyphOf(speed);
        // With no report the current level is 0, so the OFF item is the active one whenever the
        // mode lists OFF.
        item.active = item.level == currentLevel;
        items.append(item);
    }
    return items;
}

} // namespace ventilation
