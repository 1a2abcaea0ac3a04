#pragma once

// What the climate control sheet of a thermostat shows and sends, for QML:
//
//   ClimateControlSheetState { id: sheetState; card: frame.card }
//   ClimateControlSlider { value: sheetState.sliderValue; onReleased: v =>
//   sheetState.setPointReleased(v) }
//
// Colours are palette positions (Theme.palette.colour(n)); glyphs are code points
// of the icon font, 0 for none.

#include "sheet_bar_model.h"
#include "sheet_state_base.h"

#include "modules/function/sheets/climate_control_rules.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

class ClimateControlSheetState : public SheetStateBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool on READ on NOTIFY changed)
    Q_PROPERTY(double minimum READ minimum CONSTANT)
    Q_PROPERTY(double maximum READ maximum CONSTANT)
    Q_PROPERTY(double sliderValue READ sliderValue NOTIFY changed)
    Q_PROPERTY(QString setPointText READ setPointText NOTIFY changed)
    Q_PROPERTY(QString measuredText READ measuredText NOTIFY changed)
    Q_PROPERTY(bool measuredIsError READ measuredIsError NOTIFY changed)
    // The status row under the texts: the fan speed (a text or a glyph)
    // and the climate mode's glyph; empty while off.
    Q_PROPERTY(bool fanSpeedShown READ fanSpeedShown NOTIFY changed)
    Q_PROPERTY(QString fanSpeedText READ fanSpeedText NOTIFY changed)
    Q_PROPERTY(int fanSpeedGlyph READ fanSpeedGlyph NOTIFY changed)
    Q_PROPERTY(int fanSpeedColour READ fanSpeedColour NOTIFY changed)
    Q_PROPERTY(int modeGlyph READ modeGlyph NOTIFY changed)
    Q_PROPERTY(int modeColour READ modeColour NOTIFY changed)
    // The bars below.
    Q_PROPERTY(SheetBarModel *presetBar READ presetBar CONSTANT)
    Q_PROPERTY(bool speedSectionShown READ speedSectionShown NOTIFY changed)
    Q_PROPERTY(SheetBarModel *speedBar READ speedBar CONSTANT)
    // The mode bar's middle item: the mode's glyph in the mode's colour.
    Q_PROPERTY(int modeBarColour READ modeBarColour NOTIFY changed)

public:
    explicit ClimateControlSheetState(QObject *parent = nullptr);

    const climate::ClimateView &view() const noexcept { return m_view; }
    bool on() const { return m_view.on; }
    double minimum() const { return climate::minimumSetPoint; }
    double maximum() const { return climate::maximumSetPoint; }
    double sliderValue() const { return m_view.sliderValue(); }
    QString setPointText() const { return m_view.setPointText(); }
    QString measuredText() const { return m_view.measuredText(); }
    bool measuredIsError() const { return m_view.measuredIsError(); }
    bool fanSpeedShown() const { return m_view.fanSpeedShown(); }
    QString fanSpeedText() const;
    int fanSpeedGlyph() const;
    int fanSpeedColour() const;
    int modeGlyph() const;
    int modeColour() const;
    bool speedSectionShown() const { return m_view.speedSectionShown(); }
    SheetBarModel *presetBar() { return &m_presetBar; }
    SheetBarModel *speedBar() { return &m_speedBar; }
    int modeBarColour() const;

    // The slider let go at `value`: the set point to the nearest half degree.
    Q_INVOKABLE void setPointReleased(double value);
    Q_INVOKABLE void decrease();
    Q_INVOKABLE void increase();
    Q_INVOKABLE void togglePower();
    // A preset of the bar; MANUAL sends nothing.
    Q_INVOKABLE void presetTapped(int preset);
    Q_INVOKABLE void speedTapped(int speedMode);
    Q_INVOKABLE void previousMode();
    Q_INVOKABLE void nextMode();

    // Values of the bars' items, as the enums of the reports number them.
    static int valueOf(Preset preset) { return static_cast<int>(preset); }
    static int valueOf(SpeedMode mode) { return static_cast<int>(mode); }

Q_SIGNALS:
    void changed();

protected:
    void follow() override;

private:
    climate::ClimateView m_view;
    SheetBarModel m_presetBar;
    SheetBarModel m_speedBar;
};
