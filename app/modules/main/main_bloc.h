#pragma once

// Behind the main shell: which tab is selected, the filter list, and the
// reset signals the search, rooms, categories and cameras tabs listen to.
// Opening the shell also starts its housekeeping: connection failures shown
// as toasts (or ending in a logout), release notes after an update and each
// status message of the maker shown a single time, and a warning when the
// configuration was exported by an outdated configuration tool.

#include "data/changelog.h"
#include "models/status_message.h"
#include "modules/main/main_event.h"
#include "modules/main/main_state.h"
#include "utils/bloc.h"
#include "utils/buffered_channel.h"

#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QString>

#include <functional>

class AppBloc;
class BuildNoRepository;
class ConnectionBloc;
class Navigator;
class StatusMessagesRepository;
class ToastService;

struct MainBlocOptions {
    // The application's version text, compared with the status messages'.
    QString appVersion = defaultAppVersion();
    // The release notes by build number; the newest build is the current one.
    QMap<int, VersionInfo> changelog = versioning();

    static QString defaultAppVersion();
};

class MainBloc : public Bloc<MainState, MainEvent> {
    Q_OBJECT

public:
    // Everything handed in outlives the bloc; `navigator` answers null while
    // the application has none. Adds MainInit.
    MainBloc(AppBloc &appBloc, BuildNoRepository &buildNo, ConnectionBloc &connectionBloc,
             std::function<Navigator *()> navigator, StatusMessagesRepository &statusMessages,
             ToastService &toasts, MainBlocOptions options = {}, QObject *parent = nullptr);
    ~MainBloc() override;

    // Stops following the connection; events after this are dropped.
    void close();

    bool isExpanded() const noexcept { return state().isExpanded; }
    // A room section other than "0" is chosen.
    bool hasFilterEnabled() const;
    // The active tab is one whose list the room-section filter narrows.
    bool showfilterFAB() const;

    // A true value each time the tab is to return to its start.
    BufferedChannel<bool> &resetSearch() noexcept { return m_resetSearch; }
    BufferedChannel<bool> &resetRoom() noexcept { return m_resetRoom; }
    BufferedChannel<bool> &resetCategories() noexcept { return m_resetCategories; }
    BufferedChannel<bool> &resetCameras() noexcept { return m_resetCameras; }
    // What the shell shows in dialogs; kept until the shell listens.
    BufferedChannel<QList<VersionInfo>> &displayChangelog() noexcept { return m_displayChangelog; }
    BufferedChannel<StatusMessage> &displayStatusMessage() noexcept {
        return m_displayStatusMessage;
    }

protected:
    QCoro::Task<> onEvent(MainEvent event) override;

private:
    QCoro::Task<> handle(MainInit event);
    QCoro::Task<> handle(MainNavigationTabChanged event);
    QCoro::Task<> handle(MainResetTabsRequested event);
    QCoro::Task<> handle(MainExpandFab event);
    QCoro::Task<> handle(MainRemoveAllToasts event);

    void checkChangelog();
    QCoro::Task<> checkStatusMessages();
    void checkTarnelVersion();
    void mapConnectionError();
    void retry();

    AppBloc &m_appBloc;
    BuildNoRepository &m_buildNo;
    ConnectionBloc &m_connectionBloc;
    std::function<Navigator *()> m_navigator;
    StatusMessagesRepository &m_statusMessages;
    ToastService &m_toasts;
    MainBlocOptions m_options;
    QMetaObject::Connection m_connectionBlocSub;
    bool m_closed = false;
    BufferedChannel<bool> m_resetSearch;
    BufferedChannel<bool> m_resetRoom;
    BufferedChannel<bool> m_resetCategories;
    BufferedChannel<bool> m_resetCameras;
    BufferedChannel<QList<VersionInfo>> m_displayChangelog;
    BufferedChannel<StatusMessage> m_displayStatusMessage;
};
