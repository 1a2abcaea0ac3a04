/*
 * Turns the report in a card's FunctionBloc state into what a relay, dimmer or motor sheet shows,
 * and sends the sheet's commands back through that bloc. setCard() subscribes to the card's
 * stateChanged and calls follow(). follow() recomputes the relay state, the dimmer level and, for
 * a motor report, the motor and its bar of controls. The actions check the card, and for the motor
 * the bar's enabled parts, before sending.
 */
#include "function_sheet_state.h"

#include "app_context.h"

#include "protocol/src/connection/outgoing/dimmer/dimmer_requests.h"
#include "protocol/src/connection/outgoing/motor/motor_requests.h"
#include "protocol/src/connection/outgoing/relay/relay_requests.h"
#include "protocol/src/models/reports/reports.h"
#include "translations/src/translation_service.h"

FunctionSheetState::FunctionSheetState(QObject *parent)
    : QObject(parent) {}

void FunctionSheetState::setCard(FunctionBlocAdaptor *card) {
    if (card == m_card)
        return;
    // Drops only the subscription to the previous card; with none, the connection is invalid and
    // nothing happens.
    disconnect(m_cardSub);
    m_card = card;
    // Cleared so the new card's first level is taken as it is, not weighed against the old card's
    // slider.
    m_dimmer.reset();
    if (m_card)
        m_cardSub =
            connect(m_card, &FunctionBlocAdaptor::stateChanged, this, &FunctionSheetState::follow);
    Q_EMIT cardChanged();
    follow();
}

void FunctionSheetState::follow() {
    const Report *report = m_card ? m_card->state().report.get() : nullptr;
    m_relayOn = functionsheet::relayOn(report);

    const int level = functionsheet::dimmerLevel(report);
    // The first report after a card sets the level outright. Later, DimmerLevel::follow() decides
    // whether the shown level changes, and only then is it signalled.
    if (!m_dimmer) {
        m_dimmer.emplace(level);
        Q_EMIT dimmerLevelChanged();
    } else if (m_dimmer->follow(level)) {
        Q_EMIT dimmerLevelChanged();
    }

    // Cleared on every state change, so a report that is not a motor report hides the motor
    // controls.
    m_motor.reset();
    m_bar = {};
    if (report && report->kind() == ReportKind::Motor) {
        m_motor = static_cast<const MotorReport *>(report)->motor();
        const TranslationService *texts =
            AppContext::of(this) ? AppContext::of(this)->translationService() : nullptr;
        if (texts) {
            // windProtection() already reads the motor just stored. Without a translation service
            // the bar stays default, with every part disabled to the actions below.
            m_bar = functionsheet::motorBar(*m_motor, m_card->state().function.motorConfig,
                                            !windProtection(), *texts,
                                            texts->translate(TranslationKey::functionStart),
                                            texts->translate(TranslationKey::functionStop));
        }
    }
    // One signal for every value read through changed.
    Q_EMIT changed();
}

bool FunctionSheetState::windProtection() const {
    return m_motor && m_motor->windProtection == WindProtection::ON;
}

bool FunctionSheetState::autoProtectionShown() const {
    return m_motor && m_motor->autoProtection != AutoProtection::NOT_CONFIGURED;
}

bool FunctionSheetState::autoProtectionOn() const {
    return m_motor && m_motor->autoProtection == AutoProtection::ON;
}

QString FunctionSheetState::autoProtectionText() const {
    const AppContext *context = AppContext::of(this);
    if (!context || !context->translationService())
        return {};
    return context->translationService()->translate(
        autoProtectionOn() ? TranslationKey::functionOn : TranslationKey::functionOff);
}

void FunctionSheetState::send(VexoRequestPtr request) {
    // Without a card, or with its bloc gone, the request is dropped.
    if (m_card && m_card->bloc())
        m_card->bloc()->add(FunctionSendVexoRequest{std::move(request)});
}

void FunctionSheetState::switchRelay(bool on) {
    if (!m_card)
        return;
    const VexoFunction &function = m_card->state().function;
    if (on)
        send(std::make_shared<const RelayOn>(function));
    else
        send(std::make_shared<const RelayOff>(function));
}

void FunctionSheetState::dimmerReleased(double value) {
    if (!m_card || !m_dimmer)
        return;
    // release() gives the level to send. The level is signalled at once so the slider rereads
    // displayed() without waiting for a report.
    const int level = m_dimmer->release(value);
    Q_EMIT dimmerLevelChanged();
    send(std::make_shared<const DimTo>(m_card->state().function, level));
}

void FunctionSheetState::motorDown() {
    // The bar's enabled parts guard each motor action, so nothing is sent while the bar is
    // default.
    if (m_card && m_bar.leftEnabled)
        send(std::make_shared<const MotorBootDown>(m_card->state().function));
}

void FunctionSheetState::motorUp() {
    if (m_card && m_bar.rightEnabled)
        send(std::make_shared<const MotorBootUp>(m_card->state().function));
}

void FunctionSheetState::motorCentre(QObject *view) {
    if (m_card && m_bar.centreEnabled)
        m_card->sheetIconTapped(view);
}

void FunctionSheetState::toggleAutoProtection() {
    // Sends the opposite of the current automatic protection, only while the motor has it
    // configured.
    if (m_card && autoProtectionShown())
        send(std::make_shared<const EnableAutoProtection>(m_card->state().function,
                                                          !autoProtectionOn()));
}
