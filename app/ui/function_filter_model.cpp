/*
 * Shows a filtered part of a FunctionListModel whose rows are the source's keys, so a function
 * that keeps passing keeps its row. Each setter stores its filter, signals and calls
 * filterAgain(). filterAgain() walks the source in its order and keeps the keys whose function
 * passes every filter. When only favourites are wanted, it orders them by favourite place. It then
 * moves the rows there and recomputes the rooms and categories of what passes. Row data is read
 * from the source by key, and the source's data changes are forwarded for the rows shown here.
 */
#include "function_filter_model.h"

#include "app_context.h"

#include "modules/function/function_grouping.h"

#include <algorithm>

FunctionFilterModel::FunctionFilterModel(QObject *parent)
    : KeyedListModel(parent) {}

void FunctionFilterModel::classBegin() {
    // QML calls this before assigning properties, so each setter's filterAgain() does nothing
    // until componentComplete(). m_complete starts true, so a model made in C++ filters at once.
    m_complete = false;
}

void FunctionFilterModel::componentComplete() {
    m_complete = true;
    // A source given in QML wins; otherwise the engine's AppContext, if any, supplies the active
    // location's functions.
    if (!m_source) {
        if (AppContext *context = AppContext::of(this))
            setSource(context->functions());
    }
    // setSource() above may already have filtered; this run then finds the same target.
    filterAgain();
}

void FunctionFilterModel::setSource(FunctionListModel *source) {
    if (source == m_source)
        return;
    // Drops every connection from the old source to this model, so the old source no longer
    // triggers refiltering or forwarding.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        // functionsChanged comes after the source's key index is rebuilt, so a refilter can read
        // the source by row and key.
        connect(source, &FunctionListModel::functionsChanged, this,
                &FunctionFilterModel::filterAgain);
        connect(source, &QAbstractItemModel::dataChanged, this,
                &FunctionFilterModel::forwardDataChanged);
    }
    Q_EMIT sourceChanged();
    filterAgain();
}

void FunctionFilterModel::setFavoritesOnly(bool only) {
    if (only == m_favoritesOnly)
        return;
    m_favoritesOnly = only;
    Q_EMIT filterChanged();
    filterAgain();
}

void FunctionFilterModel::setRoom(const QString &room) {
    if (m_room == room)
        return;
    m_room = room;
    Q_EMIT filterChanged();
    filterAgain();
}

void FunctionFilterModel::resetRoom() {
    if (!m_room)
        return;
    m_room.reset();
    Q_EMIT filterChanged();
    filterAgain();
}

void FunctionFilterModel::setCategory(FunctionCategory category) {
    if (m_category == category)
        return;
    m_category = category;
    Q_EMIT filterChanged();
    filterAgain();
}

void FunctionFilterModel::resetCategory() {
    if (!m_category)
        return;
    m_category.reset();
    Q_EMIT filterChanged();
    filterAgain();
}

void FunctionFilterModel::setSectionFilter(const QString &filter) {
    if (filter == m_sectionFilter)
        return;
    m_sectionFilter = filter;
    Q_EMIT filterChanged();
    filterAgain();
}

void FunctionFilterModel::setSearchText(const QString &text) {
    if (text == m_searchText)
        return;
    m_searchText = text;
    Q_EMIT filterChanged();
    filterAgain();
}

void FunctionFilterModel::setAlphabeticalRooms(bool alphabetical) {
    if (alphabetical == m_alphabeticalRooms)
        return;
    m_alphabeticalRooms = alphabetical;
    Q_EMIT filterChanged();
    filterAgain();
}

bool FunctionFilterModel::passes(const VexoFunction &function, int favoriteIndex) const {
    // A negative favourite index means the function is no favourite.
    if (m_favoritesOnly && favoriteIndex < 0)
        return false;
    // An exact comparison: a set empty room passes only functions whose room is empty.
    if (m_room && function.room != *m_room)
        return false;
    if (m_category && function.category() != *m_category)
        return false;
    if (!functiongrouping::passesSectionFilter(function, m_sectionFilter))
        return false;
    // The search runs last, and only when there is text.
    return m_searchText.isEmpty() || functiongrouping::matchesSearch(function, m_searchText);
}

