#pragma once

// What the rooms and categories tabs need beyond the grouped function
// lists: which room or category to tell the connection to subscribe first
// when its tab opens (each one once in a row, the overview never), and the
// titles and glyphs of the groups.

#include "protocol/src/models/function_category.h"

#include <QString>

#include <optional>

class TranslationService;

// Remembers the group reported last, so that going from a room to the
// overview and back reports it once.
template<class Group>
class GroupTabReporter {
public:
    // True when `group` is to be reported now.
    bool shouldReport(const Group &group) {
        if (m_last && *m_last == group)
            return false;
        m_last = group;
        return true;
    }

private:
    std::optional<Group> m_last;
};

namespace grouptabs {

// The category's glyph in the categories overview.
char16_t categoryGlyph(FunctionCategory category);
// A section title inside a room tab: the translated name, first letter in
// upper case and the rest in lower case.
QString categorySectionTitle(FunctionCategory category, const TranslationService &translations);
// A section title inside a category tab: the room name treated the same way.
QString roomSectionTitle(const QString &room);

} // namespace grouptabs
