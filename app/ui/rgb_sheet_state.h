#pragma once

// What the RGB sheet's colour picker shows and sends, for QML: the hue
// ring's handle and inner disc, the saturation and brightness sliders with
// their colours, tracks and thumb labels. The picker follows the reported
// colour only when it changes (see RgbPicker).
//
//   RgbSheetState { id: sheetState; card: frame.card }
//   RgbSlider { value: sheetState.ringValue; onReleased: v => sheetState.ringReleased(v) }

#include "sheet_state_base.h"

#include "modules/function/sheets/rgb_picker.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

class RgbSheetState : public SheetStateBase {
    Q_OBJECT
    QML_ELEMENT
    // Where the ring's handle stands (360 - hue) and the inner disc's colour.
    Q_PROPERTY(double ringValue READ ringValue NOTIFY changed)
    Q_PROPERTY(QColor currentColour READ currentColour NOTIFY changed)
    Q_PROPERTY(double saturation READ saturation NOTIFY changed)
    Q_PROPERTY(double brightness READ brightness NOTIFY changed)
    // Each slider's colour (its thumb's inner disc), the ends of its track
    // and its thumb's label.
    Q_PROPERTY(QColor saturationColour READ saturationColour NOTIFY changed)
    Q_PROPERTY(QColor saturationTrackStart READ saturationTrackStart NOTIFY changed)
    Q_PROPERTY(QColor saturationLabelColour READ saturationLabelColour NOTIFY changed)
    Q_PROPERTY(QString saturationLabel READ saturationLabel NOTIFY changed)
    Q_PROPERTY(QColor brightnessColour READ brightnessColour NOTIFY changed)
    Q_PROPERTY(QColor brightnessLabelColour READ brightnessLabelColour NOTIFY changed)
    Q_PROPERTY(QString brightnessLabel READ brightnessLabel NOTIFY changed)

public:
    explicit RgbSheetState(QObject *parent = nullptr);

    const RgbPicker &picker() const noexcept { return m_picker; }
    double ringValue() const { return m_picker.ringValue(); }
    QColor currentColour() const { return colourmodel::toColor(m_picker.current()); }
    double saturation() const { return m_picker.current().saturation; }
    double brightness() const { return m_picker.current().value; }
    QColor saturationColour() const;
    QColor saturationTrackStart() const;
    QColor saturationLabelColour() const;
    QString saturationLabel() const { return labelOf(saturation()); }
    QColor brightnessColour() const;
    QColor brightnessLabelColour() const;
    QString brightnessLabel() const { return labelOf(brightness()); }

    // The ring's colour under the handle at `ringValue` (its track shows it).
    Q_INVOKABLE QColor ringColourAt(double ringValue) const;
    Q_INVOKABLE void ringReleased(double ringValue);
    Q_INVOKABLE void saturationMoved(double saturation);
    Q_INVOKABLE void saturationReleased(double saturation);
    Q_INVOKABLE void brightnessMoved(double value);
    Q_INVOKABLE void brightnessReleased(double value);
    // The inner disc: the light's quick action, behind the PIN code.
    Q_INVOKABLE void innerTapped(QObject *view);

    // A slider's value as its thumb writes it: 0 to 100, no decimals.
    static QString labelOf(double value);

Q_SIGNALS:
    void changed();

protected:
    void follow() override;

private:
    void sendColour(const Rgb &rgb);

    RgbPicker m_picker;
};
