/*
 * Drives the main shell: each event passes through onEvent to its own handler, and MainInit starts
 * the housekeeping once. That start subscribes to the connection's state so errors become toasts
 * or a logout, compares the stored build number with the release notes, fetches status messages
 * without waiting for them, and checks the active location's configuration version. Whatever the
 * shell must show is pushed into buffered channels, and tab changes emit a new MainState. After
 * close(), both events and connection updates are ignored.
 */
#include "modules/main/main_bloc.h"

#include "build_settings.h"
#include "modules/app/app_bloc.h"
#include "persistence/records/simple_entities.h"
#include "protocol/src/connection/connection_bloc.h"
#include "protocol/src/models/version_check.h"
#include "repositories/build_no_repository.h"
#include "repositories/status_messages_repository.h"
#include "services/toast_service.h"
#include "utils/log_categories.h"
#include "utils/semantic_version.h"

#include <QPointer>

namespace {

// Labels handed to guarded, one for the bloc's handlers and one for its storage writes.
constexpr const char *mainBlocHandler = "MainBloc handler";
constexpr const char *mainBlocStoreWrite = "MainBloc store write";

// The version a status message is about when it names none.
const QString defaultMessageVersion = QStringLiteral("1.1.1");

ToastMessage mainBlocToast(TranslationKey key, ToastIcon icon, std::function<void()> action = {}) {
    return ToastMessage{key, icon, std::move(action)};
}

// Awaits the task and drops its number, so the box write in checkStatusMessages can be handed to
// guarded::start as a task with no result.
QCoro::Task<> ignoreResult(QCoro::Task<std::uint32_t> task) {
    co_await std::move(task);
}

} // namespace

QString MainBlocOptions::defaultAppVersion() {
    return QString::fromUtf8(BuildSettings::productVersion);
}

MainBloc::MainBloc(AppBloc &appBloc, BuildNoRepository &buildNo, ConnectionBloc &connectionBloc,
                   std::function<Navigator *()> navigator, StatusMessagesRepository &statusMessages,
                   ToastService &toasts, MainBlocOptions options, QObject *parent)
    : Bloc(MainState::initial(), parent)
    , m_appBloc(appBloc)
    , m_buildNo(buildNo)
    , m_connectionBloc(connectionBloc)
    , m_navigator(std::move(navigator))
    , m_statusMessages(statusMessages)
    , m_toasts(toasts)
    , m_options(std::move(options)) {
    setDiagnosticName(mainBlocHandler);
    // Adding MainInit, rather than calling its handler here, sends it through onEvent like any
    // other event.
    add(MainInit{});
}

MainBloc::~MainBloc() {
    close();
}

void MainBloc::close() {
    // A second call does nothing, and the destructor calls it too.
    if (m_closed)
        return;
    m_closed = true;
    disconnect(m_connectionBlocSub);
}

bool MainBloc::hasFilterEnabled() const {
    const std::optional<QString> &filter = m_appBloc.state().roomSectionfilter;
    // An unset filter and the value "0" both count as no filter.
    return filter && *filter != QStringLiteral("0");
}

bool MainBloc::showfilterFAB() const {
    const QString &name = state().activeTab.name;
    return name == maintabs::rooms || name == maintabs::categories || name == maintabs::search;
}

QCoro::Task<> MainBloc::onEvent(MainEvent event) {
    // After close() each event is dropped, and the caller gets a task with nothing to do.
    if (m_closed)
        return []() -> QCoro::Task<> { co_return; }();
    return std::visit([this](auto &&typed) { return handle(std::move(typed)); }, std::move(event));
}

QCoro::Task<> MainBloc::handle(MainInit) {
    // Every state change of the connection bloc calls mapConnectionError, which does its own
    // filtering for errors; with this bloc as context object, Qt drops the connection when the
    // bloc is destroyed.
    m_connectionBlocSub = connect(&m_connectionBloc, &BlocBase::stateChanged, this,
                                  guarded::slot(mainBlocHandler, [this] { mapConnectionError(); }));
    checkChangelog();
    // Started without waiting, so the tarnel check below runs before the messages arrive.
    guarded::start(mainBlocHandler, checkStatusMessages());
    checkTarnelVersion();
    co_return;
}

void MainBloc::checkChangelog() {
    try {
        // The highest changelog key is the current build; with no notes at all it is 0.
        const int current = m_options.changelog.isEmpty() ? 0 : m_options.changelog.lastKey();
        const std::optional<qint64> stored = m_buildNo.get();
        // Notes are collected only when a build number was stored before and is lower, so a first
        // run (nothing stored) shows nothing. Example: keys 10, 12 and 13 with 10 stored walk
        // builds 13, 12 and 11 and collect the notes of 13 and 12, newest first.
        if (stored && *stored < current) {
            QList<VersionInfo> versions;
            for (qint64 build = current; build > *stored; --build) {
                const auto found = m_options.changelog.constFind(int(build));
                if (found != m_options.changelog.cend())
                    versions.append(*found);
            }
            // Builds without notes in between give nothing to show.
            if (!versions.isEmpty())
                m_displayChangelog.add(std::move(versions));
        }
        // The current build is stored on every start, even when nothing was shown.
        guarded::start(mainBlocStoreWrite, m_buildNo.save(current));
    } catch (const std::exception &error) {
        qCWarning(lcUi).noquote() << "failed to check versioning" << error.what();
    }
}

