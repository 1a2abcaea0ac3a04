/*
 * Builds and derives AppState values. initial() supplies the starting preferences. copyWith and
 * copyWithoutAccount return new states and leave the one they are called on as it was. isFavorite
 * and getFavorites read only the active location's favourites list and its functions.
 */
#include "modules/app/app_state.h"

#include <algorithm>

AppState AppState::initial() {
    AppState state;
    state.preferences = Preferences{RoomSortingOptions::asc, TranslationLocale::en_US,
                                    AppPaletteVariant::BrelvoLight};
    return state;
}

AppState AppState::copyWith(const Changes &changes) const {
    // The result starts as a full copy of this state, so each field the changes leave unset keeps
    // its present value.
    AppState next = *this;
    if (changes.activeAccount)
        next.activeAccount = changes.activeAccount;
    if (changes.activeLocation)
        next.activeLocation = changes.activeLocation;
    if (changes.locations)
        next.locations = *changes.locations;
    if (changes.preferences)
        next.preferences = *changes.preferences;
    if (changes.roomSectionfilter)
        next.roomSectionfilter = changes.roomSectionfilter;
    return next;
}

AppState AppState::copyWithoutAccount(std::optional<Location> activeLocation,
                                      QList<Location> locations) const {
    // The result is default-constructed, so only the preferences carry over from this state, not
    // the defaults of initial().
    AppState next;
    next.locations = std::move(locations);
    next.activeLocation = std::move(activeLocation);
    next.preferences = preferences;
    return next;
}

bool AppState::isFavorite(int functionId) const {
    return activeLocation && activeLocation->favorites.contains(functionId);
}

QList<VexoFunction> AppState::getFavorites() const {
    QList<VexoFunction> favorites;
    if (!activeLocation)
        return favorites;
    // The favourites list gives both membership and order; an id in it with no matching function
    // in the configuration adds nothing to the result.
    const QList<int> &order = activeLocation->favorites;
    for (const VexoFunction &function : activeLocation->functions) {
        if (order.contains(function.id()))
            favorites.append(function);
    }
    // The user's order, not the configuration's.
    std::stable_sort(favorites.begin(), favorites.end(),
                     [&order](const VexoFunction &a, const VexoFunction &b) {
                         return order.indexOf(a.id()) < order.indexOf(b.id());
                     });
    return favorites;
}
