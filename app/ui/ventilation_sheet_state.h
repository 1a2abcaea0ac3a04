#pragma once

// What the ventilation sheet shows and sends, for QML: the fan speed bar of
// the unit's speed mode, with the reported level highlighted.
//
//   VentilationSheetState { id: sheetState; card: frame.card }
//   FanSpeedBar { model: sheetState.fanSpeedBar; onTapped: level => sheetState.speedTapped(level) }

#include "sheet_bar_model.h"
#include "sheet_state_base.h"

#include <QtQml/qqmlregistration.h>

class VentilationSheetState : public SheetStateBase {
    Q_OBJECT
    QML_ELEMENT
    // Items' `value` is the level a tap sets.
    Q_PROPERTY(SheetBarModel *fanSpeedBar READ fanSpeedBar CONSTANT)

public:
    explicit VentilationSheetState(QObject *parent = nullptr);

    SheetBarModel *fanSpeedBar() { return &m_fanSpeedBar; }

    Q_INVOKABLE void speedTapped(int level);

protected:
    void follow() override;

private:
    SheetBarModel m_fanSpeedBar;
};
