#pragma once

// The HSV and HSL colour models next to 8-bit RGB, as the colour picker uses
// them: hue in degrees (0 up to 360), saturation, value and lightness 0 to 1.
// A grey has hue 0. Every conversion to 8-bit RGB goes through hsvToRgb,
// which rounds halves away from zero, so that what the picker shows and what
// it sends agree.

#include "protocol/src/models/reports/report_values.h"

#include <QColor>

struct Hsv {
    double hue = 0; // degrees, 0 up to 360
    double saturation = 0;
    double value = 0;

    friend bool operator==(const Hsv &, const Hsv &) = default;
};

struct Hsl {
    double hue = 0;
    double saturation = 0;
    double lightness = 0;

    friend bool operator==(const Hsl &, const Hsl &) = default;
};

namespace colourmodel {

Hsv rgbToHsv(const Rgb &rgb);
Rgb hsvToRgb(const Hsv &hsv);

Hsl hsvToHsl(const Hsv &hsv);
Hsv hslToHsv(const Hsl &hsl);

QColor toColor(const Rgb &rgb);
QColor toColor(const Hsv &hsv);

// The relative luminance of an sRGB colour, 0 to 1.
double relativeLuminance(const QColor &colour);
// Light enough for dark writing on it: (L + 0.05)^2 > 0.15.
bool isLight(const QColor &colour);

} // namespace colourmodel
