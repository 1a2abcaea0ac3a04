/*
 * Decides whether a sensor zone regulates temperature, and hashes every field that operator==
 * compares, so equal configs hash alike.
 */
#include "protocol/src/models/sensor_config.h"

// Only the seven listed kinds defer to iscontrolled; any other kind is false even when controlled.
bool SensorConfig::isThermostat() const {
    switch (type) {
    case SensorType::TEMPERATURE:
    case SensorType::AIR:
    case SensorType::IP_SENSOR:
    case SensorType::TEMPERATURE_FAHRENHEIT:
    case SensorType::MOD_BUS:
    case SensorType::UNDER_FLOOR:
    case SensorType::IR_COOKIE:
        return iscontrolled;
    default:
        return false;
    }
}

size_t qHash(const SensorConfig &c, size_t seed) {
    return qHashMulti(seed, c.type, c.speedcount, c.iscontrolled, c.measurement, c.pulsperunit,
                      c.unit, c.rtunit, c.dec, c.showRealTime, c.rtunitsperunit, c.timebase, c.min,
                      c.max, c.sign);
}
