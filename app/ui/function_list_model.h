#pragma once

// The active location's functions as a list model: one row per configured
// function, in configuration order, keyed by the function's id. It follows
// AppBloc: a new configuration or a change of the favourites reaches the
// views as insertions, moves, removals and data changes, never as a reset,
// so that a card keeps its FunctionBloc while its function stays listed.
// The filter models (FunctionFilterModel) show parts of it.

#include "keyed_list_model.h"

#include "protocol/src/models/vexo_function.h"

#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class AppBloc;

class FunctionListModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The active location's functions are AppContext.functions")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // The role names are in roleNames(); a delegate declares the ones it
    // uses as required properties.
    enum Role {
        FunctionIdRole = Qt::UserRole + 1, // "functionId": VexoFunction::id()
        NameRole,                          // "name"
        RoomRole,                          // "room"
        FunctionTypeRole,                  // "functionType": FunctionType
        CategoryRole,                      // "category": the effective FunctionCategory
        RoomSectionRole,                   // "roomSection": the section id
        FavoriteIndexRole,                 // "favoriteIndex": place among the favourites, -1: none
        ReadOnlyRole,                      // "readOnly"
        PasswordProtectedRole,             // "passwordProtected"
        PinGroupRole,                      // "pinGroup": VexoFunction::passWordProtectedInt
        VexoFunctionRole,                  // "vexoFunction": the VexoFunction gadget
    };
    Q_ENUM(Role)

    explicit FunctionListModel(QObject *parent = nullptr);

    // Shows `bloc`'s active location from now on (nothing without one);
    // null stops following.
    void follow(AppBloc *bloc);
    // Shows these functions, with these favourites (function ids in the
    // user's order).
    void setFunctions(const QList<VexoFunction> &functions, const QList<int> &favorites);

    int count() const { return int(m_rows.size()); }
    const VexoFunction &functionAt(int row) const { return m_rows.at(row).function; }
    Key keyAt(int row) const { return m_rows.at(row).key; }
    int favoriteIndexAt(int row) const { return m_rows.at(row).favoriteIndex; }
    // The row of a key; -1 when it is not listed.
    int rowOfKey(Key key) const;
    // The first row of the function with that id; -1 when none.
    int rowOfFunction(int functionId) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    static QHash<int, QByteArray> functionRoleNames();

Q_SIGNALS:
    void countChanged();
    // After every setFunctions(), once the rows have reached the new list.
    void functionsChanged();

private:
    struct Row {
        Key key = 0; // the function's id, with the count of earlier rows of the same id
        VexoFunction function;
        int favoriteIndex = -1;
    };
    static bool sameData(const Row &a, const Row &b);

    QList<Row> m_rows;
    QHash<Key, int> m_rowOfKey; // valid outside setFunctions()
    bool m_settled = true;
    QPointer<AppBloc> m_bloc;
};
