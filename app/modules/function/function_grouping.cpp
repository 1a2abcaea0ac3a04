/*
 * Filtering and ordering helpers for the function lists; each takes one function or a list and
 * returns a fresh result without keeping state.
 */
#include "modules/function/function_grouping.h"

#include <QSet>

#include <algorithm>

namespace functiongrouping {

int categoryWeight(FunctionCategory category) {
    return categoryOrder(category);
}

bool passesSectionFilter(const VexoFunction &function, const QString &sectionFilter) {
    if (sectionFilter.isEmpty() || sectionFilter == QLatin1String("0"))
        return true;
    return function.roomsection == sectionFilter || function.roomsection == QLatin1String("0");
}

bool matchesSearch(const VexoFunction &function, const QString &text) {
    const QString name = function.name.toLower();
    const QString room = function.room.toLower();
    const QStringList words = text.toLower().split(u' ');
    // Each word may hit the name or the room on its own, so "kitchen lamp" matches a function
    // named "Lamp" in room "Kitchen".
    return std::all_of(words.cbegin(), words.cend(), [&](const QString &word) {
        return name.contains(word) || room.contains(word);
    });
}

QStringList roomsInOrder(const QList<VexoFunction> &functions, bool alphabetical) {
    QStringList rooms;
    QSet<QString> seen;
    // The set of seen names keeps first-appearance order in one pass; an empty room name counts as
    // a room like any other.
    for (const VexoFunction &function : functions) {
        if (!seen.contains(function.room)) {
            seen.insert(function.room);
            rooms.append(function.room);
        }
    }
    if (alphabetical)
        std::sort(rooms.begin(), rooms.end()); // QString compares by UTF-16 code unit
    return rooms;
}

QList<FunctionCategory> categoriesInOrder(const QList<VexoFunction> &functions) {
    QList<FunctionCategory> categories;
    for (const VexoFunction &function : functions) {
        if (!categories.contains(function.category()))
            categories.append(function.category());
    }
    // The comparator looks at weight alone; since every category has its own weight, no ties arise
    // and std::sort's lack of stability has no effect.
    std::sort(categories.begin(), categories.end(), [](FunctionCategory a, FunctionCategory b) {
        return categoryWeight(a) < categoryWeight(b);
    });
    return categories;
}

} // namespace functiongrouping
