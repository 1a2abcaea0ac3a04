/*
 * Converts colours between 8-bit RGB, HSV and HSL, and judges how bright a colour is for writing
 * on it. rgbToHsv and hsvToRgb work on 0..1 channels between the byte clamps. The HSL pair only
 * reshapes saturation against lightness and passes hue through unchanged. Both QColor builders end
 * in byte channels, the HSV one by way of hsvToRgb.
 */
#include "utils/colour_models.h"

#include <algorithm>
#include <cmath>

namespace colourmodel {

namespace {

// 0..1 to 0..255, halves away from zero, never outside the byte.
int toByte(double unit) {
    // The clamp comes after rounding, so input just above 1 lands on 255: 1.003 * 255 = 255.8
    // rounds to 256 and is clamped.
    return std::clamp(int(std::round(unit * 255.0)), 0, 255);
}

double wrappedHue(double hue) {
    // fmod keeps the dividend's sign, so -30 gives -30 and is lifted to 330; 360 gives 0 and 725
    // gives 5.
    const double wrapped = std::fmod(hue, 360.0);
    return wrapped < 0 ? wrapped + 360.0 : wrapped;
}

double linear(double channel) {
    // sRGB channel to linear light: a straight division near black, the 2.4 power curve above,
    // e.g. 0.5 gives about 0.214.
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

Hsv rgbToHsv(const Rgb &rgb) {
    // Channels are clamped to the byte range before scaling, so out-of-range input cannot push hue
    // or saturation out of range.
    const double r = std::clamp(rgb.red, 0, 255) / 255.0;
    const double g = std::clamp(rgb.green, 0, 255) / 255.0;
    const double b = std::clamp(rgb.blue, 0, 255) / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double delta = max - min;
    Hsv hsv;
    hsv.value = max;
    // Black has max 0, so saturation is set to 0 instead of dividing by zero.
    hsv.saturation = max == 0 ? 0 : delta / max;
    // A grey keeps the default hue 0.
    if (delta == 0)
        return hsv;
    double hue;
    // The sector follows the largest channel; the red branch can go negative: (255, 0, 51) gives
    // -0.2 * 60 = -12, which wrappedHue turns into 348.
    if (max == r)
        hue = 60.0 * std::fmod((g - b) / delta, 6.0);
    else if (max == g)
        hue = 60.0 * ((b - r) / delta + 2.0);
    else
        hue = 60.0 * ((r - g) / delta + 4.0);
    hsv.hue = wrappedHue(hue);
    return hsv;
}

Rgb hsvToRgb(const Hsv &hsv) {
    const double s = std::clamp(hsv.saturation, 0.0, 1.0);
    const double v = std::clamp(hsv.value, 0.0, 1.0);
    // Hue as a sector number from 0 up to 6, each sector covering 60 degrees.
    const double h = wrappedHue(hsv.hue) / 60.0;
    const double chroma = v * s;
    const double x = chroma * (1.0 - std::abs(std::fmod(h, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    // The whole part picks the sector; default takes sector 5 (300 up to 360 degrees). Example
    // (120, 1, 1): h 2, chroma 1, x 0, so green 255 and the others 0.
    switch (int(h)) {
    case 0:
        r = chroma, g = x;
        break;
    case 1:
        r = x, g = chroma;
        break;
    case 2:
        g = chroma, b = x;
        break;
    case 3:
        g = x, b = chroma;
        break;
    case 4:
        r = x, b = chroma;
        break;
    default:
        r = chroma, b = x;
        break;
    }
    // Adding m to every channel makes the largest one equal v.
    const double m = v - chroma;
    return Rgb{toByte(r + m), toByte(g + m), toByte(b + m)};
}

Hsl hsvToHsl(const Hsv &hsv) {
    // Example: value 1 and saturation 1 give lightness 0.5, and then saturation (1 - 0.5) / 0.5 =
    // 1.
    const double lightness = hsv.value * (1.0 - hsv.saturation / 2.0);
    // At lightness 0 or 1 the divisor is 0, so saturation is set to 0 instead.
    const double saturation = lightness == 0 || lightness == 1
                                  ? 0
                                  : (hsv.value - lightness) / std::min(lightness, 1.0 - lightness);
    return Hsl{hsv.hue, saturation, lightness};
}

Hsv hslToHsv(const Hsl &hsl) {
    const double value =
        hsl.lightness + hsl.saturation * std::min(hsl.lightness, 1.0 - hsl.lightness);
    // A value of 0 (black) gives saturation 0 and avoids dividing by zero.
    const double saturation = value == 0 ? 0 : 2.0 * (1.0 - hsl.lightness / value);
    return Hsv{hsl.hue, saturation, value};
}

QColor toColor(const Rgb &rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QColor toColor(const Hsv &hsv) {
    return toColor(hsvToRgb(hsv));
}

double relativeLuminance(const QColor &colour) {
    // A weighted sum of the linear channels, with green weighted most; redF and friends are
    // already 0..1.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

bool isLight(const QColor &colour) {
    // The cut-off lies near luminance 0.337: white gives 1.1025, black 0.0025.
    const double lifted = relativeLuminance(colour) + 0.05;
    return lifted * lifted > 0.15;
}

} // namespace colourmodel
