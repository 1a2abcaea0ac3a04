/*
 * Subscribes to the list model's change signals and appends one text line per signal, in the order
 * they arrive, so a test can compare the exact steps the model announced. lines() returns the
 * record and leaves it in place, while take() returns it and empties it, so each step of a test
 * can be checked on its own. Every connection uses m_guard as its context, so destroying a
 * ModelChanges disconnects its lambdas, which capture this.
 */
#pragma once

// Records what a list model announces, one line per change, so that a test
// can compare the exact steps: "insert 2-3", "remove 0-0", "move 4-4 to 1",
// "data 0-2", and "reset" or "layout" for the changes that throw views away.

#include <QAbstractItemModel>
#include <QObject>
#include <QStringList>

namespace uitest {

class ModelChanges {
public:
    explicit ModelChanges(QAbstractItemModel &model) {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &m_guard,
                         [this](const QModelIndex &, int first, int last) {
                             m_lines.append(QStringLiteral("insert %1-%2").arg(first).arg(last));
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &m_guard,
                         [this](const QModelIndex &, int first, int last) {
                             m_lines.append(QStringLiteral("remove %1-%2").arg(first).arg(last));
                         });
        // Parent indices are ignored. The destination is the row Qt reports, counted in the
        // numbering from before the move.
        QObject::connect(
            &model, &QAbstractItemModel::rowsMoved, &m_guard,
            [this](const QModelIndex &, int first, int last, const QModelIndex &, int destination) {
                m_lines.append(
                    QStringLiteral("move %1-%2 to %3").arg(first).arg(last).arg(destination));
            });
        // Only the rows are kept. Columns and the roles argument are dropped, so any role change
        // over rows 0 to 2 reads "data 0-2".
        QObject::connect(
            &model, &QAbstractItemModel::dataChanged, &m_guard,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                m_lines.append(
                    QStringLiteral("data %1-%2").arg(topLeft.row()).arg(bottomRight.row()));
            });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &m_guard,
                         [this] { m_lines.append(QStringLiteral("reset")); });
        QObject::connect(&model, &QAbstractItemModel::layoutChanged, &m_guard,
                         [this] { m_lines.append(QStringLiteral("layout")); });
    }

    QStringList lines() const { return m_lines; }
    // Returns the lines and clears them, so the next take() holds only what came after this call.
    QStringList take() {
        QStringList lines = m_lines;
        m_lines.clear();
        return lines;
    }

private:
    // Used as the context object of every connection. It dies with this recorder, and the lambdas
    // go with it.
    QObject m_guard;
    QStringList m_lines;
};

} // namespace uitest
