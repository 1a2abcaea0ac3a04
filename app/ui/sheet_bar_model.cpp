/*
 * Holds a sheet bar's items as a list model and updates them by position. Shared positions are
 * compared one by one, then only the tail is removed or appended, and count follows.
 */
#include "sheet_bar_model.h"

void SheetBarModel::setItems(const QList<SheetBarItem> &items) {
    // Only unequal items at shared positions signal. With 5 old and 3 new items, rows 0-2 are
    // compared, then rows 3-4 are removed.
    const qsizetype kept = std::min(items.size(), m_items.size());
    for (qsizetype i = 0; i < kept; ++i) {
        if (m_items[i] == items[i])
            continue;
        m_items[i] = items[i];
        const QModelIndex changed = index(int(i));
        Q_EMIT dataChanged(changed, changed);
    }
    if (items.size() < m_items.size()) {
        beginRemoveRows({}, int(items.size()), int(m_items.size() - 1));
        m_items.resize(items.size());
        endRemoveRows();
        Q_EMIT countChanged();
    } else if (items.size() > m_items.size()) {
        // Appends only the new tail; with 2 old and 4 new items, items 2 and 3.
        beginInsertRows({}, int(m_items.size()), int(items.size() - 1));
        m_items.append(items.mid(m_items.size()));
        endInsertRows();
        Q_EMIT countChanged();
    }
}

int SheetBarModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant SheetBarModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SheetBarItem &item = m_items[index.row()];
    switch (role) {
    case ValueRole:
        return item.value;
    case GlyphRole:
        return item.glyph;
    case Qt::DisplayRole:
    case TextRole:
        return item.text;
    case ItemStateRole:
        return item.itemState;
    case ColourRole:
        return item.colour;
    case SelectedRole:
        return item.selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> SheetBarModel::roleNames() const {
    return {{ValueRole, "value"},        {GlyphRole, "glyphCode"}, {TextRole, "label"},
            {ItemStateRole, "barState"}, {ColourRole, "colour"},   {SelectedRole, "selected"}};
}