void FunctionFilterModel::filterAgain() {
    if (!m_complete)
        return;
    struct Passing {
        Key key;
        int favoriteIndex;
    };
    QList<Passing> passing;
    // Filled in step with passing but never sorted, so the group lists keep configuration order
    // even on a favourites-only model.
    QList<VexoFunction> functions; // in configuration order, for the groups
    if (m_source) {
        for (int row = 0; row < m_source->count(); ++row) {
            const VexoFunction &function = m_source->functionAt(row);
            const int favoriteIndex = m_source->favoriteIndexAt(row);
            if (passes(function, favoriteIndex)) {
                passing.append({m_source->keyAt(row), favoriteIndex});
                functions.append(function);
            }
        }
    }
    if (m_favoritesOnly) {
        // Stable, though favourite indices from indexOf are distinct anyway. Example: rows A, B, C
        // with indices 2, 0, 1 become B, C, A.
        std::stable_sort(passing.begin(), passing.end(), [](const Passing &a, const Passing &b) {
            return a.favoriteIndex < b.favoriteIndex;
        });
    }
    QList<Key> target;
    target.reserve(passing.size());
    for (const Passing &row : passing)
        target.append(row.key);

    // Taken before the moves so that countChanged fires only when the size really differs.
    const int before = count();
    // A row's data comes from the source, which announces its own changes.
    moveRowsTo(
        m_rows, target, [](Key key) { return key; }, [](Key, Key) { return true; });
    if (count() != before)
        Q_EMIT countChanged();

    QStringList rooms = functiongrouping::roomsInOrder(functions, m_alphabeticalRooms);
    QList<FunctionCategory> categories = functiongrouping::categoriesInOrder(functions);
    // Signalled only when either list differs, so bindings on rooms and categories don't rerun on
    // every refilter.
    if (rooms != m_rooms || categories != m_categories) {
        m_rooms = std::move(rooms);
        m_categories = std::move(categories);
        Q_EMIT groupsChanged();
    }
}

void FunctionFilterModel::forwardDataChanged(const QModelIndex &topLeft,
                                             const QModelIndex &bottomRight,
                                             const QList<int> &roles) {
    // Each changed source row is mapped through its key to this model's row; rows filtered out
    // give -1 and are skipped. Each row is signalled on its own, because shown rows need not be
    // contiguous or in source order.
    for (int sourceRow = topLeft.row(); sourceRow <= bottomRight.row(); ++sourceRow) {
        const int row = int(m_rows.indexOf(m_source->keyAt(sourceRow)));
        if (row >= 0)
            Q_EMIT dataChanged(index(row), index(row), roles);
    }
}

const VexoFunction &FunctionFilterModel::functionAt(int row) const {
    // Goes from this row to its key and then to the source's current row, which can differ from
    // the row it had when filtering ran.
    return m_source->functionAt(m_source->rowOfKey(m_rows.at(row)));
}

int FunctionFilterModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant FunctionFilterModel::data(const QModelIndex &index, int role) const {
    if (!m_source ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // The key is looked up on every read, so the value follows the source while its rows move; -1
    // when the key has left the source.
    const int sourceRow = m_source->rowOfKey(m_rows[index.row()]);
    if (sourceRow < 0)
        return {};
    return m_source->data(m_source->index(sourceRow), role);
}

QHash<int, QByteArray> FunctionFilterModel::roleNames() const {
    // The source's role names, so one delegate serves both models.
    return FunctionListModel::functionRoleNames();
}

QVariantList FunctionFilterModel::categoriesForQml() const {
    QVariantList categories;
    for (const FunctionCategory category : m_categories)
        categories.append(QVariant::fromValue(category));
    return categories;
}
