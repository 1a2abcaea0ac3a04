#pragma once

// Which of its three faces the search tab shows: the start picture while
// nothing is typed, the no-result picture when the typed words match no
// function, otherwise the results.

#include <QString>

struct SearchState {
    bool start = true;
    bool noResults = false;

    static SearchState of(const QString &text, int resultCount) {
        return {text.isEmpty(), !text.isEmpty() && resultCount == 0};
    }

    friend bool operator==(const SearchState &, const SearchState &) = default;
};
