#pragma once

// A card icon the user chose for one function.

#include <QString>

struct CardIcon {
    int functionId = 0;    // VexoFunction::id()
    QString iconSelection; // the icon's path below the card-icon folder, e.g. "2-Lights/bulb"

    friend bool operator==(const CardIcon &, const CardIcon &) = default;
};
