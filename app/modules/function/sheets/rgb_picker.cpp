/*
 * Keeps the picker's current HSV colour between redraws. give takes in the reported colour.
 * Gestures on the ring and the sliders change the current colour and return it as RGB to send.
 * innerTapped stores a hue that the next different colour given uses once.
 */
#include "modules/function/sheets/rgb_picker.h"

#include "utils/log_categories.h"

#include <algorithm>

bool RgbPicker::give(const Rgb &colour) {
    // The same colour given again, as on every redraw, leaves both the current colour and any kept
    // hue untouched.
    if (m_lastGiven == colour)
        return false;
    m_lastGiven = colour;
    const Hsv given = colourmodel::rgbToHsv(colour);
    qCDebug(lcUi) << "RGB picker: kept hue" << m_keptHue;
    if (m_keptHue == noKeptHue) {
        m_current = given;
    } else {
        // The kept hue replaces the given colour's hue, which matters for black, then is cleared
        // so it is used only once.
        m_current = Hsv{m_keptHue, given.saturation, given.value};
        m_keptHue = noKeptHue;
    }
    return true;
}

Rgb RgbPicker::ringColourAt(double ringValue) const {
    // A black current colour would draw the whole ring black, so the ring then uses full
    // brightness.
    const double value = m_current.value == 0 ? 1.0 : m_current.value;
    // Example: ringValue 90 gives hue 270; values outside 0 to 360 are clamped to the ends first.
    return colourmodel::hsvToRgb(Hsv{360.0 - std::clamp(ringValue, 0.0, 360.0), 1.0, value});
}

Rgb RgbPicker::ringReleased(double ringValue) {
    const Rgb reported = ringColourAt(ringValue);
    qCDebug(lcUi) << "RGB picker: ring released at" << reported.red << reported.green
                  << reported.blue;
    // The hue of what the ring reports: a colour too dark to have one is black, hue 0.
    const double hue = colourmodel::rgbToHsv(reported).hue;
    // From black, a ring choice comes on at full saturation and brightness; from grey (saturation
    // 0), at full saturation in its current brightness; otherwise only the hue changes.
    if (m_current.value == 0)
        m_current = Hsv{hue, 1.0, 1.0};
    else if (m_current.saturation == 0)
        m_current = Hsv{hue, 1.0, m_current.value};
    else
        m_current.hue = hue;
    return colourmodel::hsvToRgb(m_current);
}

void RgbPicker::saturationMoved(double saturation) {
    m_current.saturation = std::clamp(saturation, 0.0, 1.0);
}

void RgbPicker::brightnessMoved(double value) {
    m_current.value = std::clamp(value, 0.0, 1.0);
}

Rgb RgbPicker::saturationReleased(double saturation) {
    // Going through saturationMoved applies the same 0 to 1 clamp to the released value.
    saturationMoved(saturation);
    return colourmodel::hsvToRgb(m_current);
}

Rgb RgbPicker::brightnessReleased(double value) {
    brightnessMoved(value);
    return colourmodel::hsvToRgb(m_current);
}

void RgbPicker::innerTapped() {
    m_keptHue = m_current.hue;
    qCDebug(lcUi) << "innerCircle hue:" << m_keptHue;
}
