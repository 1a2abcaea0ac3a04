#pragma once

// The items of one of the sheets' bars (presets, fan speeds, climate modes,
// sources, presets of a source), for a Repeater or ListView. The sheet's
// state fills it from its rules; a new list changes the rows in place and
// adds or removes rows at the end, never resetting, so a bar keeps its
// items (and its scroll position) across reports.
//
//   Repeater {
//       model: sheetState.presetBar
//       ActionBarItem {
//           required property int value
//           required property int glyphCode
//           required property int barState
//           ...
//       }
//   }
//
// Roles: value, glyphCode, label, barState, colour, selected.

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

struct SheetBarItem {
    int value = 0; // what a tap on the item means: a preset, a mode, a level, a position
    int glyph = 0; // a glyph of the icon font; 0: the text is shown
    QString text;
    int itemState = 1; // ActionBarItem's: 0 active, 1 inactive, 2 disabled
    int colour = 0;    // palette position of the foreground; 0: the state's
    bool selected = false;

    friend bool operator==(const SheetBarItem &, const SheetBarItem &) = default;
};

class SheetBarModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A sheet's state makes the models of its bars")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        ValueRole = Qt::UserRole + 1,
        GlyphRole,
        TextRole,
        ItemStateRole,
        ColourRole,
        SelectedRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int count() const { return int(m_items.size()); }
    const QList<SheetBarItem> &items() const noexcept { return m_items; }
    void setItems(const QList<SheetBarItem> &items);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<SheetBarItem> m_items;
};
