#pragma once

#include <QSizeF>

enum class DeviceType { Phone, Tablet };

// Layout class from the window size (logical pixels): 550 or more on the
// narrow side makes a tablet, anything smaller a phone.
DeviceType getDeviceType(const QSizeF &windowSize);
