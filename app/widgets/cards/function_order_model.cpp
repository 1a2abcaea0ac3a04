/*
 * Holds the distinct functionId values of a source model as its own list, in the source's order,
 * and lets rows be reordered by hand. setSource connects the source's change signals to sync().
 * sync() builds the target id list and hands it to moveRowsTo together with the current list.
 * move() moves a single row inside beginMoveRows/endMoveRows.
 */
#include "function_order_model.h"

#include "utils/log_categories.h"

FunctionOrderModel::FunctionOrderModel(QObject *parent)
    : KeyedListModel(parent) {}

void FunctionOrderModel::setSource(QAbstractItemModel *source) {
    if (source == m_source)
        return;
    // The old source's connections are cut first, so it stops calling sync() once replaced.
    for (const QMetaObject::Connection &connection : std::as_const(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    m_source = source;
    if (m_source) {
        // Every structural or data change, and the source's destruction, leads to a full resync.
        auto follow = [this] { sync(); };
        QAbstractItemModel *model = m_source;
        m_sourceConnections = {
            connect(model, &QAbstractItemModel::rowsInserted, this, follow),
            connect(model, &QAbstractItemModel::rowsRemoved, this, follow),
            connect(model, &QAbstractItemModel::rowsMoved, this, follow),
            connect(model, &QAbstractItemModel::modelReset, this, follow),
            connect(model, &QAbstractItemModel::layoutChanged, this, follow),
            connect(model, &QAbstractItemModel::dataChanged, this, follow),
            connect(model, &QObject::destroyed, this, follow),
        };
    }
    Q_EMIT sourceChanged();
    sync();
}

void FunctionOrderModel::sync() {
    QList<int> target;
    if (m_source) {
        // The role is found by its name; without it the target stays empty, which empties this
        // model.
        const int role = m_source->roleNames().key(QByteArrayLiteral("functionId"), -1);
        if (role < 0) {
            qCWarning(lcUi) << "The cards' model has no functionId role";
        } else {
            const int rows = m_source->rowCount();
            target.reserve(rows);
            for (int row = 0; row < rows; ++row) {
                const int id = m_source->data(m_source->index(row, 0), role).toInt();
                // One card per function: a repeated id would share a key.
                if (!target.contains(id))
                    target.append(id);
            }
        }
    }
    // The size before and after is compared, so countChanged fires only when the number of rows
    // changed.
    const int before = count();
    moveRowsTo(
        m_ids, target, [](int id) { return Key(id); }, [](int a, int b) { return a == b; });
    if (count() != before)
        Q_EMIT countChanged();
}

bool FunctionOrderModel::move(int from, int to) {
    // An out-of-range row changes nothing and returns false; moving a row onto itself counts as
    // success.
    if (from < 0 || to < 0 || from >= count() || to >= count())
        return false;
    if (from == to)
        return true;
    // beginMoveRows counts the destination before the move.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    m_ids.move(from, to);
    endMoveRows();
    return true;
}

int FunctionOrderModel::functionIdAt(int row) const {
    // An out-of-range row gives 0.
    return row >= 0 && row < count() ? m_ids[row] : 0;
}

int FunctionOrderModel::rowCount(const QModelIndex &parent) const {
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : count();
}

QVariant FunctionOrderModel::data(const QModelIndex &index, int role) const {
    // Only the functionId role gives a value.
    if (!index.isValid() || index.row() >= count() || role != FunctionIdRole)
        return {};
    return m_ids[index.row()];
}

QHash<int, QByteArray> FunctionOrderModel::roleNames() const {
    return {{FunctionIdRole, QByteArrayLiteral("functionId")}};
}
