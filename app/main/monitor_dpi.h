#pragma once

// The DPI of the monitor nearest to a point in device pixels (96 is 100 %).

#include <QPoint>

namespace monitordpi {

inline constexpr unsigned int defaultDpi = 96;

// From the screens Qt knows; defaultDpi without a QGuiApplication. On
// Windows, before any engine exists, the system is asked directly.
unsigned int at(QPoint devicePoint);

} // namespace monitordpi
