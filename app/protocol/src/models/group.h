#pragma once

// A PIN-code group. A function or an installation names its group by a
// protection number whose decimal text is the group's id.

#include <QString>

struct Group {
    QString id;
    QString name;
    QString hash; // hash of the group's code

    friend bool operator==(const Group &, const Group &) = default;
};

// Only positive protection numbers name a group: the configuration writes 0
// for "not protected" and a missing attribute reads as -1.
constexpr bool isPinProtection(int protectionNumber) {
    return protectionNumber > 0;
}
