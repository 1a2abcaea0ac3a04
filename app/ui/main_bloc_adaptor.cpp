/*
 * Adapts MainBloc for the main shell page. On completion the adaptor takes the AppBloc,
 * ConnectionBloc and toast service from the engine's AppContext and starts a MainBloc. start()
 * wires the bloc's state changes to stateChanged and filterChanged, its event streams to signals,
 * and the AppBloc's state changes to followApp. followApp rebuilds the RoomSectionFilterList,
 * keyed by section id, from the active location's room sections and the app's section filter. The
 * getters read both blocs on demand and return defaults before start() has run.
 */
#include "main_bloc_adaptor.h"

#include "app_context.h"

#include "modules/app/app_bloc.h"
#include "protocol/src/connection/connection_bloc.h"
#include "utils/log_categories.h"

#include <QVariantMap>

namespace {

// Filter button glyphs: the list is open; a section is chosen; none is.
constexpr char16_t closeGlyph = u'\xE85F';
constexpr char16_t filterOnGlyph = u'\xE865';
constexpr char16_t filterOffGlyph = u'\xE821';

// Turns one UTF-16 code unit into a one-character string.
QString glyph(char16_t code) {
    return QString(QChar(code));
}

} // namespace

void RoomSectionFilterList::setSections(const QList<RoomSection> &sections, const QString &filter) {
    QList<Row> target;
    target.reserve(sections.size());
    for (const RoomSection &section : sections)
        target.append(Row{section.id, section.name, section.id == filter});
    const int before = count();
    moveRowsTo(
        m_rows, target, [](const Row &row) { return Key(qHash(row.id)); },
        [](const Row &a, const Row &b) { return a.name == b.name && a.selected == b.selected; });
    if (count() != before)
        Q_EMIT countChanged();
}

int RoomSectionFilterList::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RoomSectionFilterList::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case SectionIdRole:
        return row.id;
    case NameRole:
        return row.name;
    case SelectedRole:
        return row.selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> RoomSectionFilterList::roleNames() const {
    return {{SectionIdRole, "sectionId"}, {NameRole, "name"}, {SelectedRole, "selected"}};
}

MainBlocAdaptor::MainBlocAdaptor(QObject *parent)
    : QObject(parent)
    , m_sections(std::make_unique<RoomSectionFilterList>()) {}

MainBlocAdaptor::~MainBlocAdaptor() = default;

void MainBlocAdaptor::componentComplete() {
    AppContext *context = AppContext::of(this);
    // Any missing dependency leaves the adaptor unstarted: bloc() stays null and every getter
    // returns its default.
    if (!context || !context->appBloc() || !context->connectionBloc() || !context->toastService()) {
        qCDebug(lcUi) << "the main shell has no application to follow";
        return;
    }
    // The navigator lambda may outlive the context, so it holds a guarded pointer and yields null
    // once the context is gone.
    QPointer<AppContext> guard(context);
    start(*context->appBloc(), *context->connectionBloc(), *context->toastService(),
          [guard]() -> Navigator * { return guard ? guard->navigator() : nullptr; });
}

void MainBlocAdaptor::start(AppBloc &appBloc, ConnectionBloc &connectionBloc, ToastService &toasts,
                            std::function<Navigator *()> navigator, MainBlocOptions options) {
    m_appBloc = &appBloc;
    m_bloc = std::make_unique<MainBloc>(appBloc, appBloc.buildNoRepository(), connectionBloc,
                                        std::move(navigator), appBloc.statusMessagesRepository(),
                                        toasts, std::move(options));
    MainBloc *bloc = m_bloc.get();
    // The filter button and glyph depend on the bloc's expanded and filter state, so each bloc
    // change also signals filterChanged.
    connect(bloc, &BlocBase::stateChanged, this, [this] {
        Q_EMIT stateChanged();
        Q_EMIT filterChanged();
    });
    connect(&appBloc, &BlocBase::stateChanged, this, &MainBlocAdaptor::followApp);
    // The streamed value is dropped; each reset only needs the signal.
    bloc->resetSearch().listen(this, [this](bool) { Q_EMIT resetSearch(); });
    bloc->resetRoom().listen(this, [this](bool) { Q_EMIT resetRoom(); });
    bloc->resetCategories().listen(this, [this](bool) { Q_EMIT resetCategories(); });
    bloc->resetCameras().listen(this, [this](bool) { Q_EMIT resetCameras(); });
    bloc->displayChangelog().listen(this, [this](const QList<VersionInfo> &versions) {
        QVariantList list;
        for (const VersionInfo &info : versions)
            list.append(QVariantMap{{QStringLiteral("version"), info.version},
                                    {QStringLiteral("changes"), info.changes}});
        Q_EMIT changelogRequested(list);
    });
    bloc->displayStatusMessage().listen(this, [this](const StatusMessage &message) {
        // An absent icon or message is passed on as an empty string.
        Q_EMIT statusMessageRequested(message.icon.value_or(QString()),
                                      message.message.value_or(QString()));
    });
    // Fills the filter list before started() so listeners find it ready; stateChanged is emitted
    // because the bloc's first state never passed through the connection.
    followApp();
    Q_EMIT stateChanged();
    Q_EMIT started();
}

