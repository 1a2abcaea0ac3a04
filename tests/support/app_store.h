#pragma once

// The application's real store in a temporary directory: the seven boxes and
// their repositories, as the composition step opens them. Close and reopen it
// to see what reached the files.

#include "persistence/store.h"
#include "repositories/boxes.h"
#include "repositories/build_no_repository.h"
#include "repositories/card_icon_repository.h"
#include "repositories/cloud_account_repository.h"
#include "repositories/location_repository.h"
#include "repositories/pincodes_repository.h"
#include "repositories/preferences_repository.h"
#include "repositories/status_messages_repository.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

class AppStore {
public:
    // Opens an empty store in a new temporary directory; false with
    // errorString() on failure.
    bool open();
    // Lets go of every box, so another process or a reopen may take them.
    void close();
    // Opens the same directory again.
    bool reopen();
    bool isOpen() const { return bool(m_store); }
    QString errorString() const { return m_error; }
    QString directory() const { return m_dir ? m_dir->path() : QString(); }

    const Boxes &boxes() const { return m_boxes; }
    PreferencesRepository &preferences() { return *m_preferences; }
    LocationRepository &location() { return *m_location; }
    CloudAccountRepository &cloudAccount() { return *m_cloudAccount; }
    BuildNoRepository &buildNo() { return *m_buildNo; }
    StatusMessagesRepository &statusMessages() { return *m_statusMessages; }
    PincodesRepository &pincodes() { return *m_pincodes; }
    CardIconRepository &cardIcon() { return *m_cardIcon; }

private:
    bool openIn(const QString &directory);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_error;
    std::unique_ptr<Store> m_store;
    Boxes m_boxes;
    std::unique_ptr<PreferencesRepository> m_preferences;
    std::unique_ptr<LocationRepository> m_location;
    std::unique_ptr<CloudAccountRepository> m_cloudAccount;
    std::unique_ptr<BuildNoRepository> m_buildNo;
    std::unique_ptr<StatusMessagesRepository> m_statusMessages;
    std::unique_ptr<PincodesRepository> m_pincodes;
    std::unique_ptr<CardIconRepository> m_cardIcon;
};

} // namespace testsupport
