#pragma once

// The main shell's state holder as its page sees it. The page creates one
// (`MainBlocAdaptor { id: shell }`); once the page is complete the adaptor
// makes the MainBloc from its engine's AppContext, so that the toasts and
// dialogs the bloc raises at start find the page listening. It hands the
// tab resets and dialogs on as signals, and computes what the shell draws:
// the active tab's position, the filter button and its glyph, and the rows
// of the filter list.

#include "keyed_list_model.h"

#include "modules/main/main_bloc.h"
#include "protocol/src/models/room_section.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AppBloc;

// The room sections of the filter list, keyed by section id; `selected`
// marks the one the screens are filtered to.
class RoomSectionFilterList : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The filter list belongs to the main shell")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { SectionIdRole = Qt::UserRole + 1, NameRole, SelectedRole };

    using KeyedListModel::KeyedListModel;

    void setSections(const QList<RoomSection> &sections, const QString &filter);
    int count() const { return int(m_rows.size()); }
    QString sectionIdAt(int row) const { return m_rows.at(row).id; }
    bool selectedAt(int row) const { return m_rows.at(row).selected; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    struct Row {
        QString id;
        QString name;
        bool selected = false;
    };
    QList<Row> m_rows;
};

class MainBlocAdaptor : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The glyphs and names of the five tabs, in bar order.
    Q_PROPERTY(QStringList tabGlyphs READ tabGlyphs CONSTANT)
    Q_PROPERTY(QStringList tabNames READ tabNames CONSTANT)
    Q_PROPERTY(int activeTab READ activeTab NOTIFY stateChanged)
    Q_PROPERTY(bool isExpanded READ isExpanded NOTIFY stateChanged)
    Q_PROPERTY(bool hasFilterEnabled READ hasFilterEnabled NOTIFY filterChanged)
    // Shown on the rooms, categories and search tabs of a location with
    // more than two room sections.
    Q_PROPERTY(bool showFilterButton READ showFilterButton NOTIFY filterChanged)
    Q_PROPERTY(QString filterGlyph READ filterGlyph NOTIFY filterChanged)
    Q_PROPERTY(RoomSectionFilterList *sections READ sections CONSTANT)
    // The drawer's account row: a cloud account with an e-mail address, or
    // the "Login" button.
    Q_PROPERTY(bool hasAccountEmail READ hasAccountEmail NOTIFY filterChanged)
    Q_PROPERTY(QString accountEmail READ accountEmail NOTIFY filterChanged)
    Q_PROPERTY(QString accountFirstName READ accountFirstName NOTIFY filterChanged)

public:
    explicit MainBlocAdaptor(QObject *parent = nullptr);
    ~MainBlocAdaptor() override;

    // Null until the page is complete, or without an AppContext with blocs.
    MainBloc *bloc() const { return m_bloc.get(); }
    // For tests and for a host without QML: makes the bloc now.
    void start(AppBloc &appBloc, ConnectionBloc &connectionBloc, ToastService &toasts,
               std::function<Navigator *()> navigator, MainBlocOptions options = {});

    QStringList tabGlyphs() const;
    QStringList tabNames() const;
    int activeTab() const;
    bool isExpanded() const;
    bool hasFilterEnabled() const;
    bool showFilterButton() const;
    QString filterGlyph() const;
    RoomSectionFilterList *sections() const { return m_sections.get(); }
    bool hasAccountEmail() const { return !accountEmail().isEmpty(); }
    QString accountEmail() const;
    QString accountFirstName() const;

    // A tab of the bar was chosen.
    Q_INVOKABLE void tabChanged(int index);
    Q_INVOKABLE void expandFab(bool expand);
    Q_INVOKABLE void resetTabsRequested(bool resetPublicIp, bool resetTabs);
    Q_INVOKABLE void removeAllToasts();
    // A row of the filter list: closes the list, resets the tabs, then
    // filters the screens to the section.
    Q_INVOKABLE void sectionPicked(const QString &sectionId);
    // The system's back request: back to the first tab. True when handled.
    Q_INVOKABLE bool backRequested();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void stateChanged();
    void filterChanged();
    void resetSearch();
    void resetRoom();
    void resetCategories();
    void resetCameras();
    // Release notes: a list of { version, changes } maps, newest first.
    void changelogRequested(const QVariantList &versions);
    void statusMessageRequested(const QString &icon, const QString &message);
    // The bloc exists.
    void started();

private:
    void followApp();

    std::unique_ptr<MainBloc> m_bloc;
    AppBloc *m_appBloc = nullptr;
    std::unique_ptr<RoomSectionFilterList> m_sections;
};
