#pragma once

// A part of the function model, configured from QML, whose rows keep their
// identity like the model's own: a function that stays in it keeps its row
// (and its card's FunctionBloc) while others come and go or the order changes.
//
//   FunctionFilterModel { favoritesOnly: true }              // the dashboard, in the user's order
//   FunctionFilterModel { room: "Kitchen"; category: FunctionCategory.LIGHTS;
//                         sectionFilter: AppContext.appBloc.state.roomSectionfilter }
//   FunctionFilterModel { searchText: field.text; sectionFilter: ... }
//
// Every filter that is set must pass. `room` and `category` filter only
// while set (assign undefined to clear them; "" is the room without a name).
// `rooms` and `categories` list the groups of what passes: the rooms in
// order of first appearance (or by character code with `alphabeticalRooms`)
// and the categories by weight, as the rooms and categories tabs group them.

#include "function_list_model.h"
#include "keyed_list_model.h"

#include "protocol/src/models/function_category.h"

#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class FunctionFilterModel : public KeyedListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The model shown in part; the engine's AppContext.functions unless given.
    Q_PROPERTY(FunctionListModel *source READ source WRITE setSource NOTIFY sourceChanged)
    // Only the favourites, in the user's order; otherwise configuration order.
    Q_PROPERTY(bool favoritesOnly READ favoritesOnly WRITE setFavoritesOnly NOTIFY filterChanged)
    Q_PROPERTY(QString room READ room WRITE setRoom RESET resetRoom NOTIFY filterChanged)
    Q_PROPERTY(FunctionCategoryMeta::FunctionCategory category READ category WRITE setCategory RESET
                   resetCategory NOTIFY filterChanged)
    // The screens' room-section filter: "" or "0" lets every function pass.
    Q_PROPERTY(QString sectionFilter READ sectionFilter WRITE setSectionFilter NOTIFY filterChanged)
    // The search field's text; "" lets every function pass.
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filterChanged)
    Q_PROPERTY(bool alphabeticalRooms READ alphabeticalRooms WRITE setAlphabeticalRooms NOTIFY
                   filterChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QStringList rooms READ rooms NOTIFY groupsChanged)
    // FunctionCategory values.
    Q_PROPERTY(QVariantList categories READ categoriesForQml NOTIFY groupsChanged)

public:
    explicit FunctionFilterModel(QObject *parent = nullptr);

    FunctionListModel *source() const { return m_source; }
    void setSource(FunctionListModel *source);
    bool favoritesOnly() const { return m_favoritesOnly; }
    void setFavoritesOnly(bool only);
    QString room() const { return m_room.value_or(QString()); }
    void setRoom(const QString &room);
    void resetRoom();
    FunctionCategory category() const { return m_category.value_or(FunctionCategory::ALL); }
    void setCategory(FunctionCategoryMeta::FunctionCategory category);
    void resetCategory();
    const QString &sectionFilter() const noexcept { return m_sectionFilter; }
    void setSectionFilter(const QString &filter);
    const QString &searchText() const noexcept { return m_searchText; }
    void setSearchText(const QString &text);
    bool alphabeticalRooms() const { return m_alphabeticalRooms; }
    void setAlphabeticalRooms(bool alphabetical);

    int count() const { return int(m_rows.size()); }
    const QStringList &rooms() const noexcept { return m_rooms; }
    const QList<FunctionCategory> &categories() const noexcept { return m_categories; }
    // The function shown in a row.
    const VexoFunction &functionAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void sourceChanged();
    void filterChanged();
    void countChanged();
    void groupsChanged();

private:
    bool passes(const VexoFunction &function, int favoriteIndex) const;
    void filterAgain();
    void forwardDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                            const QList<int> &roles);
    QVariantList categoriesForQml() const;

    QPointer<FunctionListModel> m_source;
    QList<Key> m_rows;
    bool m_favoritesOnly = false;
    std::optional<QString> m_room;
    std::optional<FunctionCategory> m_category;
    QString m_sectionFilter;
    QString m_searchText;
    bool m_alphabeticalRooms = false;
    QStringList m_rooms;
    QList<FunctionCategory> m_categories;
    bool m_complete = true;
};
