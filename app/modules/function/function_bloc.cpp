/*
 * Holds the state of one function card. The constructor queues FunctionInit, which picks the
 * card's action, maps the connection's current report and subscribes to connection, locale and
 * card-icon changes. Each report the card receives becomes a FunctionReportUpdated that sets the
 * loading flag, the texts and the icon paths. Gestures go through passGate, the PIN check, before
 * the action runs; requests the action makes come back as FunctionSendVexoRequest and go on to the
 * ConnectionBloc. close disconnects the subscriptions, stops the relock timer and releases the
 * motor estimates; after it, onEvent drops every event.
 */
#include "modules/function/function_bloc.h"

#include "modules/app/app_bloc.h"
#include "modules/function/function_motor_estimates.h"
#include "protocol/src/connection/connection_bloc.h"
#include "protocol/src/models/reports/reports.h"
#include "repositories/card_icon_repository.h"
#include "services/card_icons_service.h"
#include "services/pin_code_rules.h"
#include "translations/src/translation_service.h"

#include <QPointer>

namespace {

// Serves both as the bloc's diagnostic name and as the label of its guarded slots.
constexpr const char *functionBlocHandler = "FunctionBloc handler";

// Returns null for a missing report or one of another kind; the static cast happens only after the
// kind check.
std::shared_ptr<const MotorReport> asMotorReport(const std::shared_ptr<const Report> &report) {
    if (!report || report->kind() != ReportKind::Motor)
        return nullptr;
    return std::static_pointer_cast<const MotorReport>(report);
}

} // namespace

FunctionBloc::FunctionBloc(AppBloc &appBloc, ConnectionBloc &connectionBloc, VexoFunction function,
                           TranslationService &translationService, FunctionBlocViews views,
                           FunctionMotorEstimates &estimates, FunctionBlocOptions options,
                           QObject *parent)
    : Bloc(FunctionState::initial(function), parent)
    , m_appBloc(appBloc)
    , m_connectionBloc(connectionBloc)
    , m_function(std::move(function))
    , m_reportId(m_function.reportId())
    , m_translationService(translationService)
    , m_views(views)
    , m_estimates(estimates)
    , m_options(options) {
    // The single-shot relock timer adds FunctionUnlocked{false} when it fires, ending the unlock
    // that handle(FunctionUnlocked) started.
    setDiagnosticName(functionBlocHandler);
    m_relock.setSingleShot(true);
    connect(&m_relock, &QTimer::timeout, this, [this] {
        guarded::run("FunctionBloc relock", [this] { add(FunctionUnlocked{false}); });
    });
    // Initialisation is queued as an event, so it runs through the same handling as every later
    // event.
    add(FunctionInit{});
}

FunctionBloc::~FunctionBloc() {
    // Calling close here releases the subscriptions and estimates even when nothing called close
    // before; m_closed makes a second call do nothing.
    close();
}

void FunctionBloc::close() {
    if (m_closed)
        return;
    m_closed = true;
    disconnect(m_connectionBlocSub);
    disconnect(m_cardIconSub);
    disconnect(m_localeSub);
    m_relock.stop();
    // Releases whatever startMotorUpdateThread registered with this bloc as owner.
    m_estimates.release(this);
}

QCoro::Task<> FunctionBloc::onEvent(FunctionEvent event) {
    // Whatever is still on its way to a closed card is dropped.
    if (m_closed)
        return []() -> QCoro::Task<> { co_return; }();
    // Passes the event to the handle overload for its alternative.
    return std::visit([this](auto &&typed) { return handle(std::move(typed)); }, std::move(event));
}

