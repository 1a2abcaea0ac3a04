/*
 * Converts the cloud API's JSON answers to and from the DTO structs. Each fromJson reads through
 * the strict helpers (JsonFields, jsonArray, jsonInteger) and passes down a path naming where a
 * value sits, so a JsonTypeError can point at the element that failed. Each toJson rebuilds an
 * object with the keys it was read from, and each toString prints that object through printed. The
 * two list answers are bare arrays read by listFromJson, but they are written back wrapped in an
 * object under the list's name, so toJson and fromJson of those two are not inverses.
 */
#include "protocol/src/api/cloud_dtos.h"

#include "protocol/src/api/strict_json.h"

#include <QJsonDocument>

namespace {

// Compact form gives one line of text without indentation, which is what every toString returns.
QString printed(const QJsonObject &json) {
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

// Used for the device's installation ids, which the answer holds as plain numbers rather than as
// objects.
QJsonArray integersToJson(const QList<qint64> &values) {
    QJsonArray array;
    for (qint64 value : values)
        array.append(value);
    return array;
}

// Each element writes itself with its own toJson, so the list's shape follows the element type.
template<typename T>
QJsonArray listToJson(const QList<T> &items) {
    QJsonArray array;
    for (const T &item : items)
        array.append(item.toJson());
    return array;
}

// The elements of a list answer; `name` heads the path of each element.
template<typename T>
QList<T> listFromJson(const QJsonValue &json, const QString &name) {
    // The empty path marks the whole answer as the array; each element then gets a path built from
    // `name` and its index, so a failure in the third installation names that element and not the
    // list.
    const QJsonArray array = jsonArray(json, QString());
    QList<T> items;
    items.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i)
        items.append(T::fromJson(array[i], jsonIndexPath(name, i)));
    return items;
}

} // namespace

CloudAccountLoginDTO CloudAccountLoginDTO::fromJson(const QJsonValue &json, const QString &path) {
    // Keys are read in the order listed, so the first missing or mistyped one is the one reported.
    const JsonFields fields(json, path);
    return {fields.integer(u"userID"), fields.text(u"firstName"), fields.text(u"surName"),
            fields.text(u"email"), fields.text(u"language")};
}

QJsonObject CloudAccountLoginDTO::toJson() const {
    return {{QStringLiteral("userID"), userID},
            {QStringLiteral("firstName"), firstName},
            {QStringLiteral("surName"), surName},
            {QStringLiteral("email"), email},
            {QStringLiteral("language"), language}};
}

QString CloudAccountLoginDTO::toString() const {
    return printed(toJson());
}

InstallationDTO InstallationDTO::fromJson(const QJsonValue &json, const QString &path) {
    const JsonFields fields(json, path);
    InstallationDTO dto;
    dto.installationID = fields.integer(u"installationID");
    dto.name = fields.text(u"name");
    // Each central unit is an object of its own; only its "centralUnitID" is kept, and every
    // element must have one or the whole installation fails.
    const QJsonArray units = fields.array(u"centralUnits");
    for (qsizetype i = 0; i < units.size(); ++i) {
        // The element's path extends the "centralUnits" key's path with the index, so nested
        // failures stay traceable to the exact unit.
        const JsonFields unit(units[i], jsonIndexPath(fields.pathOf(u"centralUnits"), i));
        dto.centralUnitIDs.append(unit.integer(u"centralUnitID"));
    }
    return dto;
}

QJsonObject InstallationDTO::toJson() const {
    QJsonArray units;
    for (qint64 id : centralUnitIDs)
        units.append(QJsonObject{{QStringLiteral("centralUnitID"), id}});
    return {{QStringLiteral("installationID"), installationID},
            {QStringLiteral("name"), name},
            {QStringLiteral("centralUnits"), units}};
}

QString InstallationDTO::toString() const {
    return printed(toJson());
}

// The answer is an array at the top level, not an object holding "installations"; that key only
// names element paths here.
CloudInstallationsDTO CloudInstallationsDTO::fromJson(const QJsonValue &json) {
    return {listFromJson<InstallationDTO>(json, QStringLiteral("installations"))};
}

QJsonObject CloudInstallationsDTO::toJson() const {
    return {{QStringLiteral("installations"), listToJson(installations)}};
}

