/*
 * Turns the card's last report into a TunableWhitePicker and turns ring and slider releases into
 * SetTunableWhite requests. follow() feeds the picker only for a tunable-white report. For any
 * other report it clears hasValue but keeps the existing picker. Every update emits the single
 * changed signal.
 */
#include "tunable_white_sheet_state.h"

#include "protocol/src/connection/outgoing/tunable_white/tunable_white_requests.h"
#include "protocol/src/models/reports/reports.h"

TunableWhiteSheetState::TunableWhiteSheetState(QObject *parent)
    : SheetStateBase(parent) {}

void TunableWhiteSheetState::follow() {
    const Report *shown = report();
    m_hasValue = shown && shown->kind() == ReportKind::TunableWhite;
    if (m_hasValue) {
        // The cast holds because the kind was checked to be TunableWhite just above.
        const TunableWhite &value = static_cast<const TunableWhiteReport *>(shown)->tunableWhite();
        // An existing picker is handed the new value rather than rebuilt. emplace happens only for
        // the first value.
        if (m_picker)
            m_picker->give(value);
        else
            m_picker.emplace(value);
    }
    // Also when the picker kept its value: every redraw puts the brightness
    // slider back on the picker's brightness.
    Q_EMIT changed();
}

tunablewhite::KelvinRange TunableWhiteSheetState::range() const {
    // Before any value arrives, the getters fall back to the default KelvinRange, defaultLowest
    // and brightness 50.
    return m_picker ? m_picker->range() : tunablewhite::KelvinRange{};
}

int TunableWhiteSheetState::temperature() const {
    return m_picker ? m_picker->ringTemperature() : tunablewhite::defaultLowest;
}

int TunableWhiteSheetState::brightness() const {
    return m_picker ? m_picker->current().brightness : 50;
}

QString TunableWhiteSheetState::kelvinText(double kelvin) const {
    return QString::number(tunablewhite::roundedKelvin(kelvin)) + u'K';
}

void TunableWhiteSheetState::temperatureReleased(double kelvin) {
    // A release before any report has arrived sends nothing.
    if (!m_picker)
        return;
    sendValue(m_picker->temperatureChosen(tunablewhite::roundedKelvin(kelvin)));
}

void TunableWhiteSheetState::brightnessReleased(double brightness) {
    if (!m_picker)
        return;
    sendValue(m_picker->brightnessChosen(brightness));
}

void TunableWhiteSheetState::sendValue(const TunableWhite &value) {
    // Notifies before sending, so the controls show the chosen value while the request goes
    // through the bloc.
    Q_EMIT changed();
    send(std::make_shared<const SetTunableWhite>(function(), value.temperature, value.brightness));
}
