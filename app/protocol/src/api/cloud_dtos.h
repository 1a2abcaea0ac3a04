#pragma once

// The answers of the cloud REST API. Each reads its JSON strictly (a missing
// or mistyped key throws JsonTypeError; keys not listed are ignored), writes
// itself back as a JSON object with the same keys, and prints as that
// object's compact JSON text.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

struct CloudAccountLoginDTO {
    qint64 userID = 0;
    QString firstName;
    QString surName;
    QString email;
    QString language;

    // `path` names the object in failures (empty for a whole answer).
    static CloudAccountLoginDTO fromJson(const QJsonValue &json, const QString &path = {});
    QJsonObject toJson() const;
    QString toString() const;
    bool operator==(const CloudAccountLoginDTO &) const = default;
};

struct InstallationDTO {
    qint64 installationID = 0;
    QString name;
    QList<qint64> centralUnitIDs; // "centralUnits": [{"centralUnitID": id}, ...]

    static InstallationDTO fromJson(const QJsonValue &json, const QString &path = {});
    QJsonObject toJson() const;
    QString toString() const;
    bool operator==(const InstallationDTO &) const = default;
};

// The answer of the installation list: a JSON array of installations.
struct CloudInstallationsDTO {
    QList<InstallationDTO> installations;

    static CloudInstallationsDTO fromJson(const QJsonValue &json);
    QJsonObject toJson() const; // {"installations": [...]}
    QString toString() const;
    bool operator==(const CloudInstallationsDTO &) const = default;
};

struct CloudConfigurationDTO {
    qint64 configurationID = 0; // the id to download it with
    QString name;
    qint64 kmrNumber = 0;
    qint64 tarnelTimestamp = 0;
    qint64 idInTarnel = 0; // the same across updates of the configuration

    static CloudConfigurationDTO fromJson(const QJsonValue &json, const QString &path = {});
    QJsonObject toJson() const;
    QString toString() const;
    bool operator==(const CloudConfigurationDTO &) const = default;
};

// The answer of a configuration list: a JSON array of configurations.
struct CloudConfigurationsDTO {
    QList<CloudConfigurationDTO> configurations;

    static CloudConfigurationsDTO fromJson(const QJsonValue &json);
    QJsonObject toJson() const; // {"configurations": [...]}
    QString toString() const;
    bool operator==(const CloudConfigurationsDTO &) const = default;
};

struct CloudInstallationChannelDTO {
    qint64 installationChannelID = 0;
    qint64 installationID = 0; // "installation": {"installationID": id}
    qint64 deviceID = 0;       // "device": {"deviceID": id}
    bool enabled = false;

    static CloudInstallationChannelDTO fromJson(const QJsonValue &json);
    QJsonObject toJson() const;
    QString toString() const;
    bool operator==(const CloudInstallationChannelDTO &) const = default;
};

struct CloudDeviceDTO {
    qint64 deviceID = 0;
    QString name;
    CloudAccountLoginDTO user;
    QList<qint64> installations;
    qint64 kmrNumber = 0;
    std::optional<qint64> created; // missing or null in the answer: none

    static CloudDeviceDTO fromJson(const QJsonValue &json);
    QJsonObject toJson() const; // "created" is null when there is none
    QString toString() const;
    bool operator==(const CloudDeviceDTO &) const = default;
};
