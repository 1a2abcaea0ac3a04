#pragma once

// What a row of the locations list shows of a Location, for QML.

#include "models/location.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class LocationListEntry {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(qint64 id MEMBER id)
    // As Location::getName: a non-empty alias wins over the name.
    Q_PROPERTY(QString name MEMBER name)
    // Reached directly: the location has no cloud connection options.
    Q_PROPERTY(bool local MEMBER local)

public:
    qint64 id = 0;
    QString name;
    bool local = true;

    static LocationListEntry from(const Location &location);

    friend bool operator==(const LocationListEntry &, const LocationListEntry &) = default;
};
