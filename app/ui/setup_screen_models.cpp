/*
 * Backs the setup screens' QML items. Each model gets its AppContext on componentComplete, unless
 * setContext handed one in first. It then builds its bloc or helper once, and from then on turns
 * QML calls into events or calls on it. The sign-in model wraps SetupCloudSignInModel and relays
 * its changed signal. The installation picker copies the picker bloc's filtered list into keyed
 * rows and diffs them on each state. The configuration picker reads its rows straight from its
 * bloc's state and signals only selection and loading changes. Every call that needs a navigator
 * does nothing while none can be reached.
 */
#include "setup_screen_models.h"

#include "app_context.h"
#include "app_navigator.h"

#include "modules/app/app_bloc.h"
#include "utils/log_categories.h"

namespace {

// Both pickers map a row's selection to its palette position here, so their highlights agree.
int colourPosition(bool selected) {
    return selected ? setupscreen::kSelectedRowColour : setupscreen::kRowColour;
}

// The context of a part that QML has built, unless one was handed in.
AppContext *contextOf(const QObject *part, AppContext *given) {
    // A context stored earlier, for example by a test's setContext, wins over the one looked up
    // from the built QML part.
    return given ? given : AppContext::of(part);
}

} // namespace

// ---- sign-in ----

SetupCloudSignInScreenModel::SetupCloudSignInScreenModel(QObject *parent)
    : QObject(parent) {}

SetupCloudSignInScreenModel::~SetupCloudSignInScreenModel() = default;

// The context is stored even when nothing can be built yet, because signInPressed reads the
// navigator from it. The model is built at most once, on the first context that has a cloud setup
// bloc.
void SetupCloudSignInScreenModel::setContext(AppContext *context) {
    m_context = context;
    if (m_model || !context || !context->setupCloudBloc())
        return;
    m_model = std::make_unique<SetupCloudSignInModel>(*context->setupCloudBloc());
    connect(m_model.get(), &SetupCloudSignInModel::changed, this,
            &SetupCloudSignInScreenModel::changed);
    // Emitted once so bindings read every property again; before the model existed, each of them
    // reported false.
    Q_EMIT changed();
}

void SetupCloudSignInScreenModel::componentComplete() {
    // A second call with the model already built only refreshes m_context.
    setContext(contextOf(this, m_context));
    if (!m_model)
        qCWarning(lcUi) << "Cloud sign-in: there is no cloud setup to sign in with";
}

// Each getter reports false while no model exists, so QML bindings work before a context arrives.
bool SetupCloudSignInScreenModel::showInvalidCredentials() const {
    return m_model && m_model->showInvalidCredentials();
}

bool SetupCloudSignInScreenModel::showInvalidTos() const {
    return m_model && m_model->showInvalidTos();
}

bool SetupCloudSignInScreenModel::loading() const {
    return m_model && m_model->loading();
}

void SetupCloudSignInScreenModel::formValueChanged() {
    if (m_model)
        m_model->formValueChanged();
}

bool SetupCloudSignInScreenModel::signInPressed(const QString &email, const QString &password,
                                                bool fieldsValid, bool termsAccepted) {
    // The navigator is looked up on each press because m_context is a QPointer and may have become
    // null. Without a model or a navigator nothing is sent and false comes back.
    AppNavigator *navigator = m_context ? m_context->navigator() : nullptr;
    if (!m_model || !navigator)
        return false;
    return m_model->signInPressed(email, password, fieldsValid, termsAccepted, navigator);
}

// ---- installation picker ----

SetupInstallationPickerModel::SetupInstallationPickerModel(QObject *parent)
    : KeyedListModel(parent) {}

SetupInstallationPickerModel::~SetupInstallationPickerModel() = default;

void SetupInstallationPickerModel::setContext(AppContext *context) {
    m_context = context;
    // Starts only once, and only when both the cloud setup bloc and the app bloc exist; a later
    // context just replaces m_context.
    if (!m_bloc && context && context->setupCloudBloc() && context->appBloc())
        start(*context);
}

void SetupInstallationPickerModel::componentComplete() {
    setContext(contextOf(this, m_context));
    if (!m_bloc)
        qCWarning(lcUi) << "Installation picker: there is no cloud setup to pick for";
}

void SetupInstallationPickerModel::start(AppContext &context) {
    SetupCloudBloc &cloud = *context.setupCloudBloc();
    // What the account offers is read once, when the picker opens.
    m_bloc = std::make_unique<SetupCloudInstallationPickerBloc>(
        installationsToOffer(cloud.state(), context.appBloc()->locationRepository()), cloud);
    // The picker bloc drives the rows and the selection. The cloud bloc's state drives only the
    // spinner, through followLoading.
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &SetupInstallationPickerModel::follow);
    connect(&cloud, &BlocBase::stateChanged, this, &SetupInstallationPickerModel::followLoading);
    // Seeded by hand because followLoading emits only when the value differs from m_loading, so it
    // would never report the state that already holds.
    m_loading = cloud.state().installationPickerLoading;
    // Fills the rows from the new bloc's first state before the two signals below tell QML that
    // empty and loading may have changed.
    follow();
    Q_EMIT offeredChanged();
    Q_EMIT loadingChanged();
}

