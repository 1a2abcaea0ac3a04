/*
 * Ties a QML function card to a FunctionBloc that it creates and owns. createBloc succeeds only
 * after the component is complete, with a nonzero id, a context whose AppBloc, ConnectionBloc,
 * TranslationService and sheets exist, and a function with that id in the active location.
 * setContext and setFunctionId drop the current bloc and then try again. Each bloc state change
 * recomputes m_card before stateChanged is emitted. The nested Presenters pass sheet and PIN
 * requests to the SheetBridge, naming this card.
 */
#include "function_bloc_adaptor.h"

#include "app_context.h"
#include "sheet_bridge.h"

#include "modules/app/app_bloc.h"
#include "utils/log_categories.h"

// The card's own sheet and PIN presenters: they hand the bloc's requests to
// the engine's sheet bridge, naming the card. A right function code unlocks
// the card's function.
class FunctionBlocAdaptor::Presenters : public FunctionSheetPresenter,
                                        public PincodeSheetPresenter {
public:
    // Both are held as QPointers, so a destroyed card or bridge turns the presenter calls into
    // no-ops or nullopt.
    Presenters(FunctionBlocAdaptor &card, SheetBridge &bridge)
        : m_card(&card)
        , m_bridge(&bridge) {}

    void showSheet(const FunctionGestureContext &context,
                   const FunctionSheetRequest &request) override {
        if (m_card && m_bridge)
            m_bridge->requestSheet(m_card, context, request);
    }

    QCoro::Task<std::optional<bool>> showFunctionSheet(QString hash) override {
        if (!m_card || !m_bridge)
            co_return std::nullopt;
        // The card is copied into a local pointer before suspending and checked again afterwards,
        // since the card or its bloc may be gone when the answer comes.
        QPointer<FunctionBlocAdaptor> card = m_card;
        const std::optional<bool> result =
            co_await m_bridge->askFunctionCode(card, std::move(hash));
        // Only an explicit true unlocks the function; false and nullopt are passed back unchanged.
        if (result == true && card && card->bloc())
            card->bloc()->add(FunctionUnlocked{true});
        co_return result;
    }

    QCoro::Task<std::optional<bool>> showInstallationSheet(QString hash, qint64 locationId,
                                                           QString locationName) override {
        // Needs only the bridge; the installation sheet does not name the card.
        if (!m_bridge)
            co_return std::nullopt;
        co_return co_await m_bridge->showInstallationSheet(std::move(hash), locationId,
                                                           std::move(locationName));
    }

private:
    QPointer<FunctionBlocAdaptor> m_card;
    QPointer<SheetBridge> m_bridge;
};

FunctionBlocAdaptor::FunctionBlocAdaptor(QObject *parent)
    : QObject(parent) {}

FunctionBlocAdaptor::~FunctionBlocAdaptor() {
    // A PIN sheet still open for this card ends first, while the bloc that
    // waits for it is still there to see the refusal.
    if (m_context && m_context->sheets())
        m_context->sheets()->cancelRequestsOf(this);
    // Resetting here destroys the bloc while the presenters and the context pointer are still in
    // place.
    m_bloc.reset();
}

void FunctionBlocAdaptor::classBegin() {
    // m_complete starts true so that an adaptor made from C++ can create its bloc; under QML it is
    // false from classBegin until componentComplete.
    m_complete = false;
}

void FunctionBlocAdaptor::componentComplete() {
    m_complete = true;
    // A context given through setContext is kept; otherwise the engine's AppContext is looked up.
    if (!m_context)
        m_context = AppContext::of(this);
    createBloc();
}

void FunctionBlocAdaptor::setContext(AppContext *context) {
    if (context == m_context)
        return;
    // The bloc is dropped first, so this card's requests are cancelled on the old context's
    // sheets.
    dropBloc();
    m_context = context;
    createBloc();
}

void FunctionBlocAdaptor::setFunctionId(int functionId) {
    if (functionId == m_functionId)
        return;
    dropBloc();
    m_functionId = functionId;
    Q_EMIT functionIdChanged();
    createBloc();
}

