/*
 * Picks the CAMERA functions out of the active location and drops repeated camera keys.
 * CamerasBloc runs deduplicateCameras over the output of cameraFunctionsOf.
 */
#include "modules/main/cameras/cameras_state.h"

#include "modules/app/app_state.h"

#include <QSet>

QList<VexoFunction> cameraFunctionsOf(const AppState &state) {
    QList<VexoFunction> found;
    if (!state.activeLocation)
        return found;
    for (const VexoFunction &function : state.activeLocation->functions) {
        if (function.category() == FunctionCategory::CAMERA)
            found.append(function);
    }
    return found;
}

QList<VexoFunction> deduplicateCameras(const QList<VexoFunction> &functions) {
    QList<VexoFunction> kept;
    QSet<int> keys;
    for (const VexoFunction &function : functions) {
        // The first function with a key wins. Example: keys 4, 7, 4 keep the first two functions
        // only.
        if (!function.cameraConfig || keys.contains(function.cameraConfig->key))
            continue;
        keys.insert(function.cameraConfig->key);
        kept.append(function);
    }
    return kept;
}
