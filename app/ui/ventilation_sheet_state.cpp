/*
 * Rebuilds the fan speed bar from the function's speed count and the reported level on every card
 * change. A tap sends SetLevel with the tapped level.
 */
#include "ventilation_sheet_state.h"

#include "modules/function/sheets/ventilation_rules.h"
#include "protocol/src/connection/outgoing/ventilation/ventilation_requests.h"

VentilationSheetState::VentilationSheetState(QObject *parent)
    : SheetStateBase(parent) {}

void VentilationSheetState::follow() {
    QList<SheetBarItem> items;
    const int level = ventilation::levelOf(report());
    for (const ventilation::FanSpeedItem &speed :
         ventilation::fanSpeedItems(ventilation::speedCountOf(function()), level)) {
        SheetBarItem item;
        item.value = speed.level;
        item.glyph = speed.glyph;
        item.text = speed.text;
        // 0 marks the active speed and 1 every other speed.
        item.itemState = speed.active ? 0 : 1;
        items.append(item);
    }
    // The whole item list is replaced on each update.
    m_fanSpeedBar.setItems(items);
}

void VentilationSheetState::speedTapped(int level) {
    send(std::make_shared<const SetLevel>(function(), level));
}
