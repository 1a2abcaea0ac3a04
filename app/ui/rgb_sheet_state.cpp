/*
 * Links the RGB sheet's colour picker to QML and to the device. follow pulls the reported colour
 * into the RgbPicker. Slider moves only update the picker, while releases update it and then send
 * the resulting colour as a SetRgbColor request for the sheet's function. Thumb, track and label
 * colours are computed from the picker's current HSV on each read, so the single changed signal
 * refreshes them all.
 */
#include "rgb_sheet_state.h"

#include "protocol/src/connection/outgoing/rgb/rgb_requests.h"
#include "protocol/src/models/reports/reports.h"

#include <cmath>

namespace {

const QColor labelGrey(0x33, 0x33, 0x33);

} // namespace

RgbSheetState::RgbSheetState(QObject *parent)
    : SheetStateBase(parent) {}

void RgbSheetState::follow() {
    const Report *shown = report();
    // Without a colour the picker starts from black.
    const Rgb colour = shown && shown->kind() == ReportKind::Rgb
                           ? static_cast<const RgbReport *>(shown)->rgb()
                           : Rgb{};
    // changed is emitted only when give returns true, so a report whose colour the picker does not
    // take leaves QML untouched.
    if (m_picker.give(colour))
        Q_EMIT changed();
}

QColor RgbSheetState::saturationColour() const {
    // The pure hue at full saturation and value, which is the far end of the saturation slider.
    return colourmodel::toColor(Hsv{m_picker.current().hue, 1, 1});
}

QColor RgbSheetState::saturationTrackStart() const {
    // Going through HSL and zeroing saturation gives a grey with the pure hue's lightness instead
    // of plain white or black.
    Hsl grey = colourmodel::hsvToHsl(Hsv{m_picker.current().hue, 1, 1});
    grey.saturation = 0;
    return colourmodel::toColor(colourmodel::hslToHsv(grey));
}

QColor RgbSheetState::saturationLabelColour() const {
    // A light thumb colour gets the dark grey label and a dark one gets white.
    return colourmodel::isLight(saturationColour()) ? labelGrey : QColor(Qt::white);
}

QColor RgbSheetState::brightnessColour() const {
    return colourmodel::toColor(Hsv{m_picker.current().hue, m_picker.current().saturation, 1});
}

QColor RgbSheetState::brightnessLabelColour() const {
    return colourmodel::isLight(brightnessColour()) ? QColor(Qt::black) : QColor(Qt::white);
}

QString RgbSheetState::labelOf(double value) {
    // 0.456 becomes 45.6, which rounds to 46 and gives "46"; 1.0 gives "100".
    return QString::number(int(std::round(value * 100)));
}

QColor RgbSheetState::ringColourAt(double ringValue) const {
    return colourmodel::toColor(m_picker.ringColourAt(ringValue));
}

void RgbSheetState::ringReleased(double ringValue) {
    const Rgb chosen = m_picker.ringReleased(ringValue);
    // changed goes out before the send, so the sheet shows the picked colour without waiting for a
    // report.
    Q_EMIT changed();
    sendColour(chosen);
}

void RgbSheetState::saturationMoved(double saturation) {
    m_picker.saturationMoved(saturation);
    Q_EMIT changed();
}

void RgbSheetState::saturationReleased(double saturation) {
    const Rgb chosen = m_picker.saturationReleased(saturation);
    Q_EMIT changed();
    sendColour(chosen);
}

void RgbSheetState::brightnessMoved(double value) {
    m_picker.brightnessMoved(value);
    Q_EMIT changed();
}

void RgbSheetState::brightnessReleased(double value) {
    const Rgb chosen = m_picker.brightnessReleased(value);
    Q_EMIT changed();
    sendColour(chosen);
}

void RgbSheetState::innerTapped(QObject *view) {
    m_picker.innerTapped();
    // The picker is told first; tapIcon from the base class then runs the quick action for the
    // tapping view.
    tapIcon(view);
}

void RgbSheetState::sendColour(const Rgb &rgb) {
    // The request is addressed to the base class's function().
    send(std::make_shared<const SetRgbColor>(function(), rgb));
}
