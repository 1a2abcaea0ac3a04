#pragma once

// The release notes for QML (ChangelogDialog's `versions`): a list of
// { version: "1.2.3", changes: ["...", ...] }.

#include "data/changelog.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class Changelog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The versions in the given order.
    static QVariantList entries(const QList<VersionInfo> &versions);

    // The whole table, newest first.
    Q_INVOKABLE QVariantList newestFirst() const;
};
