/*
 * Backs the locations list screen and the location editor. LocationsBlocAdaptor owns a
 * LocationsBloc built from the AppContext's AppBloc and sheets. On each state change of that bloc
 * it rebuilds its rows from the bloc's locations through moveRowsTo, so rows keep their identity
 * by location id. edit() pushes the editor route with an EditLocationArgs holding a copy of the
 * location, a guarded pointer back to the list adaptor and whether it was the active one.
 * EditLocationAdaptor reads those arguments when complete, sends renames and deletions through the
 * list's bloc and refreshes through the AppBloc, then pops the route.
 */
#include "locations_adaptors.h"

#include "app_context.h"
#include "app_navigator.h"

#include "modules/app/app_bloc.h"
#include "modules/locations/locations_bloc.h"
#include "utils/log_categories.h"

#include <algorithm>

namespace {
const QString editLocationRoute = QStringLiteral("/editLocation");
const QString cloudSignInRoute = QStringLiteral("/setupCloudSignIn");
const QString localSignInRoute = QStringLiteral("/setupLocalSignIn");
} // namespace

LocationsBlocAdaptor::LocationsBlocAdaptor(QObject *parent)
    : KeyedListModel(parent) {}

LocationsBlocAdaptor::~LocationsBlocAdaptor() = default;

// Falls back to the engine's context only when setContext was not called before completion, so an
// explicit context wins.
void LocationsBlocAdaptor::componentComplete() {
    if (!m_context)
        setContext(AppContext::of(this));
}

// Each call rebuilds the bloc, so calling it again with the same context makes a new LocationsBloc
// and re-reads the active id.
void LocationsBlocAdaptor::setContext(AppContext *context) {
    m_context = context;
    createBloc();
}

void LocationsBlocAdaptor::createBloc() {
    // Destroying the old bloc also drops its stateChanged connection; without an AppBloc the
    // adaptor keeps no bloc and its rows stay as they were.
    m_bloc.reset();
    AppBloc *appBloc = m_context ? m_context->appBloc() : nullptr;
    if (!appBloc)
        return;
    // The mark stays with the location that was active when the list opened.
    m_activeId = appBloc->state().activeLocation ? appBloc->state().activeLocation->id : 0;
    m_bloc = std::make_unique<LocationsBloc>(*appBloc, m_context->sheets());
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &LocationsBlocAdaptor::follow);
    // Called once directly so the rows show the bloc's first state without waiting for a change.
    follow();
}

void LocationsBlocAdaptor::follow() {
    // Read before the diff so countChanged fires only on a size change; swapping two of three rows
    // emits none.
    const int before = count();
    // The full Location list is kept so edit() can hand the editor a whole Location rather than
    // the reduced Row.
    m_locations = m_bloc ? m_bloc->state().locations : QList<Location>();
    QList<Row> target;
    for (const Location &location : m_locations)
        target.append({location.id, location.getName(), !location.cloudConnectionOptions});
    // Rows are matched by id; a row whose name and local flag are unchanged gets no dataChanged,
    // and the active role needs no comparison because m_activeId stays fixed until the next
    // createBloc.
    moveRowsTo(
        m_rows, target, [](const Row &row) { return row.id; },
        [](const Row &a, const Row &b) { return a.name == b.name && a.local == b.local; });
    if (count() != before)
        Q_EMIT countChanged();
}

int LocationsBlocAdaptor::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LocationsBlocAdaptor::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case LocationIdRole:
        return row.id;
    case NameRole:
    case Qt::DisplayRole:
        return row.name;
    case LocalRole:
        return row.local;
    case ActiveRole:
        // Compares against the id captured in createBloc, not the AppBloc's current active
        // location.
        return row.id == m_activeId;
    default:
        return {};
    }
}

QHash<int, QByteArray> LocationsBlocAdaptor::roleNames() const {
    return {{LocationIdRole, "locationId"},
            {NameRole, "name"},
            {LocalRole, "local"},
            {ActiveRole, "active"}};
}

void LocationsBlocAdaptor::edit(qint64 locationId) {
    // Searches the latest bloc state, so an id no longer listed, or a missing navigator, opens
    // nothing.
    const auto found =
        std::find_if(m_locations.cbegin(), m_locations.cend(),
                     [locationId](const Location &location) { return location.id == locationId; });
    if (found == m_locations.cend() || !m_context || !m_context->navigator())
        return;
    m_context->navigator()->push(editLocationRoute, QVariant::fromValue(EditLocationArgs{
                                                        *found, this, found->id == m_activeId}));
}

void LocationsBlocAdaptor::addCloud() {
    AppBloc *appBloc = m_context ? m_context->appBloc() : nullptr;
    if (!appBloc || !m_context->navigator())
        return;
    // With a signed-in account only the signal is emitted and navigation is left to its listeners;
    // otherwise the cloud sign-in route is pushed.
    if (appBloc->state().activeAccount)
        Q_EMIT fetchInstallationsRequested();
    else
        m_context->navigator()->push(cloudSignInRoute);
}

