#pragma once

// What the main shell shows: which of its five tabs is active and whether
// the room-section filter list is open.

#include <QList>
#include <QString>

struct NavigationTab {
    QString name;  // an identifier, never shown
    char16_t icon; // glyph of the icon font

    friend bool operator==(const NavigationTab &, const NavigationTab &) = default;
};

// The tabs in the order of the navigation bar and of the page stack.
const QList<NavigationTab> &mainTabs();
// The position of a tab in mainTabs(); -1 for none of them.
int mainTabIndex(const NavigationTab &tab);

namespace maintabs {
inline const QString dashboard = QStringLiteral("Dashboard");
inline const QString search = QStringLiteral("Search");
inline const QString rooms = QStringLiteral("Rooms");
inline const QString categories = QStringLiteral("Categories");
inline const QString cameras = QStringLiteral("Cameras");
} // namespace maintabs

struct MainState {
    NavigationTab activeTab = mainTabs().first();
    bool isExpanded = false; // the filter list is open

    static MainState initial() { return {}; }

    friend bool operator==(const MainState &, const MainState &) = default;
};
