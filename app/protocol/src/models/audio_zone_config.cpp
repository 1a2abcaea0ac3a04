/*
 * Finds a zone input by its trimmed name, giving its slot or -1.
 */
#include "protocol/src/models/audio_zone_config.h"

int AudioZoneConfig::getSelectedSourceIndex(const QString &name) const {
    return int(inputs.indexOf(name.trimmed()));
}
