/*
 * Backs the card settings and icon selection screens, which both find their function by id in
 * AppBloc's active location through the AppContext of their engine. CardSettingsState shows the
 * function's name and room, its category glyph and the icon chosen so far, starting from the
 * stored one. IconSelectionState offers the icon catalogue as sections through IconSectionModel,
 * tracks the pick and on save hands AppBloc a CardIconChanged event.
 */
#include "card_settings_state.h"

#include "app_context.h"

#include "modules/app/app_bloc.h"
#include "modules/function/function_state.h"
#include "repositories/card_icon_repository.h"

namespace {

// The function of that id in the active location.
std::optional<VexoFunction> findFunction(const QObject *asker, int functionId) {
    // No context, no bloc, no active location or id 0 all give no function; otherwise the first
    // function with a matching id wins.
    const AppContext *context = AppContext::of(asker);
    const AppBloc *app = context ? context->appBloc() : nullptr;
    if (!app || !app->state().activeLocation || functionId == 0)
        return std::nullopt;
    for (const VexoFunction &function : app->state().activeLocation->functions) {
        if (function.id() == functionId)
            return function;
    }
    return std::nullopt;
}

QString nameAndRoom(const VexoFunction &function) {
    return function.name + QStringLiteral(" - ") + function.room;
}

} // namespace

CardSettingsState::CardSettingsState(QObject *parent)
    : QObject(parent) {}

void CardSettingsState::setFunctionId(int id) {
    // The same id does not reload, so a pick made with picked() survives a rebinding to the same
    // value.
    if (id == m_functionId)
        return;
    m_functionId = id;
    reload();
}

void CardSettingsState::reload() {
    const std::optional<VexoFunction> function = findFunction(this, m_functionId);
    m_found = function.has_value();
    // An id that is not found leaves a default VexoFunction for the getters to read; m_found tells
    // the two cases apart.
    m_function = function.value_or(VexoFunction());
    m_selected.clear();
    const AppContext *context = AppContext::of(this);
    AppBloc *app = context ? context->appBloc() : nullptr;
    if (m_found && app) {
        const std::optional<QString> stored =
            app->cardIconRepository().getCardIconStringByFunctionId(m_functionId);
        // The starting selection is the stored icon string resolved against the function and the
        // icon catalogue, or empty when none resolves.
        m_selected =
            cardicons::selectedIconPath(stored, m_function, app->cardIcons()).value_or(QString());
    }
    Q_EMIT changed();
}

void CardSettingsState::picked(const QString &selection) {
    // changed() fires only for a real change: no function, an empty pick or the current one are
    // ignored.
    if (!m_found || selection.isEmpty() || selection == m_selected)
        return;
    m_selected = selection;
    Q_EMIT changed();
}

QString CardSettingsState::subtitle() const {
    return m_found ? nameAndRoom(m_function) : QString();
}

int CardSettingsState::categoryGlyph() const {
    return functionglyph::forCategory(m_function.category());
}

QString CardSettingsState::previewFile() const {
    return m_selected.isEmpty() ? QString() : cardicons::previewFile(m_selected);
}

void IconSectionModel::setSections(QList<cardicons::IconSection> sections) {
    beginResetModel();
    m_sections = std::move(sections);
    endResetModel();
}

int IconSectionModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_sections.size());
}

QVariant IconSectionModel::data(const QModelIndex &index, int role) const {
    // Invalid indexes and rows past the end give an empty QVariant; the list is flat, so a valid
    // parent has no rows.
    if (!index.isValid() || index.row() >= m_sections.size())
        return {};
    const cardicons::IconSection &section = m_sections[index.row()];
    switch (role) {
    case TitleRole:
        return section.title;
    case FolderRole:
        return section.folder;
    case FilesRole:
        return section.files;
    case ValuesRole:
        return section.values;
    default:
        return {};
    }
}

QHash<int, QByteArray> IconSectionModel::roleNames() const {
    return {{TitleRole, QByteArrayLiteral("title")},
            {FolderRole, QByteArrayLiteral("folder")},
            {FilesRole, QByteArrayLiteral("files")},
            {ValuesRole, QByteArrayLiteral("values")}};
}

IconSelectionState::IconSelectionState(QObject *parent)
    : QObject(parent) {}

void IconSelectionState::setFunctionId(int id) {
    if (id == m_functionId)
        return;
    m_functionId = id;
    m_function = findFunction(this, id).value_or(VexoFunction());
    const AppContext *context = AppContext::of(this);
    const AppBloc *app = context ? context->appBloc() : nullptr;
    // Filled once, for the screen's life: the catalogue does not change.
    m_sections.setSections(
        app && m_function.id() == id
            ? cardicons::sections(app->cardIcons(), cardicons::onlyMotorIcons(m_function))
            : QList<cardicons::IconSection>());
    Q_EMIT changed();
}

QString IconSelectionState::subtitle() const {
    return m_function.id() == m_functionId && m_functionId != 0 ? nameAndRoom(m_function)
                                                                : QString();
}

void IconSelectionState::setSelectedPath(const QString &path) {
    // The suffix is removed so that an incoming path compares with the stripped form kept in
    // m_selected; an equal one emits nothing.
    const QString stripped = CardIconsService::removeSuffix(path);
    if (stripped == m_selected)
        return;
    m_selected = stripped;
    Q_EMIT changed();
}

void IconSelectionState::pick(const QString &value) {
    m_selected = value;
    // Unlike setSelectedPath, this always counts as a change, even for the same value, so that
    // save() then sends.
    m_changed = true;
    Q_EMIT changed();
}

bool IconSelectionState::save() {
    const AppContext *context = AppContext::of(this);
    AppBloc *app = context ? context->appBloc() : nullptr;
    // Nothing is sent before a pick, without an AppBloc or for id 0; true only means the event was
    // added to the bloc.
    if (!m_changed || !app || m_functionId == 0)
        return false;
    app->add(CardIconChanged{CardIcon{m_functionId, m_selected}});
    return true;
}
