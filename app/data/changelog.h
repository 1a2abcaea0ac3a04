#pragma once

// The client's own release notes, by build number.

#include <QMap>
#include <QStringList>

struct VersionInfo {
    QString version;
    QStringList changes; // in display order

    bool operator==(const VersionInfo &) const = default;
};

// Every build with release notes, by ascending build number. Built on first use.
const QMap<int, VersionInfo> &versioning();

// The newest build: the largest key of versioning().
int currentBuildNo();