QString CloudInstallationsDTO::toString() const {
    return printed(toJson());
}

CloudConfigurationDTO CloudConfigurationDTO::fromJson(const QJsonValue &json, const QString &path) {
    const JsonFields fields(json, path);
    return {fields.integer(u"configurationID"), fields.text(u"name"), fields.integer(u"kmrNumber"),
            fields.integer(u"tarnelTimestamp"), fields.integer(u"idInTarnel")};
}

QJsonObject CloudConfigurationDTO::toJson() const {
    return {{QStringLiteral("configurationID"), configurationID},
            {QStringLiteral("name"), name},
            {QStringLiteral("kmrNumber"), kmrNumber},
            {QStringLiteral("tarnelTimestamp"), tarnelTimestamp},
            {QStringLiteral("idInTarnel"), idInTarnel}};
}

QString CloudConfigurationDTO::toString() const {
    return printed(toJson());
}

CloudConfigurationsDTO CloudConfigurationsDTO::fromJson(const QJsonValue &json) {
    return {listFromJson<CloudConfigurationDTO>(json, QStringLiteral("configurations"))};
}

QJsonObject CloudConfigurationsDTO::toJson() const {
    return {{QStringLiteral("configurations"), listToJson(configurations)}};
}

QString CloudConfigurationsDTO::toString() const {
    return printed(toJson());
}

CloudInstallationChannelDTO CloudInstallationChannelDTO::fromJson(const QJsonValue &json) {
    // An empty path marks this as a whole answer, never as an element of a list.
    const JsonFields fields(json, QString());
    CloudInstallationChannelDTO dto;
    dto.installationChannelID = fields.integer(u"installationChannelID");
    // "installation" and "device" must both be objects; of each only the id is kept, and toJson
    // writes them back as objects holding only that id.
    dto.installationID = fields.object(u"installation").integer(u"installationID");
    dto.deviceID = fields.object(u"device").integer(u"deviceID");
    dto.enabled = fields.flag(u"enabled");
    return dto;
}

QJsonObject CloudInstallationChannelDTO::toJson() const {
    return {{QStringLiteral("installationChannelID"), installationChannelID},
            {QStringLiteral("installation"),
             QJsonObject{{QStringLiteral("installationID"), installationID}}},
            {QStringLiteral("device"), QJsonObject{{QStringLiteral("deviceID"), deviceID}}},
            {QStringLiteral("enabled"), enabled}};
}

QString CloudInstallationChannelDTO::toString() const {
    return printed(toJson());
}

CloudDeviceDTO CloudDeviceDTO::fromJson(const QJsonValue &json) {
    // Read only as a whole answer, so failures are reported from the top level.
    const JsonFields fields(json, QString());
    CloudDeviceDTO dto;
    dto.deviceID = fields.integer(u"deviceID");
    dto.name = fields.text(u"name");
    // The nested user is read with the account reader, and its path makes a failure inside it name
    // "user" rather than the device.
    dto.user =
        CloudAccountLoginDTO::fromJson(fields.object(u"user").json(), fields.pathOf(u"user"));
    // Unlike an installation's central units, these elements are bare integers, each checked with
    // its own indexed path.
    const QJsonArray installations = fields.array(u"installations");
    for (qsizetype i = 0; i < installations.size(); ++i)
        dto.installations.append(
            jsonInteger(installations[i], jsonIndexPath(fields.pathOf(u"installations"), i)));
    dto.kmrNumber = fields.integer(u"kmrNumber");
    // Read last, after all required keys have passed.
    dto.created = fields.optionalInteger(u"created");
    return dto;
}

// "created" is always written, as null when absent, so the printed text has the same keys whether
// or not the answer held it.
QJsonObject CloudDeviceDTO::toJson() const {
    return {
        {QStringLiteral("deviceID"), deviceID},
        {QStringLiteral("name"), name},
        {QStringLiteral("user"), user.toJson()},
        {QStringLiteral("installations"), integersToJson(installations)},
        {QStringLiteral("kmrNumber"), kmrNumber},
        {QStringLiteral("created"), created ? QJsonValue(*created) : QJsonValue(QJsonValue::Null)}};
}

QString CloudDeviceDTO::toString() const {
    return printed(toJson());
}
