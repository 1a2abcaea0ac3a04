#pragma once

// The result of parsing one installation configuration.

#include "protocol/src/models/group.h"
#include "protocol/src/models/room_section.h"
#include "protocol/src/models/vexo_function.h"

#include <QDateTime>
#include <QList>
#include <QString>

struct ParsedXML {
    QList<VexoFunction> functions; // page by page, in document order
    QDateTime creationDate;        // local time, midnight
    QString centrales;             // the installation's central units, as written
    QString configName;
    QString tarnelversion;
    QList<Group> groups;
    QList<RoomSection> roomSections;
    int passwordProtection = -1; // names the PIN group protecting the whole installation
    bool showError = false;

    bool passwordProtected() const { return isPinProtection(passwordProtection); }

    // Local midnight of the day given by its parts; out-of-range parts carry
    // into the neighbouring month and year (day 0 is the previous month's last
    // day, month 0 the previous year's December). Invalid when the parts
    // carry beyond what a date-time can hold.
    static QDateTime creationDateOf(int year, int month, int day);

    // "ParsedXML{creationDate: 2024-03-05 00:00:00.000, centrales: <centrales>}"
    QString toString() const;
};
