#pragma once

// What the audio sheet of a zone shows for its report and configuration:
// the now-playing texts, the volume slider and buttons, and the entries of
// the source and preset bars with the selection among them.

#include "protocol/src/models/reports/report.h"
#include "protocol/src/models/vexo_function.h"

#include <QList>
#include <QString>

#include <optional>

namespace audiosheet {

// One entry of a selection bar: its text and the position (an input's or a
// preset's) that a tap on it sends.
struct Entry {
    QString text;
    int position = 0;

    friend bool operator==(const Entry &, const Entry &) = default;
};

// The zone's inputs in order, leaving out empty names (a name of spaces
// stays); none without a zone configuration.
QList<Entry> sourceEntries(const VexoFunction &function);
// The presets of the source now selected (found by the report's source
// name among the inputs), leaving out names that are empty once trimmed;
// none when that source cannot be found.
QList<Entry> presetEntries(const VexoFunction &function, const QString &sourceName);
// The index of the entry at `position`; -1 for none.
int indexOfPosition(const QList<Entry> &entries, int position);

// A bar's item: drawn selected, and the entry a tap on it means. An item
// stands for the first entry of the same text, so two inputs of one name
// are both selected when the first plays, neither when the second does,
// and a tap on either picks the first.
struct BarItem {
    QString text;
    bool selected = false;
    int entryIndex = 0;
    int position = 0; // what a tap sends

    friend bool operator==(const BarItem &, const BarItem &) = default;
};
QList<BarItem> barItems(const QList<Entry> &entries, int selectedIndex);

// Where a bar first scrolls to, showing the selected entry; 0 for none.
constexpr double itemExtent = 94; // what the first scroll counts per item
double initialScrollOffset(int selectedIndex);

constexpr int quietVolumeGlyph = 59418; // volume 1 to 49
constexpr int loudVolumeGlyph = 59419;  // 50 to 100

struct AudioView {
    bool active = false;
    int playingSource = -1; // the input position playing; -1 when off
    QString sourceName;
    QString trackLineOne; // trimmed
    QString trackLineTwo;
    std::optional<int> volume; // none without an audio report

    bool sliderShown() const { return volume && *volume >= 1 && *volume <= 100; }
    int volumeGlyph() const { return volume && *volume >= 50 ? loudVolumeGlyph : quietVolumeGlyph; }
    bool volumeBarOn() const { return active && volume && *volume > 0; }

    friend bool operator==(const AudioView &, const AudioView &) = default;
};

AudioView audioView(const Report *report);

// The volume to send for a slider let go at `value`; none when the zone
// takes no volume value (or has no configuration).
std::optional<int> volumeToSend(const VexoFunction &function, double value);

} // namespace audiosheet
