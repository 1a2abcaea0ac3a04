#pragma once

// What the relay, dimmer and motor sheets show and send, for QML. A sheet
// makes one for its card and reads the values; its controls call the
// invokables, which send through the card's FunctionBloc:
//
//   FunctionSheetState { id: sheetState; card: frame.card }
//   ToggleButton { value: sheetState.relayOn; onChanged: on => sheetState.switchRelay(on) }

#include "function_bloc_adaptor.h"

#include "modules/function/function_sheet_rules.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class FunctionSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FunctionBlocAdaptor *card READ card WRITE setCard NOTIFY cardChanged)
    // Relay sheet.
    Q_PROPERTY(bool relayOn READ relayOn NOTIFY changed)
    // Dimmer sheet: the slider's level, which follows only a changed report.
    Q_PROPERTY(int dimmerLevel READ dimmerLevel NOTIFY dimmerLevelChanged)
    // Motor sheet: without a motor report it shows only its header.
    Q_PROPERTY(bool hasMotor READ hasMotor NOTIFY changed)
    Q_PROPERTY(bool windProtection READ windProtection NOTIFY changed)
    Q_PROPERTY(bool autoProtectionShown READ autoProtectionShown NOTIFY changed)
    Q_PROPERTY(bool autoProtectionOn READ autoProtectionOn NOTIFY changed)
    Q_PROPERTY(QString autoProtectionText READ autoProtectionText NOTIFY changed)
    Q_PROPERTY(int downGlyph READ downGlyph NOTIFY changed)
    Q_PROPERTY(int upGlyph READ upGlyph NOTIFY changed)
    Q_PROPERTY(bool downEnabled READ downEnabled NOTIFY changed)
    Q_PROPERTY(bool upEnabled READ upEnabled NOTIFY changed)
    Q_PROPERTY(bool centreEnabled READ centreEnabled NOTIFY changed)
    Q_PROPERTY(QString centreText READ centreText NOTIFY changed)

public:
    explicit FunctionSheetState(QObject *parent = nullptr);

    FunctionBlocAdaptor *card() const { return m_card; }
    void setCard(FunctionBlocAdaptor *card);

    bool relayOn() const { return m_relayOn; }
    int dimmerLevel() const { return m_dimmer ? m_dimmer->displayed() : 0; }
    bool hasMotor() const { return m_motor.has_value(); }
    bool windProtection() const;
    bool autoProtectionShown() const;
    bool autoProtectionOn() const;
    QString autoProtectionText() const;
    int downGlyph() const { return m_bar.leftGlyph; }
    int upGlyph() const { return m_bar.rightGlyph; }
    bool downEnabled() const { return m_bar.leftEnabled; }
    bool upEnabled() const { return m_bar.rightEnabled; }
    bool centreEnabled() const { return m_bar.centreEnabled; }
    const QString &centreText() const { return m_bar.centreText; }

    // RelayOn or RelayOff, whatever the switch shows.
    Q_INVOKABLE void switchRelay(bool on);
    // The dimmer slider let go at `value`: DimTo its rounded level.
    Q_INVOKABLE void dimmerReleased(double value);
    Q_INVOKABLE void motorDown();
    Q_INVOKABLE void motorUp();
    // The centre part: the motor's quick action, as the header icon does it.
    Q_INVOKABLE void motorCentre(QObject *view);
    // Switches the automatic protection the other way.
    Q_INVOKABLE void toggleAutoProtection();

Q_SIGNALS:
    void cardChanged();
    void changed();
    void dimmerLevelChanged();

private:
    void follow();
    void send(VexoRequestPtr request);

    QPointer<FunctionBlocAdaptor> m_card;
    QMetaObject::Connection m_cardSub;
    bool m_relayOn = false;
    std::optional<functionsheet::DimmerLevel> m_dimmer;
    std::optional<Motor> m_motor;
    functionsheet::MotorBarParts m_bar;
};
