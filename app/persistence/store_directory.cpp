/*
 * Finds the per-user store directory. The known folders come from Qt's standard locations, and
 * safeName makes names fit for a path. resolve joins the app-data folder, the company and the
 * product, and creates the result.
 */
#include "persistence/store_directory.h"

#include "persistence/store_error.h"
#include "persistence/store_file.h"

#include <QFileInfo>
#include <QStandardPaths>

QString StandardKnownFolders::localAppData() const {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString StandardKnownFolders::documents() const {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

namespace storedirectory {

QString safeName(const QString &name) {
    static const QString unsafe = QStringLiteral("<>:\"/\\|?*");
    QString safe = name;
    for (QChar &c : safe) {
        if (unsafe.contains(c))
            c = u'_';
    }
    // Spaces go before dots: "App. " becomes "App", but "App ." becomes "App " with its space
    // kept.
    while (!safe.isEmpty() && safe.back().isSpace())
        safe.chop(1);
    while (!safe.isEmpty() && safe.back() == u'.')
        safe.chop(1);
    return safe.left(255);
}

QString resolve(const KnownFolders &folders, const QString &companyName, const QString &productName,
                const QString &executablePath) {
    QString base = folders.localAppData();
    if (base.isEmpty())
        throw StoreError(QStringLiteral("The local application-data folder is not available."));
    // The documents folder is only checked, not used, yet an empty one still stops resolve.
    if (folders.documents().isEmpty())
        throw StoreError(QStringLiteral("The documents folder is not available."));

    const QString company = safeName(companyName);
    QString product = safeName(productName);
    // An empty product name, or one left empty by the trimming, falls back to the executable's
    // name: /usr/bin/home.app gives home.
    if (product.isEmpty())
        product = QFileInfo(executablePath).completeBaseName();

    if (base.size() > 1 && base.endsWith(u'/'))
        base.chop(1);
    QString directory = base;
    if (!company.isEmpty())
        directory += u'/' + company;
    directory += u'/' + product;
    // A path of 261 characters or more is returned without being created.
    if (directory.size() < 261)
        storefile::makeDirectory(directory);
    return directory;
}

} // namespace storedirectory
