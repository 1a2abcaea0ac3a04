#pragma once

// What the setup screens show of their own, each made by its screen and
// living as long as it: the sign-in screen's boxes, the two pickers' lists
// with their highlight, and the setup-complete buttons. Each finds its
// engine's AppContext when QML has built it (tests may hand one in first)
// and reads the route arguments of its screen then, once.
//
// A row's colour is a palette position (`colourPosition`): the selected row
// is drawn in 22, every other in 20.

#include "keyed_list_model.h"

#include "modules/setup/setup_cloud_installation_picker_bloc.h"
#include "modules/setup/setup_cloud_sign_in_model.h"
#include "modules/setup/setup_complete_actions.h"
#include "modules/setup/setup_configuration_picker_bloc.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class AppContext;

namespace setupscreen {
// The palette positions of a picker's rows.
constexpr int kSelectedRowColour = 22;
constexpr int kRowColour = 20;
} // namespace setupscreen

class SetupCloudSignInScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool showInvalidCredentials READ showInvalidCredentials NOTIFY changed)
    Q_PROPERTY(bool showInvalidTos READ showInvalidTos NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)

public:
    explicit SetupCloudSignInScreenModel(QObject *parent = nullptr);
    ~SetupCloudSignInScreenModel() override;

    void setContext(AppContext *context);

    bool showInvalidCredentials() const;
    bool showInvalidTos() const;
    bool loading() const;

    // Any change of the form.
    Q_INVOKABLE void formValueChanged();
    // Sign in (see SetupCloudSignInModel::signInPressed); true when sent.
    Q_INVOKABLE bool signInPressed(const QString &email, const QString &password, bool fieldsValid,
                                   bool termsAccepted);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void changed();

private:
    QPointer<AppContext> m_context;
    std::unique_ptr<SetupCloudSignInModel> m_model;
};

// The installations the picker offers: the rows the search leaves in view,
// keyed by installation id.
class SetupInstallationPickerModel : public KeyedListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Nothing to offer: every installation of the account is stored already.
    Q_PROPERTY(bool empty READ isEmpty NOTIFY offeredChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    // Next's spinner.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, InstallationIdRole, SelectedRole, ColourPositionRole };

    explicit SetupInstallationPickerModel(QObject *parent = nullptr);
    ~SetupInstallationPickerModel() override;

    void setContext(AppContext *context);

    bool isEmpty() const { return !m_bloc || m_bloc->state().installations.isEmpty(); }
    bool hasSelection() const { return m_bloc && m_bloc->state().selected.has_value(); }
    bool loading() const { return m_loading; }
    SetupCloudInstallationPickerBloc *bloc() const { return m_bloc.get(); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void tapped(int row);
    Q_INVOKABLE void searchChanged(const QString &text);
    Q_INVOKABLE void next();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void offeredChanged();
    void selectionChanged();
    void loadingChanged();

private:
    struct Row {
        SetupCloudInstallation installation;
        bool selected = false;
        friend bool operator==(const Row &, const Row &) = default;
    };

    void start(AppContext &context);
    void follow();
    void followLoading();

    QPointer<AppContext> m_context;
    std::unique_ptr<SetupCloudInstallationPickerBloc> m_bloc;
    QList<Row> m_rows;
    bool m_loading = false;
};

// The configurations the picker offers, in the order of the route argument;
// the rows never change but for their selection.
class SetupConfigurationPickerModel : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    // Next's spinner.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, SelectedRole, ColourPositionRole };

    explicit SetupConfigurationPickerModel(QObject *parent = nullptr);
    ~SetupConfigurationPickerModel() override;

    // With the route argument `arguments` (a SetupConfigurationPickerScreenArgs).
    void setContext(AppContext *context, const QVariant &arguments);

    bool hasSelection() const { return m_bloc && m_bloc->state().selectedConfiguration; }
    bool loading() const { return m_bloc && m_bloc->state().loading; }
    SetupConfigurationPickerBloc *bloc() const { return m_bloc.get(); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void tapped(int row);
    Q_INVOKABLE void next();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void selectionChanged();
    void loadingChanged();

private:
    void start(AppContext &context, const QVariant &arguments);
    void follow();

    QPointer<AppContext> m_context;
    std::unique_ptr<SetupConfigurationPickerBloc> m_bloc;
    std::optional<SetupConfigurationPickerConfig> m_selected;
    bool m_loading = false;
};

// The two buttons of the setup-complete screen, for the setup its route
// argument (a SetupCompleteScreenArgs) names.
class SetupCompleteScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

public:
    explicit SetupCompleteScreenModel(QObject *parent = nullptr);
    ~SetupCompleteScreenModel() override;

    void setContext(AppContext *context, const QVariant &arguments);

    Q_INVOKABLE void addAnother();
    Q_INVOKABLE void next();

    void classBegin() override {}
    void componentComplete() override;

private:
    QPointer<AppContext> m_context;
    std::optional<SetupCompleteActions> m_actions;
};
