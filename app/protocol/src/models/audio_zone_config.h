#pragma once

// Settings of one audio zone: the names of its 8 sources and 8 inputs.

#include <QString>
#include <QStringList>

struct AudioZoneConfig {
    static constexpr int slotCount = 8;

    QStringList sources = QStringList(slotCount);
    QStringList inputs = QStringList(slotCount);
    bool volumeSet = false;

    // Position of `name`, trimmed, among the inputs (first match); -1 when absent.
    int getSelectedSourceIndex(const QString &name) const;

    friend bool operator==(const AudioZoneConfig &, const AudioZoneConfig &) = default;
};
