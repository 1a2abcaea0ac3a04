/*
 * Turns each QML call into one event added to the wrapped AppBloc, and re-emits the bloc's
 * stateChanged so QML re-reads the state property.
 */
#include "app_bloc_adaptor.h"

#include "app_navigator.h"

AppBlocAdaptor::AppBlocAdaptor(AppBloc &bloc, std::function<AppNavigator *()> navigator,
                               QObject *parent)
    : QObject(parent)
    , m_bloc(bloc)
    , m_navigator(std::move(navigator)) {
    connect(&bloc, &BlocBase::stateChanged, this, &AppBlocAdaptor::stateChanged);
}

void AppBlocAdaptor::locationSelected(qint64 locationId) {
    m_bloc.add(AppLocationSelected{locationId});
}

void AppBlocAdaptor::connectionRequested() {
    m_bloc.add(AppConnectionRequested{});
}

void AppBlocAdaptor::functionFavoriteTapped(int functionId) {
    m_bloc.add(AppFunctionFavoriteTapped{functionId});
}

void AppBlocAdaptor::favoritesOrderChanged(const QList<int> &functionIds) {
    m_bloc.add(AppFavoritesOrderChanged{functionIds});
}

void AppBlocAdaptor::logoutRequested() {
    // The navigator callback is asked at tap time; an empty callback or a null navigator drops the
    // logout.
    if (AppNavigator *navigator = m_navigator ? m_navigator() : nullptr)
        m_bloc.add(AppLogoutRequested{navigator});
}

void AppBlocAdaptor::navigatedToDashboard() {
    m_bloc.add(AppNavigatedToDashboard{});
}

void AppBlocAdaptor::roomScreenChanged(const QString &room) {
    m_bloc.add(AppRoomScreenChanged{room});
}

void AppBlocAdaptor::categoriesScreenChanged(FunctionCategory category) {
    m_bloc.add(AppCategoriesScreenChanged{category});
}

void AppBlocAdaptor::roomsSortingChanged(bool alphabetical) {
    m_bloc.add(RoomsSortingChanged{alphabetical});
}

void AppBlocAdaptor::cardIconChanged(int functionId, const QString &iconSelection) {
    // The two arguments are packed into a CardIcon before the event is added.
    m_bloc.add(CardIconChanged{CardIcon{functionId, iconSelection}});
}

void AppBlocAdaptor::locationRefreshRequested(bool showUpdate) {
    // Reads the bloc's current state; the refresh carries the active location, and without one no
    // event is added.
    if (const std::optional<Location> &active = m_bloc.state().activeLocation)
        m_bloc.add(LocationRefreshRequested{*active, showUpdate});
}

void AppBlocAdaptor::filterChanged(const QString &roomSectionId) {
    m_bloc.add(AppFilterChanged{roomSectionId});
}
