/*
 * Only the shorter window side counts, so an 800 by 500 window is a phone.
 */
#include "utils/device_type.h"

#include <algorithm>

DeviceType getDeviceType(const QSizeF &windowSize) {
    return std::min(windowSize.width(), windowSize.height()) >= 550 ? DeviceType::Tablet
                                                                    : DeviceType::Phone;
}
