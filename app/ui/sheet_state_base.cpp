/*
 * Ties a sheet state to one card. setCard keeps a single stateChanged subscription so that
 * follow() runs on each card change. The accessors fall back to a static default FunctionState
 * while no card is set or the QPointer has cleared a destroyed one.
 */
#include "sheet_state_base.h"

SheetStateBase::SheetStateBase(QObject *parent)
    : QObject(parent) {}

void SheetStateBase::setCard(FunctionBlocAdaptor *card) {
    if (card == m_card)
        return;
    // Drops the previous card's subscription, so a replaced card no longer drives follow().
    disconnect(m_cardSub);
    m_card = card;
    if (m_card)
        m_cardSub = connect(m_card, &FunctionBlocAdaptor::stateChanged, this, [this] { follow(); });
    Q_EMIT cardChanged();
    // Also runs when the card becomes null, so the sheet redraws from the default state.
    follow();
}

const FunctionState &SheetStateBase::functionState() const {
    static const FunctionState none{};
    return m_card ? m_card->state() : none;
}

const Report *SheetStateBase::report() const {
    return functionState().report.get();
}

void SheetStateBase::send(VexoRequestPtr request) {
    if (hasCard())
        m_card->bloc()->add(FunctionSendVexoRequest{std::move(request)});
}

void SheetStateBase::tapIcon(QObject *view) {
    if (m_card)
        m_card->sheetIconTapped(view);
}