void SetupInstallationPickerModel::follow() {
    const SetupCloudInstallationPickerState &state = m_bloc->state();
    // Rebuilds the wanted rows from the filtered list, marking the one equal to the bloc's
    // selection. For example, filtered [A, B, C] with B selected gives A(false), B(true),
    // C(false).
    QList<Row> target;
    target.reserve(state.filtered.size());
    for (const SetupCloudInstallation &installation : state.filtered)
        target.append({installation, state.selected == installation});
    // Rows are keyed by installation id and compared as whole rows. Row equality includes
    // selected, so a row whose selection alone moved still differs from its old value.
    moveRowsTo(
        m_rows, target, [](const Row &row) { return Key(row.installation.installationID); },
        [](const Row &a, const Row &b) { return a == b; });
    // Emitted on every bloc state, whether or not the selection actually moved.
    Q_EMIT selectionChanged();
}

void SetupInstallationPickerModel::followLoading() {
    // Reaches the cloud bloc through m_context again, since the context may be gone; a missing
    // context or bloc counts as not loading.
    const bool loading = m_context && m_context->setupCloudBloc()
                             ? m_context->setupCloudBloc()->state().installationPickerLoading
                             : false;
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

int SetupInstallationPickerModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SetupInstallationPickerModel::data(const QModelIndex &index, int role) const {
    // Indexes of other models, or with a parent, are refused, so the at() below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return row.installation.name;
    case InstallationIdRole:
        return row.installation.installationID;
    case SelectedRole:
        return row.selected;
    case ColourPositionRole:
        return colourPosition(row.selected);
    default:
        return {};
    }
}

QHash<int, QByteArray> SetupInstallationPickerModel::roleNames() const {
    return {{NameRole, "name"},
            {InstallationIdRole, "installationId"},
            {SelectedRole, "selected"},
            {ColourPositionRole, "colourPosition"}};
}

void SetupInstallationPickerModel::tapped(int row) {
    // Out-of-range rows are ignored. The event carries a copy of the row's installation rather
    // than its index.
    if (m_bloc && row >= 0 && row < m_rows.size())
        m_bloc->add(SetupCloudInstallationPickerInstallationTapped{m_rows.at(row).installation});
}

void SetupInstallationPickerModel::searchChanged(const QString &text) {
    if (m_bloc)
        m_bloc->add(SetupCloudInstallationPickerSearchInputChanged{text});
}

void SetupInstallationPickerModel::next() {
    AppNavigator *navigator = m_context ? m_context->navigator() : nullptr;
    // The bloc gets the navigator with the event and moves on itself; without a bloc or navigator
    // the press is dropped.
    if (m_bloc && navigator)
        m_bloc->add(SetupCloudInstallationPickerInstallationSelected{navigator});
}

// ---- configuration picker ----

SetupConfigurationPickerModel::SetupConfigurationPickerModel(QObject *parent)
    : QAbstractListModel(parent) {}

SetupConfigurationPickerModel::~SetupConfigurationPickerModel() = default;

void SetupConfigurationPickerModel::setContext(AppContext *context, const QVariant &arguments) {
    m_context = context;
    // Starts once, when both the cloud and local setup blocs exist; the route arguments are read
    // only at that moment.
    if (!m_bloc && context && context->setupCloudBloc() && context->setupLocalBloc())
        start(*context, arguments);
}

void SetupConfigurationPickerModel::componentComplete() {
    AppContext *context = contextOf(this, m_context);
    const AppNavigator *navigator = context ? context->navigator() : nullptr;
    // With no navigator an empty QVariant is passed, which start warns about and reads as default
    // arguments.
    setContext(context, navigator ? navigator->arguments() : QVariant());
    if (!m_bloc)
        qCWarning(lcUi) << "Configuration picker: there is no setup to pick for";
}

