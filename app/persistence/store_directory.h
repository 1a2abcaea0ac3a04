#pragma once

#include <QString>

// The per-user folders the store directory is found through.
class KnownFolders {
public:
    virtual ~KnownFolders() = default;
    // The local application-data folder; empty when it cannot be obtained.
    virtual QString localAppData() const = 0;
    // The documents folder; empty when it cannot be obtained.
    virtual QString documents() const = 0;
};

// The desktop's standard locations: on Linux the XDG data directory and the
// documents directory.
class StandardKnownFolders : public KnownFolders {
public:
    QString localAppData() const override;
    QString documents() const override;
};

namespace storedirectory {

// A company or product name made fit for a directory name: the characters
// < > : " / \ | ? * become "_", trailing white space and then trailing dots
// go, and the result is cut to 255 characters.
QString safeName(const QString &name);

// The store directory: the local application-data folder, in it the
// company's directory (when there is a company name) and the product's
// (named after the executable without its extension when there is no product
// name). It is created, owner-only, when its path is shorter than 261
// characters. StoreError when a known folder cannot be obtained.
QString resolve(const KnownFolders &folders, const QString &companyName, const QString &productName,
                const QString &executablePath);

} // namespace storedirectory
