/*
 * Opens the application's store and the seven repositories over its boxes inside a temporary
 * directory. Teardown runs in reverse order: repositories first, then the boxes, then the store.
 * open makes a new directory every time, reopen reuses the one kept in m_dir, and both go through
 * openIn. openIn turns an exception from init or openBoxes into errorString and leaves the store
 * closed.
 */
#include "support/app_store.h"

#include <exception>

namespace testsupport {

bool AppStore::open() {
    // Closing first releases any store still open, so its boxes are let go before a new store
    // opens.
    close();
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid()) {
        m_error = QStringLiteral("no temporary directory: ") + m_dir->errorString();
        return false;
    }
    return openIn(m_dir->path());
}

bool AppStore::reopen() {
    close();
    if (!m_dir) {
        m_error = QStringLiteral("never opened");
        return false;
    }
    return openIn(m_dir->path());
}

bool AppStore::openIn(const QString &directory) {
    try {
        m_store = std::make_unique<Store>();
        m_store->init(directory);
        m_boxes = openBoxes(*m_store);
    } catch (const std::exception &error) {
        m_error = QString::fromUtf8(error.what());
        // A failure partway through leaves nothing half open; isOpen is false afterwards.
        close();
        return false;
    }
    m_preferences = std::make_unique<PreferencesRepository>(m_boxes.preferences);
    m_location = std::make_unique<LocationRepository>(m_boxes.location);
    m_cloudAccount = std::make_unique<CloudAccountRepository>(m_boxes.cloudAccount);
    m_buildNo = std::make_unique<BuildNoRepository>(m_boxes.buildNo);
    m_statusMessages = std::make_unique<StatusMessagesRepository>(m_boxes.statusMessages);
    m_pincodes = std::make_unique<PincodesRepository>(m_boxes.pincodes);
    m_cardIcon = std::make_unique<CardIconRepository>(m_boxes.cardIcon);
    return true;
}

void AppStore::close() {
    m_preferences.reset();
    m_location.reset();
    m_cloudAccount.reset();
    m_buildNo.reset();
    m_statusMessages.reset();
    m_pincodes.reset();
    m_cardIcon.reset();
    // The boxes are cleared after the repositories built on them and before the store they came
    // from.
    m_boxes = Boxes();
    m_store.reset();
}

} // namespace testsupport
