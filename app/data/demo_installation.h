#pragma once

// What the client knows about the maker's demonstration installation: the
// fixed id of its location, which is never stored, and the functions made
// favourites so that the dashboard is not empty.

#include "protocol/src/models/vexo_address.h"
#include "protocol/src/models/vexo_function.h"

#include <QList>

#include <array>

inline constexpr qint64 demoLocationId = 99999;

// The demo favourites, in dashboard order.
inline constexpr std::array<VexoAddress, 5> demoFavoriteAddresses{{
    {1, 2, 4},   // DIMMER
    {0, 15, 29}, // FLAG
    {1, 217, 1}, // RGB
    {1, 6, 1},   // MOTOR
    {1, 20, 1},  // SENSOR
}};

// For each demo address in order, the id of the first function at that
// address; addresses that no function has are skipped.
QList<int> getDemoFavorites(const QList<VexoFunction> &functions);
