#pragma once

// What the cloud sign-in screen shows of its own: the credentials box, the
// terms box and the Sign in spinner, and what a press of Sign in does. It
// follows the states of the cloud setup that come after it was made.

#include <QMetaObject>
#include <QObject>
#include <QString>

class Navigator;
class SetupCloudBloc;

class SetupCloudSignInModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool showInvalidCredentials READ showInvalidCredentials NOTIFY changed)
    Q_PROPERTY(bool showInvalidTos READ showInvalidTos NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)

public:
    // `setupCloudBloc` outlives this object.
    explicit SetupCloudSignInModel(SetupCloudBloc &setupCloudBloc, QObject *parent = nullptr);
    ~SetupCloudSignInModel() override;

    bool showInvalidCredentials() const noexcept { return m_showInvalidCredentials; }
    bool showInvalidTos() const noexcept { return m_showInvalidTos; }
    bool loading() const noexcept { return m_loading; }

    // Any change of the form: both boxes go, and the setup hears of it.
    void formValueChanged();

    // Sign in. `fieldsValid`: the e-mail and password fields pass their
    // validators (the screen has marked them touched, so their errors show).
    // Without the terms accepted the terms box shows and nothing is sent.
    // True when the sign-in was sent.
    bool signInPressed(const QString &email, const QString &password, bool fieldsValid,
                       bool termsAccepted, Navigator *navigator);

    // Stops following the setup.
    void close();

Q_SIGNALS:
    void changed();

private:
    void follow();

    SetupCloudBloc &m_setupCloudBloc;
    QMetaObject::Connection m_subscription;
    bool m_showInvalidCredentials = false;
    bool m_showInvalidTos = false;
    bool m_loading = false;
};
