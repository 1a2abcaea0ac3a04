#pragma once

// How a cloud location is reached. `password` is the device password: it is
// handed to the broker login only and never printed.

#include <QDateTime>
#include <QString>

#include <optional>

struct CloudConnectionOptions {
    QString username; // the device's broker user name, CloudAccount::amqpUsername()
    QString password;
    QString email;
    int installationId = 0;
    std::optional<int> installationChannelId; // opened for this device; cleared by a logout
    QDateTime xmlCreationDate;
    QString xmlCentrales;

    // The same installation reached with the same credentials: the channel and
    // the configuration data do not make another connection.
    friend bool operator==(const CloudConnectionOptions &a, const CloudConnectionOptions &b) {
        return a.username == b.username && a.password == b.password && a.email == b.email &&
               a.installationId == b.installationId;
    }
};
