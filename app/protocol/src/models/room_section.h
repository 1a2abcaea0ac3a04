#pragma once

// A section of rooms; pages refer to it by id, and "0" means no section.

#include <QString>

struct RoomSection {
    QString id;
    QString name;
    QString sortOrder; // kept as the configuration wrote it

    friend bool operator==(const RoomSection &, const RoomSection &) = default;
};
