#pragma once

// The application's seven boxes, opened once at start-up.

#include "persistence/box.h"
#include "persistence/store_directory.h"

#include <QString>

#include <memory>

class Store;

// The opened boxes, in the order initStore opens them. Each repository takes
// one of them.
struct Boxes {
    // File names: the box name lower-cased, plus ".box".
    static constexpr const char *cloudAccountName = "cloud-account";
    static constexpr const char *locationName = "location";
    static constexpr const char *preferencesName = "preferences";
    static constexpr const char *buildNoName = "buildNo";
    static constexpr const char *pincodesName = "pincodes";
    static constexpr const char *statusMessagesName = "status-messages";
    static constexpr const char *cardIconName = "card-icon";

    std::shared_ptr<Box> cloudAccount;
    std::shared_ptr<Box> location;
    std::shared_ptr<Box> preferences;
    std::shared_ptr<Box> buildNo;
    std::shared_ptr<Box> pincodes;
    std::shared_ptr<Box> statusMessages;
    std::shared_ptr<Box> cardIcon;
};

// Resolves the per-user store directory from the known folders and the
// compiled-in company and product names, and initialises `store` with it.
// Returns the directory. StoreError when a known folder is missing.
QString initStoreDirectory(Store &store, const KnownFolders &folders,
                           const QString &executablePath);

// initStoreDirectory, then the record adapters in their fixed order, then
// the seven boxes, each opened after the previous one. Any failure (a
// locked or damaged box among them) is thrown as it is.
Boxes initStore(Store &store, const KnownFolders &folders, const QString &executablePath);

// The adapters and boxes alone, for a store whose directory is already set.
Boxes openBoxes(Store &store);
