#pragma once

// The rooms and categories tabs as their screens see them: the room
// sorting the rooms tab follows, the report of the opened room or category
// (each once in a row) that gives its functions priority in the subscribe
// queue, and the titles, names and glyphs of the groups in the current
// language (`revision` changes with the language; pass it to the title
// functions so that the bindings follow).

#include "modules/main/rooms/group_tabs.h"

#include "protocol/src/models/function_category.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppBloc;
class TranslationService;

class GroupTabsAdaptor : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Rooms sorted by character code (the stored setting, then each change,
    // which only one adaptor can follow: the rooms tab's, which sets
    // followsRoomSorting).
    Q_PROPERTY(bool followsRoomSorting MEMBER m_followsRoomSorting)
    Q_PROPERTY(bool alphabetical READ alphabetical NOTIFY alphabeticalChanged)
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    explicit GroupTabsAdaptor(QObject *parent = nullptr);

    // For tests and hosts without QML.
    void start(AppBloc &appBloc, TranslationService *translations);

    bool alphabetical() const noexcept { return m_alphabetical; }
    int revision() const noexcept { return m_revision; }

    // A room tab or a category tab became the shown one.
    Q_INVOKABLE void roomShown(const QString &room);
    Q_INVOKABLE void categoryShown(FunctionCategoryMeta::FunctionCategory category);

    Q_INVOKABLE QString categoryName(FunctionCategoryMeta::FunctionCategory category,
                                     int revision = 0) const;
    Q_INVOKABLE QString categoryTitle(FunctionCategoryMeta::FunctionCategory category,
                                      int revision = 0) const;
    Q_INVOKABLE QString categoryGlyph(FunctionCategoryMeta::FunctionCategory category) const;
    Q_INVOKABLE QString roomTitle(const QString &room) const;
    // The same for a list of categories (FunctionCategory values), in order.
    Q_INVOKABLE QStringList categoryNames(const QVariantList &categories, int revision = 0) const;
    // The rows of an overview's GroupedTable: { icon, title } per room (no
    // icon) or per category (its glyph and name).
    Q_INVOKABLE QVariantList roomRows(const QStringList &rooms) const;
    Q_INVOKABLE QVariantList categoryRows(const QVariantList &categories, int revision = 0) const;

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void alphabeticalChanged();
    void revisionChanged();

private:
    void setAlphabetical(bool alphabetical);

    AppBloc *m_appBloc = nullptr;
    TranslationService *m_translations = nullptr;
    bool m_followsRoomSorting = false;
    bool m_alphabetical = false;
    int m_revision = 0;
    GroupTabReporter<QString> m_rooms;
    GroupTabReporter<FunctionCategory> m_categories;
};
