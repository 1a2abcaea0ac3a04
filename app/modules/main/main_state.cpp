/*
 * Holds the navigation bar's five tabs, built once on first use.
 */
#include "modules/main/main_state.h"

const QList<NavigationTab> &mainTabs() {
    static const QList<NavigationTab> tabs{
        {maintabs::dashboard, u'\xE82B'}, {maintabs::search, u'\xE83B'},
        {maintabs::rooms, u'\xE83C'},     {maintabs::categories, u'\xE84E'},
        {maintabs::cameras, u'\xE860'},
    };
    return tabs;
}

int mainTabIndex(const NavigationTab &tab) {
    // indexOf compares name and glyph, so a matching name with another glyph gives -1.
    return int(mainTabs().indexOf(tab));
}
