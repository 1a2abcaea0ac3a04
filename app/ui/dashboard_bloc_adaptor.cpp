/*
 * Keeps the location picker's list model in step with DashboardBloc, and creates that bloc only
 * once the component is complete, the shell has its bloc and AppContext supplies AppBloc and
 * ConnectionBloc. startWhenReady is called on each of these events and returns early until all of
 * them hold. On each bloc state change the picker's rows are refreshed before stateChanged, so QML
 * sees the new entries. A verification requested before the bloc exists is remembered and run once
 * the bloc starts.
 */
#include "dashboard_bloc_adaptor.h"

#include "app_context.h"
#include "main_bloc_adaptor.h"

#include "modules/app/app_bloc.h"
#include "protocol/src/connection/connection_bloc.h"
#include "utils/guarded.h"

void LocationPickerList::setEntries(const QList<LocationPickerLocation> &entries) {
    const int before = count();
    // Entries are keyed by location id and compared whole with operator==.
    moveRowsTo(
        m_rows, entries, [](const LocationPickerLocation &entry) { return Key(entry.id); },
        [](const LocationPickerLocation &a, const LocationPickerLocation &b) { return a == b; });
    // countChanged fires only when the size differs: renaming one of two locations keeps the count
    // at 2 and emits nothing.
    if (count() != before)
        Q_EMIT countChanged();
}

int LocationPickerList::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LocationPickerList::data(const QModelIndex &index, int role) const {
    // A stale index past the end yields an empty variant.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const LocationPickerLocation &entry = m_rows.at(index.row());
    switch (role) {
    case LocationIdRole:
        return entry.id;
    case NameRole:
        return entry.getName();
    case ActiveRole:
        return entry.isActive;
    default:
        return {};
    }
}

QHash<int, QByteArray> LocationPickerList::roleNames() const {
    return {{LocationIdRole, "locationId"}, {NameRole, "name"}, {ActiveRole, "active"}};
}

DashboardBlocAdaptor::DashboardBlocAdaptor(QObject *parent)
    : QObject(parent)
    , m_locations(std::make_unique<LocationPickerList>()) {}

DashboardBlocAdaptor::~DashboardBlocAdaptor() = default;

void DashboardBlocAdaptor::setShell(MainBlocAdaptor *shell) {
    if (m_shell == shell)
        return;
    // Drops every connection from the old shell, so its started signal no longer reaches this
    // adaptor.
    if (m_shell)
        disconnect(m_shell, nullptr, this, nullptr);
    m_shell = shell;
    if (m_shell)
        connect(m_shell, &MainBlocAdaptor::started, this, &DashboardBlocAdaptor::startWhenReady);
    Q_EMIT shellChanged();
    // Also called directly, because the new shell may already have its bloc.
    startWhenReady();
}

void DashboardBlocAdaptor::componentComplete() {
    m_complete = true;
    startWhenReady();
}

void DashboardBlocAdaptor::startWhenReady() {
    // The m_bloc check makes creation happen once; later started signals return here.
    if (m_bloc || !m_complete || !m_shell || !m_shell->bloc())
        return;
    AppContext *context = AppContext::of(this);
    if (!context || !context->appBloc() || !context->connectionBloc())
        return;
    // Through the guard, the navigator lambda returns nullptr once the AppContext is destroyed.
    QPointer<AppContext> guard(context);
    m_bloc = std::make_unique<DashboardBloc>(
        *context->appBloc(), *context->connectionBloc(), *m_shell->bloc(), *context->sheets(),
        [guard]() -> Navigator * { return guard ? guard->navigator() : nullptr; });
    // The picker's rows are updated first, so handlers of stateChanged read current entries.
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] {
        m_locations->setEntries(m_bloc->state().locations);
        Q_EMIT stateChanged();
    });
    // Runs a verification that was asked for before the bloc existed, and clears the flag so it
    // runs once.
    if (m_verifyWhenStarted) {
        m_verifyWhenStarted = false;
        verifyActiveLocation();
    }
}

bool DashboardBlocAdaptor::hasTopBar() const {
    // Both the connection status and the active location must be known.
    return m_bloc && m_bloc->state().connectionStatus && m_bloc->state().activeLocation;
}

QString DashboardBlocAdaptor::locationName() const {
    if (!m_bloc || !m_bloc->state().activeLocation)
        return {};
    return m_bloc->state().activeLocation->getName();
}

int DashboardBlocAdaptor::statusColour() const {
    // With no bloc or no status yet, the dot takes the idle colour.
    return statusDotColourPosition(m_bloc && m_bloc->state().connectionStatus
                                       ? *m_bloc->state().connectionStatus
                                       : ConnectionStatus::idle);
}

bool DashboardBlocAdaptor::hasSeveralLocations() const {
    // One location gives false, two or more give true.
    return m_bloc && m_bloc->state().locations.size() >= 2;
}

void DashboardBlocAdaptor::locationPicked(qint64 locationId) {
    if (m_bloc)
        guarded::start("DashboardBloc location pick", m_bloc->pickLocation(locationId));
}

void DashboardBlocAdaptor::favoriteDragged(int oldIndex, int newIndex) {
    if (m_bloc)
        m_bloc->add(DashboardFavoriteDragged{oldIndex, newIndex});
}

void DashboardBlocAdaptor::verifyActiveLocation() {
    if (!m_bloc) {
        // Remembered here; startWhenReady runs it once the bloc is made.
        m_verifyWhenStarted = true;
        return;
    }
    guarded::start("DashboardBloc protection check", m_bloc->verifyActiveLocation());
}