void MainBlocAdaptor::followApp() {
    const AppState &app = m_appBloc->state();
    // Without an active location the filter list is emptied.
    m_sections->setSections(app.activeLocation ? app.activeLocation->getRoomsSections()
                                               : QList<RoomSection>(),
                            app.roomSectionfilterText());
    Q_EMIT filterChanged();
}

QStringList MainBlocAdaptor::tabGlyphs() const {
    QStringList glyphs;
    for (const NavigationTab &tab : mainTabs())
        glyphs.append(glyph(tab.icon));
    return glyphs;
}

QStringList MainBlocAdaptor::tabNames() const {
    QStringList names;
    for (const NavigationTab &tab : mainTabs())
        names.append(tab.name);
    return names;
}

int MainBlocAdaptor::activeTab() const {
    // A tab that mainTabIndex does not find (a negative index) is shown as the first tab.
    return m_bloc ? std::max(0, mainTabIndex(m_bloc->state().activeTab)) : 0;
}

bool MainBlocAdaptor::isExpanded() const {
    return m_bloc && m_bloc->isExpanded();
}

bool MainBlocAdaptor::hasFilterEnabled() const {
    return m_bloc && m_bloc->hasFilterEnabled();
}

bool MainBlocAdaptor::showFilterButton() const {
    if (!m_bloc || !m_appBloc)
        return false;
    const std::optional<Location> &location = m_appBloc->state().activeLocation;
    // Needs a started bloc, an active location with room sections and the bloc's own verdict.
    return location && location->hasRoomSections() && m_bloc->showfilterFAB();
}

QString MainBlocAdaptor::accountEmail() const {
    if (!m_appBloc || !m_appBloc->state().activeAccount)
        return {};
    return m_appBloc->state().activeAccount->email;
}

QString MainBlocAdaptor::accountFirstName() const {
    if (!m_appBloc || !m_appBloc->state().activeAccount)
        return {};
    return m_appBloc->state().activeAccount->firstName;
}

QString MainBlocAdaptor::filterGlyph() const {
    // While the list is open the close glyph shows whatever the filter is.
    if (isExpanded())
        return glyph(closeGlyph);
    return glyph(hasFilterEnabled() ? filterOnGlyph : filterOffGlyph);
}

void MainBlocAdaptor::tabChanged(int index) {
    // Indexes outside the tab list coming from QML are ignored.
    if (m_bloc && index >= 0 && index < mainTabs().size())
        m_bloc->add(MainNavigationTabChanged{mainTabs().at(index)});
}

void MainBlocAdaptor::expandFab(bool expand) {
    if (m_bloc)
        m_bloc->add(MainExpandFab{expand});
}

void MainBlocAdaptor::resetTabsRequested(bool resetPublicIp, bool resetTabs) {
    if (m_bloc)
        m_bloc->add(MainResetTabsRequested{resetPublicIp, resetTabs});
}

void MainBlocAdaptor::removeAllToasts() {
    if (m_bloc)
        m_bloc->add(MainRemoveAllToasts{});
}

void MainBlocAdaptor::sectionPicked(const QString &sectionId) {
    if (!m_bloc || !m_appBloc)
        return;
    // The list closes, the tabs reset, then the AppBloc applies the filter, which reaches the
    // filter list through followApp.
    m_bloc->add(MainExpandFab{false});
    m_bloc->add(MainResetTabsRequested{false, true});
    m_appBloc->add(AppFilterChanged{sectionId});
}

bool MainBlocAdaptor::backRequested() {
    // On the first tab the back request is left to the caller; before start() activeTab is 0, so
    // this returns false.
    if (activeTab() == 0)
        return false;
    tabChanged(0);
    return true;
}
