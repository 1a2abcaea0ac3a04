#pragma once

// The location of the main shell's benchmarks: 500 functions in 25 rooms,
// the first room ("Hall") with 100 of them and the other 400 spread over 24
// rooms, 24 of them favourites (a dashboard full at the window's size). It
// is a local location at `unitAddress`; the functions are those of the
// large installation (lights, motors and sensors).

#include "large_installation.h"

namespace shellinstallation {

inline constexpr int kFunctions = 500;
inline constexpr int kRooms = 25;
inline constexpr int kBigRoomFunctions = 100;
inline constexpr int kFavorites = 24;
inline const QString bigRoom = QStringLiteral("Hall");

inline Location location(const QString &unitAddress) {
    Location l = largeinstallation::location(0);
    l.id = 1;
    l.name = QStringLiteral("Shell house");
    l.lastUsed = QDateTime::currentDateTimeUtc();
    l.functions.clear();
    l.favorites.clear();
    for (int i = 0; i < kFunctions; ++i) {
        VexoFunction f = largeinstallation::function(0, i);
        f.room = i < kBigRoomFunctions
                     ? bigRoom
                     : QStringLiteral("Room %1").arg(1 + (i - kBigRoomFunctions) % (kRooms - 1));
        f.passWordProtectedInt = 0;
        l.functions.append(f);
    }
    for (int i = 0; i < kFavorites; ++i)
        l.favorites.append(l.functions[i * 7].id());
    l.cloudConnectionOptions.reset();
    l.localConnectionOptions = LocalConnectionOptions{
        unitAddress, QDateTime::fromMSecsSinceEpoch(1700000000000), QStringLiteral("1")};
    return l;
}

} // namespace shellinstallation
