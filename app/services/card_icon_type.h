#pragma once

// The groups of the card icon catalogue. Each group is one folder of
// "assets/cardicons/".

#include <QList>
#include <QString>

enum class CardIconType {
    LIGHTS,
    DEVICES,
    MOODS,
    MOTORS,
    THERMOSTAT,
    AUDIO,
    SENSORS,
    CAMERA,
    CONTROL,
    CLOCK,
    ENGERGY, // spelled so: the name is printed and compared as it is
    PORTA,
    MISC,
};

// Every type, in declaration order.
const QList<CardIconType> &allCardIconTypes();

// The folder under "assets/cardicons/", for example "2-Lights".
QString cardIconFolder(CardIconType type);
// The number the folder name starts with.
int cardIconFolderNumber(CardIconType type);
// Position in the catalogue; MISC comes last.
int cardIconSortOrder(CardIconType type);
// The printed form: "CardIconType." followed by the name, for example "CardIconType.LIGHTS".
QString cardIconTypeName(CardIconType type);
