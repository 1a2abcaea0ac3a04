#pragma once

// One audio source and the names of its 10 presets.

#include <QHashFunctions>
#include <QString>
#include <QStringList>

struct AudioSourceConfig {
    static constexpr int presetCount = 10;

    int number = -1;
    // Ordered by the preset number that selects each entry: 79 … 87, then 78.
    QStringList presets = QStringList(presetCount);

    // The preset number that selects position `position` (0 … 9) on the bus;
    // also names the configuration attribute "preset<number>" it comes from.
    static constexpr int presetNumber(int position) { return 78 + (position + 1) % presetCount; }

    // The position selected by a preset number; -1 outside 78 … 87.
    static constexpr int presetPosition(int presetNumber) {
        if (presetNumber < 78 || presetNumber > 87)
            return -1;
        return (presetNumber - 78 + presetCount - 1) % presetCount;
    }

    friend bool operator==(const AudioSourceConfig &, const AudioSourceConfig &) = default;
};

inline size_t qHash(const AudioSourceConfig &config, size_t seed = 0) {
    return qHashMulti(seed, config.presets, config.number);
}
