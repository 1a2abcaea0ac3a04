#pragma once

// One item of the maker's status-message feed.

#include <QString>

#include <optional>

struct StatusMessage {
    QString id;
    std::optional<QString> version; // the application version the message is about
    bool lower = false;             // also offered to versions below `version`
    bool higher = false;            // also offered to versions above `version`
    std::optional<QString> message;
    std::optional<QString> icon;
    bool seen = false; // its id is among the stored ids of shown messages

    friend bool operator==(const StatusMessage &, const StatusMessage &) = default;
};
