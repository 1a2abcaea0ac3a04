#pragma once

// What the setup screens hand each other through the navigator: the
// configurations the picker offers and which setup the completion screen
// ends.

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

// One configuration offered by the configuration picker. A central unit's
// entry carries the unit's address; a cloud installation's entry carries the
// cloud's configuration and installation. Which of the two is present decides
// which setup takes the choice.
struct SetupConfigurationPickerConfig {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name CONSTANT)

public:
    QString name; // as the central unit or the cloud lists it
    qint64 idInTarnel = 0;
    std::optional<QString> ipAddress;        // central unit entries only
    std::optional<qint64> configurationID;   // cloud entries only
    std::optional<qint64> installationID;    // cloud entries only
    std::optional<QString> installationName; // cloud entries only

    friend bool operator==(const SetupConfigurationPickerConfig &,
                           const SetupConfigurationPickerConfig &) = default;
};

// The argument of "/setupConfigurationPicker": the entries in the order
// the source listed them.
struct SetupConfigurationPickerScreenArgs {
    Q_GADGET

public:
    QList<SetupConfigurationPickerConfig> configurations;

    friend bool operator==(const SetupConfigurationPickerScreenArgs &,
                           const SetupConfigurationPickerScreenArgs &) = default;
};

// The argument of "/setupComplete": true after a local setup, false after a
// cloud setup.
struct SetupCompleteScreenArgs {
    Q_GADGET
    Q_PROPERTY(bool local MEMBER local CONSTANT)

public:
    bool local = false;

    friend bool operator==(const SetupCompleteScreenArgs &,
                           const SetupCompleteScreenArgs &) = default;
};

Q_DECLARE_METATYPE(SetupConfigurationPickerConfig)
Q_DECLARE_METATYPE(SetupConfigurationPickerScreenArgs)
Q_DECLARE_METATYPE(SetupCompleteScreenArgs)
