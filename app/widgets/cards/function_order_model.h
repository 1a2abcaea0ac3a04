#pragma once

// The cards of a FunctionList in the order they are shown: the functions of
// `source` (any model with a `functionId` role, such as AppContext.functions
// or a FunctionFilterModel), one row per function id. It follows the source
// with insertions, moves and removals, so a card keeps its delegate and its
// FunctionBloc; while the user drags a card, move() shows the new place at
// once, before the list's owner has stored the new order. The next change of
// the source brings the rows back to the source's order.

#include "keyed_list_model.h"

#include <QAbstractItemModel>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class FunctionOrderModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { FunctionIdRole = Qt::UserRole + 1 };

    explicit FunctionOrderModel(QObject *parent = nullptr);

    QAbstractItemModel *source() const { return m_source; }
    void setSource(QAbstractItemModel *source);
    int count() const { return int(m_ids.size()); }
    const QList<int> &ids() const noexcept { return m_ids; }

    // Moves the row at `from` so that it ends up at `to` (as QList::move
    // does); false and nothing changes when either is out of range.
    Q_INVOKABLE bool move(int from, int to);
    Q_INVOKABLE int functionIdAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void sourceChanged();
    void countChanged();

private:
    void sync();

    QPointer<QAbstractItemModel> m_source;
    QList<QMetaObject::Connection> m_sourceConnections;
    QList<int> m_ids;
};
