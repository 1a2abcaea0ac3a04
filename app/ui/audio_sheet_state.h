#pragma once

// What the audio sheet of a zone shows and sends, for QML: the now-playing
// card, the volume slider and buttons, and the source and preset bars.
//
//   AudioSheetState { id: sheetState; card: body.card }
//   AudioSelectionBar { model: sheetState.sourceBar; onTapped: p => sheetState.sourceTapped(p) }

#include "sheet_bar_model.h"
#include "sheet_state_base.h"

#include "modules/function/sheets/audio_sheet_rules.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

class AudioSheetState : public SheetStateBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(QString trackLineOne READ trackLineOne NOTIFY changed)
    Q_PROPERTY(QString trackLineTwo READ trackLineTwo NOTIFY changed)
    Q_PROPERTY(bool sliderShown READ sliderShown NOTIFY changed)
    // The reported volume, given to the slider again on every redraw.
    Q_PROPERTY(int volume READ volume NOTIFY changed)
    Q_PROPERTY(int volumeGlyph READ volumeGlyph NOTIFY changed)
    Q_PROPERTY(bool volumeBarOn READ volumeBarOn NOTIFY changed)
    // Items' `value` is the position a tap sends; `selected` marks the
    // source playing.
    Q_PROPERTY(SheetBarModel *sourceBar READ sourceBar CONSTANT)
    Q_PROPERTY(SheetBarModel *presetBar READ presetBar CONSTANT)
    // Where the source bar scrolls to when it is first shown.
    Q_PROPERTY(double sourceBarOffset READ sourceBarOffset NOTIFY changed)

public:
    explicit AudioSheetState(QObject *parent = nullptr);

    const audiosheet::AudioView &view() const noexcept { return m_view; }
    bool active() const { return m_view.active; }
    const QString &trackLineOne() const { return m_view.trackLineOne; }
    const QString &trackLineTwo() const { return m_view.trackLineTwo; }
    bool sliderShown() const { return m_view.sliderShown(); }
    int volume() const { return m_view.volume.value_or(0); }
    int volumeGlyph() const { return m_view.volumeGlyph(); }
    bool volumeBarOn() const { return m_view.volumeBarOn(); }
    SheetBarModel *sourceBar() { return &m_sourceBar; }
    SheetBarModel *presetBar() { return &m_presetBar; }
    double sourceBarOffset() const { return m_sourceBarOffset; }

    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    // Sent only when the zone takes a volume value; either way the slider
    // goes back to the reported volume until a new report comes.
    Q_INVOKABLE void volumeReleased(double value);
    Q_INVOKABLE void togglePower();
    Q_INVOKABLE void decrease();
    Q_INVOKABLE void mute();
    Q_INVOKABLE void increase();
    Q_INVOKABLE void sourceTapped(int position);
    Q_INVOKABLE void presetTapped(int position);

Q_SIGNALS:
    void changed();

protected:
    void follow() override;

private:
    audiosheet::AudioView m_view;
    SheetBarModel m_sourceBar;
    SheetBarModel m_presetBar;
    double m_sourceBarOffset = 0;
};
