#pragma once

#include <QSizeF>

enum class DeviceType { Phone, Tablet };

// Tablet when the shorter side of the application window, in logical
// pixels, is at least 550.
DeviceType getDeviceType(const QSizeF &windowSize);
