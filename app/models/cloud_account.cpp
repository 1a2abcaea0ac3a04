/*
 * Derives the device's broker user name and its Basic Authorization value from the stored account
 * fields.
 */
#include "models/cloud_account.h"

#include "protocol/src/connection/connection_options.h"
#include "utils/basic_auth.h"

QString CloudAccount::amqpUsername() const {
    // "ui_", then vexoKmrNumber, an underscore, then the device id, all in decimal.
    return QLatin1String("ui_") + QString::number(vexoKmrNumber) + u'_' + QString::number(deviceId);
}

QString CloudAccount::basicAuth() const {
    // The device password with the broker user name built above.
    return createBasicAuth(devicePassword, amqpUsername());
}
