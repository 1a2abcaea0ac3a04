/*
 * Holds the active location's functions as keyed rows and changes them in place. follow() reacts
 * to each AppBloc state change by passing the active location's functions and favourites to
 * setFunctions(). setFunctions() builds target rows with keys and favourite places and lets
 * moveRowsTo() turn the old rows into them. It then rebuilds the key-to-row index that rowOfKey()
 * uses when settled. data() answers each role from the stored row.
 */
#include "function_list_model.h"

#include "modules/app/app_bloc.h"

FunctionListModel::FunctionListModel(QObject *parent)
    : KeyedListModel(parent) {}

void FunctionListModel::follow(AppBloc *bloc) {
    // One bloc at a time: every connection from the previous one to this model is dropped first.
    if (m_bloc)
        disconnect(m_bloc, nullptr, this, nullptr);
    m_bloc = bloc;
    if (!bloc)
        return;
    // Reads m_bloc when called later; without an active location it empties the model.
    auto show = [this] {
        const std::optional<Location> &active = m_bloc->state().activeLocation;
        setFunctions(active ? active->functions : QList<VexoFunction>(),
                     active ? active->favorites : QList<int>());
    };
    connect(bloc, &BlocBase::stateChanged, this, show);
    show();
}

void FunctionListModel::setFunctions(const QList<VexoFunction> &functions,
                                     const QList<int> &favorites) {
    QList<Row> target;
    target.reserve(functions.size());
    QHash<int, qint64> seen; // rows so far per function id
    for (const VexoFunction &function : functions) {
        const int id = function.id();
        const qint64 occurrence = seen.value(id);
        seen.insert(id, occurrence + 1);
        // The occurrence count goes in the high 32 bits and the id in the low 32, so duplicate ids
        // get distinct keys. Example: the first row of id 7 gets key 7, the second (1 << 32) | 7.
        // The quint32 cast keeps a negative id from filling the high bits. The favourite index is
        // the id's place in favorites, or -1.
        target.append(Row{(occurrence << 32) | quint32(id), function, int(favorites.indexOf(id))});
    }
    const int before = count();
    // Marks the index stale, so anything called back during the moves searches m_rows instead.
    m_settled = false;
    moveRowsTo(
        m_rows, target, [](const Row &row) { return row.key; }, &FunctionListModel::sameData);
    // Rebuilt only after all moves, because any move can shift many rows.
    m_rowOfKey.clear();
    m_rowOfKey.reserve(m_rows.size());
    for (int row = 0; row < count(); ++row)
        m_rowOfKey.insert(m_rows[row].key, row);
    m_settled = true;
    if (count() != before)
        Q_EMIT countChanged();
    // Emitted on every call, even when nothing moved, and only once the index is valid again.
    Q_EMIT functionsChanged();
}

bool FunctionListModel::sameData(const Row &a, const Row &b) {
    const VexoFunction &f = a.function;
    const VexoFunction &g = b.function;
    // Rows count as the same data only when the favourite place and every field compared here
    // agree.
    return a.favoriteIndex == b.favoriteIndex && f.name == g.name && f.room == g.room &&
           f.vexoFunctionType == g.vexoFunctionType && f.category() == g.category() &&
           f.roomsection == g.roomsection && f.readOnly == g.readOnly &&
           f.passWordProtectedInt == g.passWordProtectedInt && f.picture == g.picture &&
           f.address == g.address;
}

int FunctionListModel::rowOfKey(Key key) const {
    // Outside setFunctions() the hash is valid; a missing key gives -1.
    if (m_settled)
        return m_rowOfKey.value(key, -1);
    // While the rows move, with whatever listens in between.
    for (int row = 0; row < count(); ++row) {
        if (m_rows[row].key == key)
            return row;
    }
    return -1;
}

int FunctionListModel::rowOfFunction(int functionId) const {
    // A bare id is the key of its first occurrence, since occurrence 0 leaves the high bits zero.
    return rowOfKey(quint32(functionId));
}

int FunctionListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant FunctionListModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows[index.row()];
    const VexoFunction &function = row.function;
    switch (role) {
    case FunctionIdRole:
        return function.id();
    case Qt::DisplayRole:
    case NameRole:
        return function.name;
    case RoomRole:
        return function.room;
    case FunctionTypeRole:
        return QVariant::fromValue(function.vexoFunctionType);
    case CategoryRole:
        return QVariant::fromValue(function.category());
    case RoomSectionRole:
        return function.roomsection;
    case FavoriteIndexRole:
        return row.favoriteIndex;
    case ReadOnlyRole:
        return function.readOnly;
    case PasswordProtectedRole:
        return function.passWordProtected();
    case PinGroupRole:
        return function.passWordProtectedInt;
    case VexoFunctionRole:
        // The whole gadget, for delegates that need more than the single roles.
        return QVariant::fromValue(function);
    default:
        return {};
    }
}

QHash<int, QByteArray> FunctionListModel::roleNames() const {
    return functionRoleNames();
}

QHash<int, QByteArray> FunctionListModel::functionRoleNames() {
    return {
        {Qt::DisplayRole, "display"},
        {FunctionIdRole, "functionId"},
        {NameRole, "name"},
        {RoomRole, "room"},
        {FunctionTypeRole, "functionType"},
        {CategoryRole, "category"},
        {RoomSectionRole, "roomSection"},
        {FavoriteIndexRole, "favoriteIndex"},
        {ReadOnlyRole, "readOnly"},
        {PasswordProtectedRole, "passwordProtected"},
        {PinGroupRole, "pinGroup"},
        {VexoFunctionRole, "vexoFunction"},
    };
}
