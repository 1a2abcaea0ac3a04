#pragma once

// The locations list and the location editor as QML sees them.
//
// LocationsBlocAdaptor is the list screen's LocationsBloc, made when the
// screen is complete and living as long as it, and the list's rows (one per
// location id, never reset):
//
//   LocationsBlocAdaptor { id: locations }
//   ListView { model: locations; delegate: ... model.name, model.local, model.active }
//
// The active mark is that of the location active when the screen was made.
// EditLocationAdaptor reads the editor's route arguments (EditLocationArgs,
// handed over by the list's edit()) when it is complete.

#include "keyed_list_model.h"

#include "models/location.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>

#include "app_context.h"
class LocationsBloc;
class LocationsBlocAdaptor;

// The arguments of "/editLocation".
struct EditLocationArgs {
    Location location;
    QPointer<LocationsBlocAdaptor> locations;
    bool active = false;
};
Q_DECLARE_METATYPE(EditLocationArgs)

class LocationsBlocAdaptor : public KeyedListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { LocationIdRole = Qt::UserRole + 1, NameRole, LocalRole, ActiveRole };

    explicit LocationsBlocAdaptor(QObject *parent = nullptr);
    ~LocationsBlocAdaptor() override;

    // Where the bloc's neighbours come from when QML does not make the
    // adaptor (by default the engine's AppContext, once complete).
    void setContext(AppContext *context);

    LocationsBloc *bloc() const noexcept { return m_bloc.get(); }
    AppContext *context() const noexcept { return m_context; }
    qint64 activeId() const noexcept { return m_activeId; }
    int count() const { return int(m_rows.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Opens the editor of the listed location with that id.
    Q_INVOKABLE void edit(qint64 locationId);
    // Signs in to the cloud, or lists the installations of the account in use.
    Q_INVOKABLE void addCloud();
    Q_INVOKABLE void addLocal();
    Q_INVOKABLE void back();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void countChanged();
    // With an account in use, "add cloud" is the installation list of that
    // account, which the cloud set-up's state holder fetches; its screens
    // connect here.
    void fetchInstallationsRequested();

private:
    struct Row {
        qint64 id = 0;
        QString name;
        bool local = true;
    };

    void createBloc();
    void follow();

    QPointer<AppContext> m_context;
    std::unique_ptr<LocationsBloc> m_bloc;
    QList<Row> m_rows;
    QList<Location> m_locations;
    qint64 m_activeId = 0;
};

class EditLocationAdaptor : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString displayName READ displayName NOTIFY locationChanged)
    Q_PROPERTY(bool local READ isLocal NOTIFY locationChanged)
    Q_PROPERTY(bool active READ isActive NOTIFY locationChanged)
    // The palette position of the kind glyph: the primary colour when active.
    Q_PROPERTY(int kindColour READ kindColour NOTIFY locationChanged)
    // The central unit's address, or the cloud location's name.
    Q_PROPERTY(QString address READ address NOTIFY locationChanged)
    // "(" + configuration name + ")".
    Q_PROPERTY(QString configText READ configText NOTIFY locationChanged)
    Q_PROPERTY(bool reloading READ isReloading NOTIFY reloadingChanged)
    // The confirmation's question, ending with the display name.
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY textsChanged)

public:
    static constexpr std::chrono::milliseconds kReloadSpinner{2000};

    explicit EditLocationAdaptor(QObject *parent = nullptr);

    // For a test; QML reads the navigator's arguments when complete.
    void setArguments(const EditLocationArgs &arguments);

    QString displayName() const { return m_args.location.getName(); }
    bool isLocal() const { return !m_args.location.cloudConnectionOptions.has_value(); }
    bool isActive() const noexcept { return m_args.active; }
    int kindColour() const { return m_args.active ? 1 : 17; }
    QString address() const;
    QString configText() const;
    bool isReloading() const { return m_spinner.isActive(); }
    QString deleteMessage() const;

    // Each change and submission of the alias field.
    Q_INVOKABLE void aliasTyped(const QString &alias);
    // Stores the typed alias, when one was typed (an empty one included), and closes.
    Q_INVOKABLE void save();
    // Closes without saving.
    Q_INVOKABLE void back();
    // Refreshes the active location and shows the spinner for two seconds.
    Q_INVOKABLE void reload();
    // After the confirmation: deletes the location and closes the editor.
    Q_INVOKABLE void confirmDelete();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void locationChanged();
    void reloadingChanged();
    void textsChanged();

private:
    AppContext *context() const;
    void followLanguage();

    EditLocationArgs m_args;
    std::optional<QString> m_alias;
    QTimer m_spinner;
    QMetaObject::Connection m_localeSub;
};
