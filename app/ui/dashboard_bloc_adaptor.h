#pragma once

// The dashboard's state holder as its screen sees it: created by the
// screen with the shell's adaptor (`DashboardBlocAdaptor { shell: shell }`),
// it makes the DashboardBloc once the shell has its bloc. It computes what
// the top bar draws (the name, the status dot's palette position, whether
// the picker has more than one entry) and lists the picker's entries.

#include "keyed_list_model.h"

#include "modules/main/dashboard/dashboard_bloc.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "main_bloc_adaptor.h"
class PincodeSheetPresenter;

// The location picker's entries, oldest first, keyed by location id.
class LocationPickerList : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The picker's entries belong to the dashboard")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { LocationIdRole = Qt::UserRole + 1, NameRole, ActiveRole };

    using KeyedListModel::KeyedListModel;

    void setEntries(const QList<LocationPickerLocation> &entries);
    int count() const { return int(m_rows.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<LocationPickerLocation> m_rows;
};

class DashboardBlocAdaptor : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(MainBlocAdaptor *shell READ shell WRITE setShell NOTIFY shellChanged)
    // The top bar is shown once both the status and the active location are known.
    Q_PROPERTY(bool hasTopBar READ hasTopBar NOTIFY stateChanged)
    Q_PROPERTY(QString locationName READ locationName NOTIFY stateChanged)
    // Palette position of the status dot.
    Q_PROPERTY(int statusColour READ statusColour NOTIFY stateChanged)
    Q_PROPERTY(bool hasSeveralLocations READ hasSeveralLocations NOTIFY stateChanged)
    Q_PROPERTY(LocationPickerList *locations READ locations CONSTANT)

public:
    explicit DashboardBlocAdaptor(QObject *parent = nullptr);
    ~DashboardBlocAdaptor() override;

    MainBlocAdaptor *shell() const { return m_shell; }
    void setShell(MainBlocAdaptor *shell);
    DashboardBloc *bloc() const { return m_bloc.get(); }

    bool hasTopBar() const;
    QString locationName() const;
    int statusColour() const;
    bool hasSeveralLocations() const;
    LocationPickerList *locations() const { return m_locations.get(); }

    Q_INVOKABLE void locationPicked(qint64 locationId);
    Q_INVOKABLE void favoriteDragged(int oldIndex, int newIndex);
    // After the screen's first frame: the code of a protected active location.
    Q_INVOKABLE void verifyActiveLocation();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void shellChanged();
    void stateChanged();

private:
    void startWhenReady();

    QPointer<MainBlocAdaptor> m_shell;
    std::unique_ptr<DashboardBloc> m_bloc;
    std::unique_ptr<LocationPickerList> m_locations;
    bool m_complete = false;
    bool m_verifyWhenStarted = false;
};
