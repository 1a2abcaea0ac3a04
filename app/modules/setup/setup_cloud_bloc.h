#pragma once

// Adding an installation through the cloud: sign-in with e-mail and
// password, the list of the account's installations (those already stored
// here are re-linked), the choice of an installation and configuration,
// then registering this machine as a device of the account and storing a
// cloud location whose installation channel ties device and installation.
//
// The user's password is used only for the calls of the running setup: what
// is kept is a device account with a generated password. The authorization
// value that carries the password is dropped when a setup ends on
// "/setupComplete" or "/main", and never printed.
//
// A press that arrives while a run is in progress is ignored, so that a
// double click cannot make two sign-ins, devices or locations.

#include "models/cloud_account.h"
#include "modules/setup/device_password.h"
#include "modules/setup/setup_cloud_event.h"
#include "modules/setup/setup_cloud_state.h"
#include "protocol/src/api/cloud_api.h"
#include "translations/src/translation_key.h"
#include "utils/bloc.h"
#include "utils/device_service.h"
#include "utils/printable_error.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class AppBloc;
class CloudAccountRepository;
class LinkLauncher;
class ToastService;

class SetupCloudNetworkException : public PrintableError {
public:
    SetupCloudNetworkException()
        : PrintableError(QStringLiteral("SetupCloudNetworkException")) {}
};

class SetupCloudInstallationsEmpty : public PrintableError {
public:
    SetupCloudInstallationsEmpty()
        : PrintableError(QStringLiteral("SetupCloudInstallationsEmpty")) {}
};

class SetupCloudConfigurationsEmpty : public PrintableError {
public:
    SetupCloudConfigurationsEmpty()
        : PrintableError(QStringLiteral("SetupCloudConfigurationsEmpty")) {}
};

class SetupCloudLaunchBrowserLinkException : public PrintableError {
public:
    explicit SetupCloudLaunchBrowserLinkException(const QUrl &url)
        : PrintableError(QLatin1String("SetupCloudLaunchBrowserLinkException{url: ") +
                         url.toString() + u'}')
        , m_url(url) {}

    const QUrl &url() const noexcept { return m_url; }

private:
    QUrl m_url;
};

// The links of the sign-in screen.
enum class SetupCloudLink { createAccount, forgotPassword, termsAndConditions };

struct SetupCloudBlocOptions {
    CloudApi cloudApi{};
    // The computer's name, given to the device the setup registers.
    DeviceService deviceService{};
    // Opens the links; outlives the bloc. Without one no link opens.
    LinkLauncher *linkLauncher = nullptr;
    // The hosts of the cloud portal (registration, password reset) and of
    // the public web site (terms and conditions).
    QString portalHost;
    QString websiteHost;
    // Draws the device password.
    SecureRandom random = systemSecureRandom();
    // The time stamped on a new location (local time).
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

class SetupCloudBloc : public Bloc<SetupCloudState, SetupCloudEvent> {
    Q_OBJECT

public:
    // Everything handed in outlives the bloc.
    SetupCloudBloc(AppBloc &appBloc, CloudAccountRepository &cloudAccountRepository,
                   ToastService &toastService, SetupCloudBlocOptions options,
                   QObject *parent = nullptr);
    ~SetupCloudBloc() override;

    AppBloc &appBloc() const noexcept { return m_appBloc; }

    // A sign-in, an installation or a configuration step is under way;
    // presses are ignored meanwhile.
    bool isRunning() const noexcept { return m_running; }

    // The address a link opens.
    QUrl linkUrl(SetupCloudLink link) const;
    // Opens the link in the browser. When it cannot be opened: the error
    // toast, then SetupCloudLaunchBrowserLinkException.
    QCoro::Task<> launchLink(SetupCloudLink link);
    // The same for a tap, which nobody waits for; the failure ends in the
    // guarded zone after its toast.
    void openLink(SetupCloudLink link);

protected:
    QCoro::Task<> onEvent(SetupCloudEvent event) override;

private:
    class Run;

    QCoro::Task<> handle(SetupCloudFormSubmitted event);
    QCoro::Task<> handle(SetupCloudFormValueChanged event);
    QCoro::Task<> handle(SetupCloudInstallationSelected event);
    QCoro::Task<> handle(SetupCloudConfigurationSelected event);
    QCoro::Task<> handle(SetupCloudFetchInstallations event);

    // Links the stored cloud locations again; true when at least one was
    // kept and the setup has moved on to "/main".
    QCoro::Task<bool> relinkStoredLocations(Navigator *navigator);
    QCoro::Task<> processChosenInstallation(qint64 installationID, QString name,
                                            Navigator *navigator);
    QCoro::Task<> processChosenConfiguration(qint64 configurationID, qint64 idInTarnel,
                                             qint64 installationID, QString installationName,
                                             Navigator *navigator);
    // This computer's device account for the signed-in user: the stored one
    // of the active account's e-mail, or one made now with a new device.
    QCoro::Task<CloudAccount> verifyDeviceLinkedToAccount();
    // The id of the channel linking the device to the installation, opened
    // now when there is none; nothing when the cloud answers 401.
    QCoro::Task<std::optional<qint64>>
    verifyInstallationChannel(QString authorization, int deviceId, qint64 installationId);

    // The state's authorization, else the active account's device credentials.
    QString authorization() const;
    void emitLoading(std::optional<bool> signIn, std::optional<bool> installationPicker = {},
                     std::optional<bool> configurationsPicker = {});
    void emitAllLoadingFalse();
    // The setup is over: the user's password goes.
    void dropCredentials();
    void raiseError(TranslationKey key);
    [[noreturn]] void displayConnectionErrorToastAndThrow();

    AppBloc &m_appBloc;
    CloudAccountRepository &m_cloudAccountRepository;
    ToastService &m_toastService;
    SetupCloudBlocOptions m_options;
    bool m_running = false;
};
