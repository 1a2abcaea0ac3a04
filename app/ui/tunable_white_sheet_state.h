#pragma once

// What the tunable-white sheet shows and sends, for QML: the kelvin ring
// within the light's range, its centre text, and the brightness slider.
// Without a tunable-white report the sheet shows nothing below its header.
//
//   TunableWhiteSheetState { id: sheetState; card: frame.card }
//   TunableWhiteSlider { from: sheetState.lowest; value: sheetState.temperature; ... }

#include "sheet_state_base.h"

#include "modules/function/sheets/tunable_white_picker.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class TunableWhiteSheetState : public SheetStateBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
    Q_PROPERTY(int lowest READ lowest NOTIFY changed)
    Q_PROPERTY(int highest READ highest NOTIFY changed)
    Q_PROPERTY(int temperature READ temperature NOTIFY changed)
    Q_PROPERTY(int brightness READ brightness NOTIFY changed)

public:
    explicit TunableWhiteSheetState(QObject *parent = nullptr);

    const std::optional<TunableWhitePicker> &picker() const noexcept { return m_picker; }
    bool hasValue() const { return m_hasValue; }
    int lowest() const { return range().lowest; }
    int highest() const { return range().highest; }
    int temperature() const;
    int brightness() const;

    // The ring's centre text for a handle at `kelvin`: "4500K".
    Q_INVOKABLE QString kelvinText(double kelvin) const;
    // The ring let go at `kelvin`: the nearest 100 K with the current brightness.
    Q_INVOKABLE void temperatureReleased(double kelvin);
    // The slider let go at `brightness`: rounded, with the current temperature.
    Q_INVOKABLE void brightnessReleased(double brightness);

Q_SIGNALS:
    void changed();

protected:
    void follow() override;

private:
    tunablewhite::KelvinRange range() const;
    void sendValue(const TunableWhite &value);

    std::optional<TunableWhitePicker> m_picker; // made from the first value
    bool m_hasValue = false;
};
