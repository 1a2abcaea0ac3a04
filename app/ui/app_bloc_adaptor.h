#pragma once

// AppBloc as QML sees it: its state as a gadget and the events a screen
// sends as invokables, each named after its event (locationSelected adds
// AppLocationSelected). The events that carry whole locations or accounts
// come from C++ state holders, which reach the bloc itself through bloc().

#include "modules/app/app_bloc.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class AppNavigator;

class AppBlocAdaptor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AppBloc belongs to the application: use AppContext.appBloc")
    Q_PROPERTY(AppState state READ state NOTIFY stateChanged)

public:
    // `bloc` outlives the adaptor. The logout goes through `navigator`, which
    // is asked for when it is needed.
    AppBlocAdaptor(AppBloc &bloc, std::function<AppNavigator *()> navigator,
                   QObject *parent = nullptr);

    AppBloc &bloc() const noexcept { return m_bloc; }
    const AppState &state() const noexcept { return m_bloc.state(); }

    Q_INVOKABLE void locationSelected(qint64 locationId);
    Q_INVOKABLE void connectionRequested();
    Q_INVOKABLE void functionFavoriteTapped(int functionId);
    Q_INVOKABLE void favoritesOrderChanged(const QList<int> &functionIds);
    // Does nothing without the application's navigator.
    Q_INVOKABLE void logoutRequested();
    Q_INVOKABLE void navigatedToDashboard();
    Q_INVOKABLE void roomScreenChanged(const QString &room);
    Q_INVOKABLE void categoriesScreenChanged(FunctionCategoryMeta::FunctionCategory category);
    Q_INVOKABLE void roomsSortingChanged(bool alphabetical);
    Q_INVOKABLE void cardIconChanged(int functionId, const QString &iconSelection);
    // For the active location (the only one its senders pass); nothing without one.
    Q_INVOKABLE void locationRefreshRequested(bool showUpdate);
    Q_INVOKABLE void filterChanged(const QString &roomSectionId);

Q_SIGNALS:
    void stateChanged();

private:
    AppBloc &m_bloc;
    std::function<AppNavigator *()> m_navigator;
};