void FunctionBlocAdaptor::setShowRoom(bool showRoom) {
    if (showRoom == m_showRoom)
        return;
    m_showRoom = showRoom;
    Q_EMIT showRoomChanged();
    // The card inputs depend on showRoom, and card is notified through stateChanged.
    updateCard();
    Q_EMIT stateChanged();
}

const FunctionState &FunctionBlocAdaptor::state() const {
    // A static initial state gives the returned reference a lifetime beyond this call when there
    // is no bloc.
    static const FunctionState none = FunctionState::initial(VexoFunction());
    return m_bloc ? m_bloc->state() : none;
}

void FunctionBlocAdaptor::createBloc() {
    // When any of these is missing, creation waits; each setter and componentComplete calls this
    // again.
    if (!m_complete || m_bloc || m_functionId == 0 || !m_context)
        return;
    AppBloc *app = m_context->appBloc();
    ConnectionBloc *connection = m_context->connectionBloc();
    TranslationService *translations = m_context->translationService();
    if (!app || !connection || !translations || !m_context->sheets()) {
        qCWarning(lcUi) << "A function card has no application around it";
        return;
    }
    const std::optional<Location> &location = app->state().activeLocation;
    // No active location returns quietly, without a warning.
    if (!location)
        return;
    const VexoFunction *function = nullptr;
    for (const VexoFunction &candidate : location->functions) {
        if (candidate.id() == m_functionId) {
            function = &candidate;
            break;
        }
    }
    if (!function) {
        qCWarning(lcUi) << "No function of the active location has the id" << m_functionId;
        return;
    }
    // The location's showError is captured now; a later change reaches the card only with a new
    // bloc.
    m_showError = location->showError;
    // The presenters are made before the bloc, which is given references to them.
    m_presenters = std::make_unique<Presenters>(*this, *m_context->sheets());
    m_bloc = std::make_unique<FunctionBloc>(*app, *connection, *function, *translations,
                                            FunctionBlocViews{*m_presenters, *m_presenters},
                                            m_context->motorEstimates());
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] {
        updateCard();
        Q_EMIT stateChanged();
    });
    updateCard();
    // isReady has just turned from false to true.
    Q_EMIT readyChanged();
    Q_EMIT stateChanged();
}

void FunctionBlocAdaptor::dropBloc() {
    if (!m_bloc)
        return;
    // Open sheets for this card are cancelled before the bloc and presenters go.
    if (m_context && m_context->sheets())
        m_context->sheets()->cancelRequestsOf(this);
    m_bloc.reset();
    // The bloc is reset before the presenters it was given.
    m_presenters.reset();
    // Cleared so the card shows nothing of the previous function.
    m_card = FunctionCardInputs();
    Q_EMIT readyChanged();
    Q_EMIT stateChanged();
}

void FunctionBlocAdaptor::updateCard() {
    if (!m_bloc || !m_context || !m_context->translationService())
        return;
    // The room flag and the captured showError shape what the card shows.
    m_card = functionCardInputs(m_bloc->state(), m_showRoom, m_showError,
                                *m_context->translationService());
}

FunctionGestureContext FunctionBlocAdaptor::gestureContext(QObject *view, bool inSheet) const {
    QString route;
    // Inside a sheet the route stays empty.
    if (!inSheet && m_context && m_context->navigator())
        route = m_context->navigator()->currentRoute();
    return FunctionGestureContext{view, route};
}

void FunctionBlocAdaptor::cardTapped(QObject *view) {
    if (m_bloc)
        m_bloc->add(FunctionCardTapped{gestureContext(view, false), m_card.tapStatusText});
}

void FunctionBlocAdaptor::iconTapped(QObject *view) {
    if (m_bloc)
        m_bloc->add(FunctionIconTapped{gestureContext(view, false)});
}

void FunctionBlocAdaptor::sheetIconTapped(QObject *view) {
    if (m_bloc)
        m_bloc->add(FunctionIconTapped{gestureContext(view, true)});
}
