/*
 * Maps a location's cloud and local connection options to records. Both store the XML creation
 * date as milliseconds since the epoch and rebuild it with QDateTime::fromMSecsSinceEpoch. The
 * cloud record also carries credentials, an installation id and an optional channel id, which is
 * written as null when it is absent.
 */
#include "persistence/records/connection_options_entities.h"

#include "persistence/records/entity_fields.h"

using namespace entityfields;

namespace {

// An invalid date is stored as 0, so reading it back gives a valid QDateTime at the epoch rather
// than an invalid one.
qint64 connectionOptionsMsEpoch(const QDateTime &dateTime) {
    return dateTime.isValid() ? dateTime.toMSecsSinceEpoch() : 0;
}

} // namespace

std::shared_ptr<CloudConnectionOptionsEntity>
CloudConnectionOptionsEntity::fromModel(const CloudConnectionOptions &options) {
    auto e = std::make_shared<CloudConnectionOptionsEntity>();
    e->username = options.username;
    e->password = options.password;
    e->email = options.email;
    e->installationId = options.installationId;
    e->xmlCreationDateMsEpoch = connectionOptionsMsEpoch(options.xmlCreationDate);
    e->xmlCentrales = options.xmlCentrales;
    // When the model has no channel id the entity field stays empty, and writeRecord stores null
    // at position 6.
    if (options.installationChannelId)
        e->installationChannelId = *options.installationChannelId;
    return e;
}

CloudConnectionOptions CloudConnectionOptionsEntity::toModel() const {
    CloudConnectionOptions options;
    options.username = username;
    options.password = password;
    options.email = email;
    options.installationId = int(installationId);
    // A null field 6 leaves the model's default channel id untouched.
    if (installationChannelId)
        options.installationChannelId = int(*installationChannelId);
    // A stored 0, which is what an invalid date was saved as, comes back as the epoch and not as
    // an invalid date.
    options.xmlCreationDate = QDateTime::fromMSecsSinceEpoch(xmlCreationDateMsEpoch);
    options.xmlCentrales = xmlCentrales;
    return options;
}

RecordFields
CloudConnectionOptionsAdapter::writeRecord(const CloudConnectionOptionsEntity &e) const {
    // Seven fields are written; only position 6 may be null, through orNull.
    return fieldsFor(7)
        .add(0, e.username)
        .add(1, e.password)
        .add(2, e.email)
        .add(3, e.installationId)
        .add(4, e.xmlCreationDateMsEpoch)
        .add(5, e.xmlCentrales)
        .add(6, orNull(e.installationChannelId));
}

std::shared_ptr<CloudConnectionOptionsEntity>
CloudConnectionOptionsAdapter::readRecord(const RecordFields &f) const {
    auto e = std::make_shared<CloudConnectionOptionsEntity>();
    e->username = text(f, 0, Name("username"));
    e->password = text(f, 1, Name("password"));
    e->email = text(f, 2, Name("email"));
    e->installationId = integer(f, 3, Name("installationId"));
    e->xmlCreationDateMsEpoch = integer(f, 4, Name("xmlCreationDateMsEpoch"));
    e->xmlCentrales = text(f, 5, Name("xmlCentrales"));
    // optionalInteger accepts null, while the readers above it throw StoreError when their field
    // is null or missing.
    e->installationChannelId = optionalInteger(f, 6, Name("installationChannelId"));
    return e;
}

std::shared_ptr<LocalConnectionOptionsEntity>
LocalConnectionOptionsEntity::fromModel(const LocalConnectionOptions &options) {
    auto e = std::make_shared<LocalConnectionOptionsEntity>();
    e->ipAddress = options.ipAddress;
    e->xmlCreationDateMsEpoch = connectionOptionsMsEpoch(options.xmlCreationDate);
    e->xmlCentrales = options.xmlCentrales;
    return e;
}

LocalConnectionOptions LocalConnectionOptionsEntity::toModel() const {
    // The values are given in the model's member order: address, creation date, XML.
    return {ipAddress, QDateTime::fromMSecsSinceEpoch(xmlCreationDateMsEpoch), xmlCentrales};
}

RecordFields
LocalConnectionOptionsAdapter::writeRecord(const LocalConnectionOptionsEntity &e) const {
    // The field positions are shared with readRecord below.
    return fieldsFor(3).add(0, e.ipAddress).add(1, e.xmlCreationDateMsEpoch).add(2, e.xmlCentrales);
}

std::shared_ptr<LocalConnectionOptionsEntity>
LocalConnectionOptionsAdapter::readRecord(const RecordFields &f) const {
    auto e = std::make_shared<LocalConnectionOptionsEntity>();
    e->ipAddress = text(f, 0, Name("ipAddress"));
    e->xmlCreationDateMsEpoch = integer(f, 1, Name("xmlCreationDateMsEpoch"));
    e->xmlCentrales = text(f, 2, Name("xmlCentrales"));
    return e;
}
