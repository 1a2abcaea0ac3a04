#pragma once

// A section of rooms; pages refer to it by id, and "0" means no section.

#include <QObject>
#include <QString>

struct RoomSection {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)

public:
    QString id;
    QString name;
    QString sortOrder; // kept as the configuration wrote it

    friend bool operator==(const RoomSection &, const RoomSection &) = default;
};
