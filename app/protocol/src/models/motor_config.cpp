/*
 * Hashes every field of a motor configuration, the optional texts first.
 */
#include "protocol/src/models/motor_config.h"

namespace {

// An absent text is hashed as the integer -1 instead of as a string.
size_t hashOptionalText(const std::optional<QString> &text, size_t seed) {
    return text ? qHash(*text, seed) : qHash(-1, seed);
}

} // namespace

size_t qHash(const MotorConfig &c, size_t seed) {
    seed = hashOptionalText(c.zeroText, seed);
    seed = hashOptionalText(c.hundredText, seed);
    return qHashMulti(seed, c.zeroArrow, c.hundredArrow, c.levelIndication, c.up, c.down);
}