void LocationsBlocAdaptor::addLocal() {
    if (m_context && m_context->navigator())
        m_context->navigator()->push(localSignInRoute);
}

void LocationsBlocAdaptor::back() {
    if (m_context && m_context->navigator())
        m_context->navigator()->pop();
}

EditLocationAdaptor::EditLocationAdaptor(QObject *parent)
    : QObject(parent) {
    m_spinner.setSingleShot(true);
    m_spinner.setInterval(kReloadSpinner);
    // The single-shot timeout ends the spinner, and this emission lets isReloading be read again
    // as false.
    connect(&m_spinner, &QTimer::timeout, this, &EditLocationAdaptor::reloadingChanged);
}

void EditLocationAdaptor::componentComplete() {
    // Arguments already given through setArguments with a non-null list pointer are kept;
    // otherwise they come from the navigator's current arguments.
    if (m_args.locations)
        return;
    if (AppContext *own = AppContext::of(this); own && own->navigator()) {
        const QVariant arguments = own->navigator()->arguments();
        if (arguments.canConvert<EditLocationArgs>())
            setArguments(arguments.value<EditLocationArgs>());
        else
            qCWarning(lcUi) << "the location editor was opened without a location";
    }
}

void EditLocationAdaptor::setArguments(const EditLocationArgs &arguments) {
    m_args = arguments;
    // A new location discards any typed alias, so save() stores nothing until aliasTyped runs
    // again; followLanguage comes after m_args because context() depends on the list adaptor in
    // it.
    m_alias.reset();
    followLanguage();
    Q_EMIT locationChanged();
    Q_EMIT textsChanged();
}

void EditLocationAdaptor::followLanguage() {
    // Dropping the previous subscription keeps repeated setArguments calls from stacking
    // localeChanged connections.
    disconnect(m_localeSub);
    AppContext *own = context();
    if (TranslationService *translations = own ? own->translationService() : nullptr) {
        m_localeSub = connect(translations, &TranslationService::localeChanged, this,
                              &EditLocationAdaptor::textsChanged);
    }
}

QString EditLocationAdaptor::deleteMessage() const {
    AppContext *own = context();
    TranslationService *translations = own ? own->translationService() : nullptr;
    const QString question =
        translations ? translations->translate(TranslationKey::deleteLocationConfirmationMessage)
                     : QString();
    // Without a translation service the question is empty, leaving a space followed by the name.
    return question + u' ' + displayName();
}

AppContext *EditLocationAdaptor::context() const {
    // The QPointer becomes null once the list adaptor is destroyed, and then the context is looked
    // up from this object instead.
    if (m_args.locations && m_args.locations->context())
        return m_args.locations->context();
    return AppContext::of(this);
}

QString EditLocationAdaptor::address() const {
    if (const std::optional<LocalConnectionOptions> &local = m_args.location.localConnectionOptions)
        return local->ipAddress;
    return m_args.location.name;
}

QString EditLocationAdaptor::configText() const {
    // An absent configuration name gives "()".
    return u'(' + m_args.location.configName.value_or(QString()) + u')';
}

void EditLocationAdaptor::aliasTyped(const QString &alias) {
    m_alias = alias;
}

void EditLocationAdaptor::save() {
    LocationsBloc *bloc = m_args.locations ? m_args.locations->bloc() : nullptr;
    // Any aliasTyped call sets m_alias, even with an empty string, so only an untouched field
    // skips the update; the editor closes either way.
    if (m_alias && bloc)
        bloc->add(LocationNameUpdated{*m_alias, m_args.location});
    back();
}

void EditLocationAdaptor::back() {
    if (AppContext *own = context(); own && own->navigator())
        own->navigator()->pop();
}

void EditLocationAdaptor::reload() {
    AppContext *own = context();
    AppBloc *appBloc = own ? own->appBloc() : nullptr;
    // Only a location that was active when the editor opened can be refreshed.
    if (!appBloc || !m_args.active)
        return;
    // The application's own copy when it is still the active one: it may be
    // newer than the one the editor was opened with.
    const std::optional<Location> &active = appBloc->state().activeLocation;
    const bool current = active && active->id == m_args.location.id;
    appBloc->add(LocationRefreshRequested{current ? *active : m_args.location, true});
    // Restarting a running timer extends the spinner to two seconds from this call, and
    // reloadingChanged fires only on the false-to-true change: two taps a second apart emit it
    // once and the spinner ends three seconds after the first.
    const bool was = m_spinner.isActive();
    m_spinner.start();
    if (!was)
        Q_EMIT reloadingChanged();
}

void EditLocationAdaptor::confirmDelete() {
    LocationsBloc *bloc = m_args.locations ? m_args.locations->bloc() : nullptr;
    AppContext *own = context();
    // Without the list's bloc nothing is deleted, but the editor still closes.
    if (bloc)
        bloc->add(LocationDeleted{m_args.location, own ? own->navigator() : nullptr});
    back();
}
