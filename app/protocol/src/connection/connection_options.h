#pragma once

// What a connection request carries, built from the stored location. The
// configuration data (xmlCreationDate, xmlCentrales) travel along for the
// application and are not compared: a changed configuration date alone is
// not a new connection.

#include "protocol/src/models/vexo_function.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The product number this client speaks as.
inline constexpr int vexoKmrNumber = 40731;

struct VexoLocalConnectionOptions {
    QString ipAddress;             // the central unit's address
    QList<VexoFunction> functions; // the location's functions without cameras
    QDateTime xmlCreationDate;
    QString xmlCentrales;
    int kmrNumber = vexoKmrNumber;

    friend bool operator==(const VexoLocalConnectionOptions &a,
                           const VexoLocalConnectionOptions &b) {
        return a.ipAddress == b.ipAddress && a.functions == b.functions &&
               a.kmrNumber == b.kmrNumber;
    }
};

// devicePassword is a secret: it is handed to the broker login only and never
// printed, logged or put into an error text.
struct VexoCloudConnectionOptions {
    QString amqpUsername; // the device's broker user name
    QString devicePassword;
    QString email;                 // the cloud account's e-mail address
    QList<VexoFunction> functions; // the location's functions without cameras
    int installationId = 0;
    int kmrNumber = vexoKmrNumber;
    QDateTime xmlCreationDate;
    QString xmlCentrales;

    friend bool operator==(const VexoCloudConnectionOptions &a,
                           const VexoCloudConnectionOptions &b) {
        return a.amqpUsername == b.amqpUsername && a.devicePassword == b.devicePassword &&
               a.email == b.email && a.functions == b.functions &&
               a.installationId == b.installationId && a.kmrNumber == b.kmrNumber;
    }
};