void SetupConfigurationPickerModel::start(AppContext &context, const QVariant &arguments) {
    // value() gives a default-constructed SetupConfigurationPickerScreenArgs when the variant
    // holds something else. The bloc is still built, just with that default's configurations; the
    // warning is the only trace.
    const auto args = arguments.value<SetupConfigurationPickerScreenArgs>();
    if (!arguments.canConvert<SetupConfigurationPickerScreenArgs>())
        qCWarning(lcUi) << "Configuration picker: opened without configurations";
    // A reset is needed because rowCount reads the bloc's configurations and reports 0 before
    // m_bloc exists.
    beginResetModel();
    m_bloc = std::make_unique<SetupConfigurationPickerBloc>(
        args.configurations, *context.setupCloudBloc(), *context.setupLocalBloc());
    endResetModel();
    // Connected after the reset, so follow first runs on the bloc's next state change; m_selected
    // and m_loading stay empty and false until then.
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &SetupConfigurationPickerModel::follow);
}

void SetupConfigurationPickerModel::follow() {
    const SetupConfigurationPickerState &state = m_bloc->state();
    // Only the rows that lost and gained the selection are refreshed, each found by value. A move
    // from row 1 to row 3 emits dataChanged for 1, then 3. A first selection of row 0 emits only
    // for 0, since before is -1.
    if (state.selectedConfiguration != m_selected) {
        const auto rowOf = [&state](const std::optional<SetupConfigurationPickerConfig> &entry) {
            return entry ? int(state.configurations.indexOf(*entry)) : -1;
        };
        const int before = rowOf(m_selected);
        const int after = rowOf(state.selectedConfiguration);
        m_selected = state.selectedConfiguration;
        for (const int row : {before, after}) {
            if (row >= 0)
                Q_EMIT dataChanged(index(row), index(row), {SelectedRole, ColourPositionRole});
        }
        Q_EMIT selectionChanged();
    }
    // m_loading only detects the change; the loading getter reads the bloc directly.
    if (state.loading != m_loading) {
        m_loading = state.loading;
        Q_EMIT loadingChanged();
    }
}

int SetupConfigurationPickerModel::rowCount(const QModelIndex &parent) const {
    // Zero rows until start has built the bloc.
    return parent.isValid() || !m_bloc ? 0 : int(m_bloc->state().configurations.size());
}

QVariant SetupConfigurationPickerModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // m_bloc is non-null here, because checkIndex passes only rows below rowCount, which is 0
    // without a bloc.
    const SetupConfigurationPickerState &state = m_bloc->state();
    const SetupConfigurationPickerConfig &entry = state.configurations.at(index.row());
    const bool selected = state.selectedConfiguration == entry;
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return entry.name;
    case SelectedRole:
        return selected;
    case ColourPositionRole:
        return colourPosition(selected);
    default:
        return {};
    }
}

QHash<int, QByteArray> SetupConfigurationPickerModel::roleNames() const {
    return {{NameRole, "name"}, {SelectedRole, "selected"}, {ColourPositionRole, "colourPosition"}};
}

void SetupConfigurationPickerModel::tapped(int row) {
    // Bounded by rowCount, which is 0 without a bloc, so m_bloc is set whenever a row passes.
    if (m_bloc && row >= 0 && row < rowCount())
        m_bloc->add(SetupConfigurationPickerConfigTapped{m_bloc->state().configurations.at(row)});
}

void SetupConfigurationPickerModel::next() {
    AppNavigator *navigator = m_context ? m_context->navigator() : nullptr;
    if (m_bloc && navigator)
        m_bloc->add(SetupConfigurationPickerConfigSelected{navigator});
}

// ---- setup complete ----

SetupCompleteScreenModel::SetupCompleteScreenModel(QObject *parent)
    : QObject(parent) {}

SetupCompleteScreenModel::~SetupCompleteScreenModel() = default;

void SetupCompleteScreenModel::setContext(AppContext *context, const QVariant &arguments) {
    m_context = context;
    // The context is kept either way. The actions are built once, when a context with an app bloc
    // arrives.
    if (m_actions || !context || !context->appBloc())
        return;
    if (!arguments.canConvert<SetupCompleteScreenArgs>())
        qCWarning(lcUi) << "Setup complete: opened without saying which setup ended";
    // Built even after the warning, with default-constructed args when the variant holds none.
    m_actions.emplace(arguments.value<SetupCompleteScreenArgs>(), *context->appBloc());
}

void SetupCompleteScreenModel::componentComplete() {
    AppContext *context = contextOf(this, m_context);
    const AppNavigator *navigator = context ? context->navigator() : nullptr;
    setContext(context, navigator ? navigator->arguments() : QVariant());
}

void SetupCompleteScreenModel::addAnother() {
    AppNavigator *navigator = m_context ? m_context->navigator() : nullptr;
    // Both buttons do nothing while the actions or the navigator are missing.
    if (m_actions && navigator)
        m_actions->addAnother(*navigator);
}

void SetupCompleteScreenModel::next() {
    AppNavigator *navigator = m_context ? m_context->navigator() : nullptr;
    if (m_actions && navigator)
        m_actions->next(*navigator);
}
