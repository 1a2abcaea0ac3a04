/*
 * Turns the changelog's version table into QML maps of version and changes, and reverses the table
 * for the newest-first list.
 */
#include "changelog_entries.h"

#include <QVariantMap>

QVariantList Changelog::entries(const QList<VersionInfo> &versions) {
    QVariantList list;
    list.reserve(versions.size());
    for (const VersionInfo &info : versions)
        list.append(QVariantMap{{QStringLiteral("version"), info.version},
                                {QStringLiteral("changes"), info.changes}});
    return list;
}

QVariantList Changelog::newestFirst() const {
    const QList<VersionInfo> ascending = versioning().values();
    // The table's values are copied back to front before they are turned into maps.
    return entries(QList<VersionInfo>(ascending.crbegin(), ascending.crend()));
}
