/*
 * Resolves the store directory and initialises the store with it, then registers the record
 * adapters and opens the seven boxes by their names. initStore chains these two steps.
 */
#include "repositories/boxes.h"

#include "persistence/records/record_adapters.h"
#include "persistence/store.h"

#include "build_settings.h"

QString initStoreDirectory(Store &store, const KnownFolders &folders,
                           const QString &executablePath) {
    const QString directory =
        storedirectory::resolve(folders, QString::fromUtf8(BuildSettings::companyName),
                                QString::fromUtf8(BuildSettings::productName), executablePath);
    // Must run before openBoxes, which expects the store's directory to be set.
    store.init(directory);
    return directory;
}

Boxes initStore(Store &store, const KnownFolders &folders, const QString &executablePath) {
    initStoreDirectory(store, folders, executablePath);
    return openBoxes(store);
}

Boxes openBoxes(Store &store) {
    // The adapters are registered before the first box is opened.
    registerRecordAdapters(store);
    Boxes boxes;
    boxes.cloudAccount = store.openBox(QLatin1String(Boxes::cloudAccountName));
    boxes.location = store.openBox(QLatin1String(Boxes::locationName));
    boxes.preferences = store.openBox(QLatin1String(Boxes::preferencesName));
    boxes.buildNo = store.openBox(QLatin1String(Boxes::buildNoName));
    boxes.pincodes = store.openBox(QLatin1String(Boxes::pincodesName));
    boxes.statusMessages = store.openBox(QLatin1String(Boxes::statusMessagesName));
    boxes.cardIcon = store.openBox(QLatin1String(Boxes::cardIconName));
    return boxes;
}
