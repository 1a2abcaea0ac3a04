#pragma once

// A list model whose rows keep their identity: each row has a key, and a new
// list of rows is reached with removals, moves and insertions (and data
// changes for the rows that stay), never with a reset. Views keep the
// delegate of a row (and whatever the delegate owns, such as a card's state
// holder) as long as its key stays in the list.
//
// The moves are as few as the keys allow: the rows that keep their relative
// order stay (the longest such run), every other row moves once.

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <algorithm>

class KeyedListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using Key = qint64;

    using QAbstractListModel::QAbstractListModel;

protected:
    // Brings `rows` to `target` in place, announcing every step. `keyOf`
    // gives a row's key, unique within each list; `sameData` whether a row
    // that stays needs no dataChanged.
    template<class Row, class KeyOf, class SameData>
    void moveRowsTo(QList<Row> &rows, const QList<Row> &target, KeyOf keyOf, SameData sameData);

private:
    // The indices into `sequence` of one longest strictly increasing run.
    static QList<qsizetype> longestIncreasingRun(const QList<qsizetype> &sequence);
};

template<class Row, class KeyOf, class SameData>
void KeyedListModel::moveRowsTo(QList<Row> &rows, const QList<Row> &target, KeyOf keyOf,
                                SameData sameData) {
    QHash<Key, qsizetype> targetIndex;
    targetIndex.reserve(target.size());
    for (qsizetype i = 0; i < target.size(); ++i)
        targetIndex.insert(keyOf(target[i]), i);

    // 1. Rows whose key is gone, a run at a time from the end.
    for (qsizetype last = rows.size() - 1; last >= 0;) {
        if (targetIndex.contains(keyOf(rows[last]))) {
            --last;
            continue;
        }
        qsizetype first = last;
        while (first > 0 && !targetIndex.contains(keyOf(rows[first - 1])))
            --first;
        beginRemoveRows({}, int(first), int(last));
        rows.remove(first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }

    // 2. The rows that keep their relative order stay where they are.
    QList<qsizetype> positions; // target index of each remaining row
    positions.reserve(rows.size());
    for (const Row &row : rows)
        positions.append(targetIndex.value(keyOf(row)));
    QHash<Key, bool> staying;
    for (const qsizetype i : longestIncreasingRun(positions))
        staying.insert(keyOf(rows[i]), true);

    // 3. Every other row, in target order, goes right after the row before
    // it in the target (moved when it is there already, inserted when new).
    auto indexOf = [&](Key key) -> qsizetype {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (keyOf(rows[i]) == key)
                return i;
        }
        return -1;
    };
    for (qsizetype t = 0; t < target.size(); ++t) {
        const Key key = keyOf(target[t]);
        if (staying.contains(key))
            continue;
        const qsizetype place = t == 0 ? 0 : indexOf(keyOf(target[t - 1])) + 1;
        const qsizetype from = indexOf(key);
        if (from < 0) {
            beginInsertRows({}, int(place), int(place));
            rows.insert(place, target[t]);
            endInsertRows();
        } else if (from != place) {
            beginMoveRows({}, int(from), int(from), {}, int(place));
            rows.move(from, from < place ? place - 1 : place);
            endMoveRows();
        }
    }

    // 4. New data for the rows that stayed or moved, a run at a time.
    for (qsizetype first = 0; first < rows.size();) {
        if (sameData(rows[first], target[first])) {
            ++first;
            continue;
        }
        qsizetype last = first;
        rows[first] = target[first];
        while (last + 1 < rows.size() && !sameData(rows[last + 1], target[last + 1])) {
            ++last;
            rows[last] = target[last];
        }
        Q_EMIT dataChanged(index(int(first)), index(int(last)));
        first = last + 1;
    }
}
