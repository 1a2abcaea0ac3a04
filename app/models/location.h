#pragma once

// One installation the user added, with how to reach it and the parsed
// configuration it was added with. A location carries exactly one of the two
// connection options.

#include "models/cloud_connection_options.h"
#include "models/local_connection_options.h"
#include "protocol/src/models/group.h"
#include "protocol/src/models/room_section.h"
#include "protocol/src/models/vexo_function.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Replacements for Location::copyWith. An absent value keeps the old one, so
// copyWith never clears a field; id, name, idInTarnel and the local options
// cannot be changed by it.
struct LocationChanges {
    std::optional<QString> alias{};
    std::optional<CloudConnectionOptions> cloudConnectionOptions{};
    std::optional<QString> configName{};
    std::optional<QDateTime> dateAdded{};
    std::optional<QList<int>> favorites{};
    std::optional<QList<VexoFunction>> functions{};
    std::optional<QList<Group>> groups{};
    std::optional<bool> hidden{};
    std::optional<QDateTime> lastUsed{};
    std::optional<int> passwordProtection{};
    std::optional<QDateTime> tarnelXmlConfigParsed{};
    std::optional<QString> tarnelversion{};
    std::optional<QList<RoomSection>> roomSections{};
    std::optional<bool> showError{};
};

struct Location {
    qint64 id = 0; // milliseconds since the epoch at creation; the demo has 99999
    QDateTime lastUsed;
    bool hidden = false; // a cloud location kept after a logout
    QString name;
    std::optional<QString> configName; // ParsedXML::configName
    QList<VexoFunction> functions;     // in parse order
    QList<int> favorites;              // VexoFunction::id() values, in the user's order
    std::optional<int> idInTarnel;     // identifies the configuration in the update check
    QDateTime tarnelXmlConfigParsed;   // when the stored configuration was parsed
    std::optional<CloudConnectionOptions> cloudConnectionOptions;
    std::optional<LocalConnectionOptions> localConnectionOptions;
    std::optional<QString> alias;         // the user's own name for it
    std::optional<QString> tarnelversion; // not stored: absent after a restart
    QList<Group> groups;
    QList<RoomSection> roomSections;
    int passwordProtection = -1; // names the group protecting the whole installation
    QDateTime dateAdded;
    std::optional<bool> showError; // whether device error badges are shown

    using Changes = LocationChanges;

    Location copyWith(const Changes &changes) const;

    // The alias unless it is absent or empty, else the name.
    QString getName() const;

    // The room sections in order that hold at least one function, plus
    // section "0", which is kept even when empty.
    QList<RoomSection> getRoomsSections() const;

    // More than two sections worth showing.
    bool hasRoomSections() const;

    // The functions without the camera entries, in order.
    QList<VexoFunction> getFunctionsWithoutCameras() const;

    friend bool operator==(const Location &, const Location &) = default;
};
