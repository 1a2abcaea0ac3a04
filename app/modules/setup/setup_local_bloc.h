#pragma once

// Adding an installation on the LAN (or the demo unit): fetch the list of
// configurations from the given address, ask the user to choose when there
// is more than one, download and parse the chosen file, and give AppBloc the
// resulting location. The demo location becomes active immediately and is
// kept in memory only.
//
// A press that arrives while a run is in progress is ignored, so that a
// double click cannot make two locations.

#include "modules/setup/setup_local_event.h"
#include "modules/setup/setup_local_state.h"
#include "protocol/src/api/local_api.h"
#include "translations/src/translation_key.h"
#include "utils/bloc.h"
#include "utils/printable_error.h"

#include <QDateTime>
#include <QString>

#include <functional>

class AppBloc;
class ToastService;

class SetupLocalConfigurationsFetchException : public PrintableError {
public:
    // `error` is the underlying failure's printed form.
    SetupLocalConfigurationsFetchException(const QString &error, const QString &ipAddress)
        : PrintableError(QLatin1String("SetupLocalConfigurationsFetchException{error: ") + error +
                         QLatin1String(", ipAddress: ") + ipAddress + u'}')
        , m_error(error)
        , m_ipAddress(ipAddress) {}

    const QString &error() const noexcept { return m_error; }
    const QString &ipAddress() const noexcept { return m_ipAddress; }

private:
    QString m_error;
    QString m_ipAddress;
};

class SetupLocalConfigurationsEmptyException : public PrintableError {
public:
    SetupLocalConfigurationsEmptyException()
        : PrintableError(QStringLiteral("SetupLocalConfigurationsEmptyException")) {}
};

class SetupLocalConfigurationFetchException : public PrintableError {
public:
    SetupLocalConfigurationFetchException()
        : PrintableError(QStringLiteral("SetupLocalConfigurationFetchException")) {}
};

struct SetupLocalBlocOptions {
    // The host of the demonstration central unit.
    QString demoHost;
    LocalApi localApi{};
    // The time stamped on a new location (local time).
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

class SetupLocalBloc : public Bloc<SetupLocalState, SetupLocalEvent> {
    Q_OBJECT

public:
    // Both outlive the bloc.
    SetupLocalBloc(AppBloc &appBloc, ToastService &toastService, SetupLocalBlocOptions options,
                   QObject *parent = nullptr);
    ~SetupLocalBloc() override;

    // A sign-in or a configuration download is under way; presses are ignored meanwhile.
    bool isRunning() const noexcept { return m_running; }

protected:
    QCoro::Task<> onEvent(SetupLocalEvent event) override;

private:
    class Run;

    QCoro::Task<> handle(SetupLocalDemoRequested event);
    QCoro::Task<> handle(SetupLocalFormSubmitted event);
    QCoro::Task<> handle(SetupLocalConfigurationSelected event);

    QCoro::Task<> processSignIn(QString address, Navigator *navigator, bool isDemo);
    QCoro::Task<> processChosenConfiguration(qint64 idInTarnel, QString address,
                                             Navigator *navigator, QString name, bool isDemo);
    void raiseError(TranslationKey key);

    AppBloc &m_appBloc;
    ToastService &m_toastService;
    SetupLocalBlocOptions m_options;
    bool m_running = false;
};
