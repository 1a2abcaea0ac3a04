#pragma once

// An installation code the user asked to remember: the hash of the code's
// group at the time it was accepted, for one location.

#include <QString>

struct SavedPincode {
    QString hash;
    QString locationId; // the location's id in decimal

    friend bool operator==(const SavedPincode &, const SavedPincode &) = default;
};
