#pragma once

// The cloud account this computer is linked to, with the cloud device that
// stands for this computer. `devicePassword` is a secret: never printed.

#include <QObject>
#include <QString>

// QML reads the account's names as a gadget; the device password is not
// among them.
struct CloudAccount {
    Q_GADGET
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(QString firstName MEMBER firstName)
    Q_PROPERTY(QString surname MEMBER surname)

public:
    QString email;
    QString firstName;
    QString surname;
    bool active = false; // the account in use; at most one stored account is
    int deviceId = 0;
    QString devicePassword;

    // The device's broker user name: "ui_40731_17" for device 17.
    QString amqpUsername() const;

    // The Authorization value of every cloud call made for the device.
    QString basicAuth() const;

    friend bool operator==(const CloudAccount &, const CloudAccount &) = default;
};
