#pragma once

// How a local location is reached: the central unit's address, plus the
// configuration data that travel with every connection request.

#include <QDateTime>
#include <QString>

struct LocalConnectionOptions {
    QString ipAddress;         // as the user typed it
    QDateTime xmlCreationDate; // ParsedXML::creationDate
    QString xmlCentrales;      // ParsedXML::centrales

    // "LocalConnectionOptions{ipAddress: 192.168.1.10}"
    QString toString() const {
        return QLatin1String("LocalConnectionOptions{ipAddress: ") + ipAddress + u'}';
    }

    friend bool operator==(const LocalConnectionOptions &,
                           const LocalConnectionOptions &) = default;
};