QCoro::Task<> MainBloc::checkStatusMessages() {
    // Both are taken before the fetch suspends: afterwards the QPointer tells whether the bloc
    // still exists, and the box stays held for the writes below.
    const QPointer<MainBloc> self(this);
    const std::shared_ptr<Box> box = m_statusMessages.box();
    const std::optional<SemanticVersion> application = SemanticVersion::parse(m_options.appVersion);
    QList<StatusMessage> messages;
    try {
        messages = co_await m_statusMessages.getMessagesFromS3();
    } catch (const std::exception &error) {
        qCDebug(lcUi).noquote() << "status messages not fetched:" << error.what();
        co_return;
    }
    // Checked before any member is touched, because the bloc may have gone or closed during the
    // fetch.
    if (!self || m_closed)
        co_return;
    if (!application) {
        qCWarning(lcUi).noquote() << "the application version is not a version:"
                                  << m_options.appVersion;
        co_return;
    }
    for (const StatusMessage &message : std::as_const(messages)) {
        if (message.seen)
            continue;
        // A message without a version is compared as if it named defaultMessageVersion.
        const QString text = message.version.value_or(defaultMessageVersion);
        const std::optional<SemanticVersion> version = SemanticVersion::parse(text);
        if (!version) {
            qCDebug(lcUi).noquote()
                << "status message" << message.id << "names no version:" << text;
            // An unreadable version ends the whole pass, so the messages after it are not looked
            // at on this start.
            co_return;
        }
        // Shown when the versions are equal, when lower is set and the application is older, or
        // when higher is set and the application is newer. Example: an application at 2.0.0 shows
        // a message for 1.1.1 with higher set and skips it when only lower is set.
        const bool show = (message.lower && *application < *version) ||
                          (message.higher && *version < *application) || *version == *application;
        if (!show)
            continue;
        // Each shown message is recorded by id in the box, without waiting for the write.
        m_displayStatusMessage.add(message);
        guarded::start(mainBlocStoreWrite,
                       ignoreResult(box->add(StatusMessageEntity::create(message.id))));
    }
}

void MainBloc::checkTarnelVersion() {
    const std::optional<Location> &location = m_appBloc.state().activeLocation;
    // Without an active location, checkVersion is given no version at all.
    if (!checkVersion(location ? location->tarnelversion : std::nullopt))
        m_toasts.add(mainBlocToast(TranslationKey::tarnelVersionTooLow, ToastIcon::warning));
}

void MainBloc::mapConnectionError() {
    if (m_closed)
        return;
    const ConnectionState &connection = m_connectionBloc.state();
    // Only an error status that carries error details goes on to become a toast or a logout.
    if (connection.status != ConnectionStatus::error || !connection.error)
        return;
    // The toast's action may run after the bloc is gone, so it holds a QPointer and then does
    // nothing.
    const auto retryAction = [self = QPointer<MainBloc>(this)] {
        if (self)
            self->retry();
    };
    switch (connection.error->type) {
    case ConnectionErrorType::socketConnectOS:
        m_toasts.add(
            mainBlocToast(TranslationKey::vexoConnectionRetrying, ToastIcon::error, retryAction));
        break;
    case ConnectionErrorType::amqpQueue:
    case ConnectionErrorType::amqpClient:
        m_toasts.add(mainBlocToast(TranslationKey::vexoAmqpError, ToastIcon::error, retryAction));
        break;
    case ConnectionErrorType::accessRefusedError:
        // A refused access logs out when a navigator is at hand; without one it falls back to the
        // plain connection toast.
        if (Navigator *navigator = m_navigator ? m_navigator() : nullptr) {
            m_appBloc.add(AppLogoutRequested{navigator});
            break;
        }
        m_toasts.add(mainBlocToast(TranslationKey::vexoConnect, ToastIcon::error, retryAction));
        break;
    default:
        m_toasts.add(mainBlocToast(TranslationKey::vexoConnect, ToastIcon::error, retryAction));
        break;
    }
}

// Reconnects to the active location and checks its configuration as any
// reconnect does; it does not force a download, which would report an edited
// configuration that nobody edited.
void MainBloc::retry() {
    if (const std::optional<Location> &location = m_appBloc.state().activeLocation)
        m_appBloc.add(LocationRefreshRequested{*location, false});
}

QCoro::Task<> MainBloc::handle(MainNavigationTabChanged event) {
    if (event.tab.name == maintabs::dashboard)
        m_appBloc.add(AppNavigatedToDashboard{});
    // Toasts are cleared on every tab change, including a change to the tab already shown.
    m_toasts.removeAll();
    // Choosing the tab that is already active sends a reset to rooms, categories or cameras;
    // search and dashboard get none.
    if (event.tab == state().activeTab) {
        if (event.tab.name == maintabs::rooms)
            m_resetRoom.add(true);
        else if (event.tab.name == maintabs::categories)
            m_resetCategories.add(true);
        else if (event.tab.name == maintabs::cameras)
            m_resetCameras.add(true);
    }
    // The new state always closes the filter list.
    emitState(MainState{event.tab, false});
    co_return;
}

QCoro::Task<> MainBloc::handle(MainResetTabsRequested event) {
    // The two flags act independently, and with both false nothing happens.
    if (event.resetPublicIp)
        m_connectionBloc.add(ConnectionResetPublicIp{});
    if (event.resetTabs) {
        m_resetSearch.add(true);
        m_resetRoom.add(true);
        m_resetCategories.add(true);
        m_resetCameras.add(true);
    }
    co_return;
}

QCoro::Task<> MainBloc::handle(MainExpandFab event) {
    // Copied from the current state so the active tab stays as it is.
    MainState next = state();
    next.isExpanded = event.expand;
    emitState(next);
    co_return;
}

QCoro::Task<> MainBloc::handle(MainRemoveAllToasts) {
    m_toasts.removeAll();
    co_return;
}
