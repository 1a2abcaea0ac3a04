/*
 * Turns a function's report into the audio sheet's view and bars, and each press into a protocol
 * request sent through the base class. follow() rebuilds everything from report() and function()
 * and announces it with one changed(); the press handlers only send, leaving the view as it is
 * until follow() runs again.
 */
#include "audio_sheet_state.h"

#include "protocol/src/connection/outgoing/audio/audio_requests.h"

namespace {

// Copies the rule layer's bar items into the model's item type; the entry's position becomes the
// value a tap sends back.
QList<SheetBarItem> barOf(const QList<audiosheet::Entry> &entries, int selectedIndex) {
    QList<SheetBarItem> items;
    for (const audiosheet::BarItem &entry : audiosheet::barItems(entries, selectedIndex)) {
        SheetBarItem item;
        item.value = entry.position;
        item.text = entry.text;
        item.selected = entry.selected;
        items.append(item);
    }
    return items;
}

} // namespace

AudioSheetState::AudioSheetState(QObject *parent)
    : SheetStateBase(parent) {}

void AudioSheetState::follow() {
    m_view = audiosheet::audioView(report());
    const QList<audiosheet::Entry> sources = audiosheet::sourceEntries(function());
    // The playing source is looked up by position among the entries; the index both marks the
    // selected bar item and sets where the bar first scrolls to.
    const int selected = audiosheet::indexOfPosition(sources, m_view.playingSource);
    m_sourceBar.setItems(barOf(sources, selected));
    // Presets follow the playing source's name, and none is marked selected (-1).
    m_presetBar.setItems(barOf(audiosheet::presetEntries(function(), m_view.sourceName), -1));
    m_sourceBarOffset = audiosheet::initialScrollOffset(selected);
    Q_EMIT changed();
}

void AudioSheetState::previous() {
    send(std::make_shared<const AudioPreviousPreset>(function()));
}

void AudioSheetState::next() {
    send(std::make_shared<const AudioNextPreset>(function()));
}

void AudioSheetState::volumeReleased(double value) {
    const std::optional<int> volume = audiosheet::volumeToSend(function(), value);
    // Emitted even when nothing is sent, so the slider rebinds to the reported volume.
    Q_EMIT changed();
    if (volume)
        send(std::make_shared<const SetVolume>(function(), *volume));
}

void AudioSheetState::togglePower() {
    // The choice rests on the last reported power state, not on what the button showed.
    if (m_view.active)
        send(std::make_shared<const AudioOff>(function()));
    else
        send(std::make_shared<const AudioOn>(function()));
}

void AudioSheetState::decrease() {
    send(std::make_shared<const DecreaseVolume>(function()));
}

void AudioSheetState::mute() {
    send(std::make_shared<const MuteVolume>(function()));
}

void AudioSheetState::increase() {
    send(std::make_shared<const IncreaseVolume>(function()));
}

void AudioSheetState::sourceTapped(int position) {
    send(std::make_shared<const AudioChangeSource>(function(), position));
}

void AudioSheetState::presetTapped(int position) {
    send(std::make_shared<const AudioChangePreset>(function(), position));
}
