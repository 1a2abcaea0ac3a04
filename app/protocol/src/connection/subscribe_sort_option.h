#pragma once

// Which functions to subscribe first: those the user is looking at.

#include "protocol/src/models/function_category.h"

#include <QList>
#include <QString>

#include <variant>

// The location's favourites, in the user's order.
struct ConnectionSubscribeSortViaFavorites {
    QList<int> favorites; // VexoFunction ids

    friend bool operator==(const ConnectionSubscribeSortViaFavorites &,
                           const ConnectionSubscribeSortViaFavorites &) = default;
};

// The room the user opened.
struct ConnectionSubscribeSortViaRoom {
    QString room;

    friend bool operator==(const ConnectionSubscribeSortViaRoom &,
                           const ConnectionSubscribeSortViaRoom &) = default;
};

// The category the user opened.
struct ConnectionSubscribeSortViaCategory {
    FunctionCategory category = FunctionCategory::ALL;

    friend bool operator==(const ConnectionSubscribeSortViaCategory &,
                           const ConnectionSubscribeSortViaCategory &) = default;
};

using ConnectionSubscribeSortOption =
    std::variant<ConnectionSubscribeSortViaFavorites, ConnectionSubscribeSortViaRoom,
                 ConnectionSubscribeSortViaCategory>;
