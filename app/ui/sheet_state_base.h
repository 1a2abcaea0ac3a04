#pragma once

// What the climate, colour, white, audio, ventilation and camera sheets
// share: the card whose bloc they read and send through. A sheet makes its
// state for its card; the state reads the card's FunctionState again on
// every change (follow()) and sends its requests as FunctionSendVexoRequest.

#include "function_bloc_adaptor.h"

#include "protocol/src/connection/outgoing/vexo_request.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class SheetStateBase : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(FunctionBlocAdaptor *card READ card WRITE setCard NOTIFY cardChanged)

public:
    explicit SheetStateBase(QObject *parent = nullptr);

    FunctionBlocAdaptor *card() const { return m_card; }
    void setCard(FunctionBlocAdaptor *card);

Q_SIGNALS:
    void cardChanged();

protected:
    // Reads the card's state again; also called once without a card.
    virtual void follow() = 0;

    // The card's function, last report (null for none) and state.
    const FunctionState &functionState() const;
    const Report *report() const;
    const VexoFunction &function() const { return functionState().function; }
    bool hasCard() const { return m_card && m_card->bloc(); }

    // Through the card's bloc, which marks it loading and sends it.
    void send(VexoRequestPtr request);
    // The header icon's gesture (the quick action, behind the PIN code).
    void tapIcon(QObject *view);

private:
    QPointer<FunctionBlocAdaptor> m_card;
    QMetaObject::Connection m_cardSub;
};
