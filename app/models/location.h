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
#include <QObject>
#include <QString>

#include <optional>

// The fields Location::copyWith may replace; an unset member leaves the
// field as it is (so nothing can be cleared this way). The identity (id,
// name, idInTarnel) and the local options are deliberately not here.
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

// QML reads what the screens show of it as a gadget; the connection options
// (which hold credentials) and the groups' code hashes stay in C++.
struct Location {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString alias READ aliasText)
    Q_PROPERTY(QString displayName READ getName)
    Q_PROPERTY(QString configName READ configNameText)
    Q_PROPERTY(QList<int> favorites MEMBER favorites)
    // The sections worth offering in the filter: see getRoomsSections().
    Q_PROPERTY(QList<RoomSection> roomsSections READ getRoomsSections)
    Q_PROPERTY(bool hasRoomSections READ hasRoomSections)
    Q_PROPERTY(bool isLocal READ isLocal)
    Q_PROPERTY(bool isCloud READ isCloud)
    Q_PROPERTY(bool showError READ showsErrors)
    Q_PROPERTY(int passwordProtection MEMBER passwordProtection)
    Q_PROPERTY(QDateTime lastUsed MEMBER lastUsed)
    Q_PROPERTY(QDateTime dateAdded MEMBER dateAdded)

public:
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

    // The user's alias when one is set (non-empty), otherwise the name.
    QString getName() const;

    // The room sections in order that hold at least one function, plus
    // section "0", which is kept even when empty.
    QList<RoomSection> getRoomsSections() const;

    // More than two sections worth showing.
    bool hasRoomSections() const;

    // The functions without the camera entries, in order.
    QList<VexoFunction> getFunctionsWithoutCameras() const;

    QString aliasText() const { return alias.value_or(QString()); }
    QString configNameText() const { return configName.value_or(QString()); }
    bool isLocal() const { return localConnectionOptions.has_value(); }
    bool isCloud() const { return cloudConnectionOptions.has_value(); }
    // Whether device error badges are shown; absent counts as yes.
    bool showsErrors() const { return showError.value_or(true); }

    friend bool operator==(const Location &, const Location &) = default;
};