QCoro::Task<> FunctionBloc::handle(FunctionInit) {
    m_action = getAction(m_function.vexoFunctionType);
    // Maps at once so the card does not wait for the next connection change; with no report yet,
    // the card shows loading.
    mapConnectionState(m_connectionBloc.state());
    m_connectionBlocSub =
        connect(&m_connectionBloc, &BlocBase::stateChanged, this,
                guarded::slot(functionBlocHandler, [this] { connectionStateChanged(); }));
    // A new language makes the card's texts again at once, not with the next report.
    m_localeSub = connect(&m_translationService, &TranslationService::localeChanged, this,
                          guarded::slot(functionBlocHandler,
                                        [this](TranslationLocale) { connectionStateChanged(); }));
    loadCustomCardIcon();
    const int functionId = m_function.id();
    m_cardIconSub =
        connect(&m_appBloc, &AppBloc::cardIcon, this,
                guarded::slot(functionBlocHandler, [this, functionId](const CardIcon &icon) {
                    // AppBloc signals every card's icon change, so only the one whose id matches
                    // this function is taken.
                    if (icon.functionId == functionId)
                        add(FunctionCardIconChanged{icon});
                }));
    co_return;
}

void FunctionBloc::connectionStateChanged() {
    if (m_mappingQueued)
        return;
    // While the unit reports other functions, thousands of times a second,
    // most states bring the report the card shows already: mapping it again
    // would change nothing, unless the card is loading, waits for an event,
    // shows a motor (whose reported position replaces the estimate) or has
    // its texts in another language.
    const std::shared_ptr<const Report> report = m_connectionBloc.state().reports.value(m_reportId);
    // The comparison is by pointer identity, so a new report object with equal content is still
    // mapped; only the very same shared report is skipped.
    if (report && report == state().report && report->kind() != ReportKind::Motor &&
        !state().loading && pendingEvents() == 0 && m_textsLocale == m_translationService.locale())
        return;
    // States come in bursts (one read brings many reports): one mapping, of
    // the state as it stands by then, instead of one per state.
    m_mappingQueued = true;
    // While a mapping is queued, further changes return at the top. The queued call then maps the
    // connection state as it stands when it runs, and clears the flag first so that later changes
    // can queue again.
    QMetaObject::invokeMethod(this,
                              guarded::slot(functionBlocHandler,
                                            [this] {
                                                m_mappingQueued = false;
                                                mapConnectionState(m_connectionBloc.state());
                                            }),
                              Qt::QueuedConnection);
}

void FunctionBloc::mapConnectionState(const ConnectionState &connection) {
    std::shared_ptr<const Report> report = connection.reports.value(m_reportId);
    // Only a reported, non-estimated motor position starts the estimates. Estimated reports come
    // back through the callback as FunctionReportUpdated and do not pass through here.
    if (const auto motor = asMotorReport(report); motor && !motor->estimated())
        startMotorUpdateThread(motor);
    add(FunctionReportUpdated{std::move(report)});
}

void FunctionBloc::loadCustomCardIcon() {
    const CardIconCatalogue &catalogue = m_appBloc.cardIcons();
    const std::optional<QString> selection =
        m_appBloc.cardIconRepository().getCardIconStringByFunctionId(m_function.id());
    std::optional<QString> path;
    // With no stored pick, the path comes from the function's configured picture. A stored pick
    // that the catalogue no longer has leaves the path empty rather than falling back to the
    // picture.
    if (!selection) {
        if (m_function.picture)
            path = CardIconsService::generateIconPathBasedOnActiveAndShortName(
                state().active, *m_function.picture, catalogue);
    } else if (CardIconsService::isIconAvailable(*selection, catalogue)) {
        path = CardIconsService::generateIconPathBasedOnActive(state().active, *selection);
    }
    // The path is passed even when it is empty.
    emitState(state().copyWithMandatoryCustomIconPath(std::move(path)));
}

void FunctionBloc::startMotorUpdateThread(const std::shared_ptr<const MotorReport> &report) {
    if (!report || m_closed)
        return;
    // The estimate callback can run after this bloc is gone, so it holds a QPointer and checks it
    // before adding the event.
    QPointer<FunctionBloc> self(this);
    m_estimates.start(report, this, [self](std::shared_ptr<const MotorReport> estimated) {
        if (self)
            self->add(FunctionReportUpdated{std::move(estimated)});
    });
}

