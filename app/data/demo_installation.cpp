/*
 * Looks up each fixed demo favourite address in the given functions and returns the found
 * functions' ids, keeping the addresses' dashboard order.
 */
#include "data/demo_installation.h"

#include <algorithm>

QList<int> getDemoFavorites(const QList<VexoFunction> &functions) {
    QList<int> favorites;
    for (const VexoAddress &address : demoFavoriteAddresses) {
        const auto found =
            std::find_if(functions.cbegin(), functions.cend(),
                         [&address](const VexoFunction &f) { return f.address == address; });
        if (found != functions.cend())
            favorites.append(found->id());
    }
    return favorites;
}
