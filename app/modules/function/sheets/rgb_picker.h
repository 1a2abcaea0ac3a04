#pragma once

// The colour picker of an RGB light: a hue ring, a saturation and a
// brightness slider over one current HSV colour. The owner gives the
// reported colour on every redraw; the picker hands back the colour a
// gesture chose. A tap on the ring's inner disc switches the light and keeps
// the hue, so that a light switched off (reported black, which has no hue)
// still shows the hue it had, and comes back on in it.

#include "protocol/src/models/reports/report_values.h"
#include "utils/colour_models.h"

#include <optional>

class RgbPicker {
public:
    static constexpr double noKeptHue = -1;

    const Hsv &current() const noexcept { return m_current; }
    double keptHue() const noexcept { return m_keptHue; }

    // The owner's colour. True when the current colour changed: only a
    // colour other than the last one given counts, and a kept hue is used
    // once for it.
    bool give(const Rgb &colour);

    // The colour the ring reports when released at `ringValue` (0 to 360,
    // clockwise from 3 o'clock): its hue runs the other way round, at full
    // saturation, in the current brightness (full while that is 0).
    Rgb ringColourAt(double ringValue) const;
    // The ring let go at `ringValue`: the chosen colour to send.
    Rgb ringReleased(double ringValue);

    // While a slider is dragged the current colour follows it, unreported.
    void saturationMoved(double saturation);
    void brightnessMoved(double value);
    // A slider let go: the chosen colour to send.
    Rgb saturationReleased(double saturation);
    Rgb brightnessReleased(double value);

    // The inner disc tapped: the hue is kept for the next colour given.
    void innerTapped();

    // Where the ring's handle stands: 360 - hue.
    double ringValue() const { return 360.0 - m_current.hue; }

private:
    Hsv m_current; // black until the owner gives a colour
    double m_keptHue = noKeptHue;
    std::optional<Rgb> m_lastGiven;
};
