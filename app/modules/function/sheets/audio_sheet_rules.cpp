/*
 * Turns an audio zone's configuration and report into the sheet's content. sourceEntries and
 * presetEntries build bar entries that each keep the position they came from. indexOfPosition maps
 * a reported position back to an entry index, and barItems uses that index to mark the selection.
 * audioView reads the report. volumeToSend rounds a slider value for zones that accept a volume.
 */
#include "modules/function/sheets/audio_sheet_rules.h"

#include "protocol/src/models/reports/reports.h"

#include <algorithm>
#include <cmath>

namespace audiosheet {

QList<Entry> sourceEntries(const VexoFunction &function) {
    QList<Entry> entries;
    if (!function.audioZoneConfig)
        return entries;
    const QStringList &inputs = function.audioZoneConfig->inputs;
    // i is the input's position in the configuration and is kept when earlier names are skipped:
    // inputs "TV", "", "Radio" give entries at positions 0 and 2.
    for (int i = 0; i < inputs.size(); ++i) {
        if (!inputs[i].isEmpty())
            entries.append({inputs[i], i});
    }
    return entries;
}

QList<Entry> presetEntries(const VexoFunction &function, const QString &sourceName) {
    QList<Entry> entries;
    if (!function.audioZoneConfig || !function.audioSourceConfig)
        return entries;
    const AudioZoneConfig &zone = *function.audioZoneConfig;
    // The selected input's index is looked up from the source name, then used as an index into
    // zone.sources, whose text is compared with the number of an audio source configuration.
    const int input = zone.getSelectedSourceIndex(sourceName);
    // A negative index, or one past the end of sources, yields no presets.
    if (input < 0 || input >= zone.sources.size())
        return entries;
    const QString &number = zone.sources[input];
    const QList<AudioSourceConfig> &sources = *function.audioSourceConfig;
    // The match compares the source number written in decimal with the zone's text, so "3" matches
    // number 3 but "03" does not.
    const auto source = std::find_if(sources.cbegin(), sources.cend(), [&](const auto &s) {
        return QString::number(s.number) == number;
    });
    if (source == sources.cend())
        return entries;
    // Each preset keeps its own index as its position, so a skipped blank preset leaves a gap in
    // the positions.
    for (int i = 0; i < source->presets.size(); ++i) {
        if (!source->presets[i].trimmed().isEmpty())
            entries.append({source->presets[i], i});
    }
    return entries;
}

int indexOfPosition(const QList<Entry> &entries, int position) {
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].position == position)
            return i;
    }
    return -1;
}

QList<BarItem> barItems(const QList<Entry> &entries, int selectedIndex) {
    QList<BarItem> items;
    items.reserve(entries.size());
    for (const Entry &entry : entries) {
        // Each entry searches from the start for the first entry of the same text. For entries
        // "A", "B", "A", the third item gets entryIndex 0 and the first A's position.
        const auto first = std::find_if(entries.cbegin(), entries.cend(),
                                        [&](const Entry &e) { return e.text == entry.text; });
        const int firstIndex = int(first - entries.cbegin());
        // The selection test uses the first index. In that example, selectedIndex 2 (the second A)
        // selects no item, while 0 selects both A items.
        items.append({entry.text, firstIndex == selectedIndex, firstIndex, first->position});
    }
    return items;
}

double initialScrollOffset(int selectedIndex) {
    if (selectedIndex < 0)
        return 0;
    // Example: selectedIndex 3 gives 3 * 94 - 150 = 132; indices 0 and 1 give negative offsets,
    // which are clamped to 0.
    return std::max(0.0, selectedIndex * itemExtent - 150);
}

AudioView audioView(const Report *report) {
    AudioView view;
    if (!report || report->kind() != ReportKind::Audio)
        return view;
    const auto &audioReport = static_cast<const AudioReport &>(*report);
    const Audio &audio = audioReport.audio();
    view.active = audioReport.active();
    // A report that is not active gives playingSource -1, whatever source it names.
    view.playingSource = view.active ? audioReport.getPlayingSource() : -1;
    view.sourceName = audio.title;
    view.trackLineOne = audio.trackLineOne.trimmed();
    view.trackLineTwo = audio.trackLineTwo.trimmed();
    view.volume = audio.volume;
    return view;
}

std::optional<int> volumeToSend(const VexoFunction &function, double value) {
    if (!function.audioZoneConfig || !function.audioZoneConfig->volumeSet)
        return std::nullopt;
    // Rounds halves away from zero, so a slider let go at 49.5 sends 50.
    return int(std::round(value));
}

} // namespace audiosheet