QCoro::Task<> FunctionBloc::handle(FunctionReportUpdated event) {
    const std::shared_ptr<const Report> &report = event.report;
    // A missing report only sets loading; the texts and icons from the last report stay.
    if (!report) {
        emitState(state().copyWith({.loading = true}));
        co_return;
    }
    const auto motor = asMotorReport(report);
    // Records the language the texts are made in; connectionStateChanged compares it with the
    // current locale to decide whether to map again.
    m_textsLocale = m_translationService.locale();
    FunctionState::Changes changes{
        .loading = false,
        .active = report->active(),
        .statusText = report->getDisplayValue(m_translationService),
        .iconText = report->actionValue(),
        .report = report,
        .icon = motor ? functionglyph::forMotor(motor->positionUp()) : state().icon,
    };
    // A custom path is switched between its on and off drawing. For a motor, the raised position
    // counts as on, so a motor whose position is up shows the on drawing.
    if (state().customIconPath) {
        const bool active = motor ? motor->positionUp() : report->active();
        changes.customIconPath =
            CardIconsService::generateIconPathBasedOnActive(active, *state().customIconPath);
    } else if (m_function.picture) {
        changes.customIconPath = CardIconsService::generateIconPathBasedOnActiveAndShortName(
            report->active(), *m_function.picture, m_appBloc.cardIcons());
    }
    emitState(state().copyWith(changes));
}

QCoro::Task<bool> FunctionBloc::passGate() {
    // Without an active location there are no groups, so the lookup below finds nothing.
    const QList<Group> groups = m_appBloc.state().activeLocation
                                    ? m_appBloc.state().activeLocation->groups
                                    : QList<Group>();
    // No such group: an empty hash, which no code matches.
    const QString hash =
        protectionGroup(groups, m_function.passWordProtectedInt).value_or(Group{}).hash;
    // No code is asked when the function is not protected or is still unlocked from an earlier
    // correct code. A passGate result of nullopt counts as failed.
    const bool needed = m_function.passWordProtected() && !state().unlocked;
    const std::optional<bool> passed =
        co_await verifyFunctionProtection(m_views.pincodeSheets, hash, needed);
    co_return passed.value_or(false);
}

QCoro::Task<> FunctionBloc::handle(FunctionCardTapped event) {
    // Read-only functions skip the PIN check and show the read-only sheet with the card's status
    // text.
    if (m_function.readOnly) {
        m_action->tapLocked(m_views.sheets, event.context, event.statusText);
        co_return;
    }
    QPointer<FunctionBloc> self(this);
    const bool passed = co_await passGate();
    // The bloc may be destroyed or closed while the PIN sheet is open, so both are checked after
    // the await and before the action is touched.
    if (!self || m_closed || !passed)
        co_return;
    m_action->tap(m_views.sheets, event.context, m_function, event.statusText);
}

QCoro::Task<> FunctionBloc::handle(FunctionIconTapped event) {
    // The climateControl action opens a sheet instead of sending a request, so only the other
    // actions mark the card as loading.
    if (m_action->name() != QLatin1String("climateControl"))
        emitState(state().copyWith({.loading = true}));
    QPointer<FunctionBloc> self(this);
    const bool passed = co_await passGate();
    if (!self || m_closed || !passed)
        co_return;
    // The report as it is now, not as it was when the code was asked.
    const std::shared_ptr<const Report> report = state().report;
    m_action->action(m_views.sheets, event.context, m_function, report, *this);
}

QCoro::Task<> FunctionBloc::handle(FunctionSendVexoRequest event) {
    emitState(state().copyWith({.loading = true}));
    // The request goes to the function's own address; loading stays set until the next report is
    // mapped.
    m_connectionBloc.add(ConnectionSendVexoRequest{std::move(event.request), m_function.address});
    co_return;
}

QCoro::Task<> FunctionBloc::handle(FunctionUnlocked event) {
    emitState(state().copyWith({.unlocked = event.unlocked}));
    // Restarted by every unlock: the function relocks a full period after
    // the last correct code.
    if (event.unlocked)
        m_relock.start(m_options.unlockDuration);
    co_return;
}

QCoro::Task<> FunctionBloc::handle(FunctionCardIconChanged event) {
    // With no report, the icon is drawn inactive.
    const bool active = state().report && state().report->active();
    emitState(state().copyWith({.customIconPath = CardIconsService::generateIconPathBasedOnActive(
                                    active, event.cardIcon.iconSelection)}));
    co_return;
}
