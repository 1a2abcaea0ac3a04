#pragma once

// The two application-wide setup state holders as QML sees them: the
// spinners of their screens as properties and the presses that start their
// runs as invokables. Each press goes through the application's navigator,
// which is asked for when it is needed; without one nothing is sent.

#include "modules/setup/setup_cloud_bloc.h"
#include "modules/setup/setup_local_bloc.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class AppNavigator;

class SetupLocalBlocAdaptor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SetupLocalBloc belongs to the application: use AppContext.setupLocalBloc")
    Q_PROPERTY(bool signInLoading READ signInLoading NOTIFY stateChanged)
    Q_PROPERTY(
        bool configurationsPickerLoading READ configurationsPickerLoading NOTIFY stateChanged)

public:
    // `bloc` outlives the adaptor.
    SetupLocalBlocAdaptor(SetupLocalBloc &bloc, std::function<AppNavigator *()> navigator,
                          QObject *parent = nullptr);

    SetupLocalBloc &bloc() const noexcept { return m_bloc; }
    bool signInLoading() const noexcept { return m_bloc.state().signInLoading; }
    bool configurationsPickerLoading() const noexcept {
        return m_bloc.state().configurationsPickerLoading;
    }

    // "Try demo version".
    Q_INVOKABLE void demoRequested();
    // Connect, with the address as typed.
    Q_INVOKABLE void formSubmitted(const QString &ipAddress);
    // Whether Connect may send `typed`: a host the setup can reach, nothing
    // else (no port, path or half-typed address).
    Q_INVOKABLE bool isAddress(const QString &typed) const;

Q_SIGNALS:
    void stateChanged();

private:
    SetupLocalBloc &m_bloc;
    std::function<AppNavigator *()> m_navigator;
};

class SetupCloudBlocAdaptor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SetupCloudBloc belongs to the application: use AppContext.setupCloudBloc")
    Q_PROPERTY(bool signInLoading READ signInLoading NOTIFY stateChanged)
    Q_PROPERTY(bool installationPickerLoading READ installationPickerLoading NOTIFY stateChanged)
    Q_PROPERTY(
        bool configurationsPickerLoading READ configurationsPickerLoading NOTIFY stateChanged)

public:
    // `bloc` outlives the adaptor.
    SetupCloudBlocAdaptor(SetupCloudBloc &bloc, std::function<AppNavigator *()> navigator,
                          QObject *parent = nullptr);

    SetupCloudBloc &bloc() const noexcept { return m_bloc; }
    bool signInLoading() const noexcept { return m_bloc.state().signInLoading; }
    bool installationPickerLoading() const noexcept {
        return m_bloc.state().installationPickerLoading;
    }
    bool configurationsPickerLoading() const noexcept {
        return m_bloc.state().configurationsPickerLoading;
    }

    // Adds a cloud installation with the active account (the locations
    // screen's add button).
    Q_INVOKABLE void fetchInstallations();
    // The sign-in screen's links, opened in the browser.
    Q_INVOKABLE void createAccountTapped();
    Q_INVOKABLE void forgotPasswordTapped();
    Q_INVOKABLE void termsAndConditionsTapped();

Q_SIGNALS:
    void stateChanged();

private:
    SetupCloudBloc &m_bloc;
    std::function<AppNavigator *()> m_navigator;
};
