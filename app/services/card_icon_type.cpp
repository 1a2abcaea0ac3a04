/*
 * Describes each card icon type with one constant row: its enum name, its folder under the card
 * icon assets, the number that folder starts with and its catalogue position. Each lookup indexes
 * the table by the enumerator's value, so the rows must stay in enum declaration order.
 */
#include "services/card_icon_type.h"

namespace {

struct TypeInfo {
    CardIconType type;
    const char *name;
    const char *folder;
    int number;
    // MISC's 128 puts it after every other type, whose orders run from 1 to 12.
    int sortOrder;
};

constexpr TypeInfo kTypes[] = {
    {CardIconType::LIGHTS, "LIGHTS", "2-Lights", 2, 1},
    {CardIconType::DEVICES, "DEVICES", "1-Devices", 1, 2},
    {CardIconType::MOODS, "MOODS", "7-Moods", 7, 3},
    {CardIconType::MOTORS, "MOTORS", "6-Motors", 6, 4},
    {CardIconType::THERMOSTAT, "THERMOSTAT", "15-Thermostat", 15, 5},
    {CardIconType::AUDIO, "AUDIO", "9-Audio", 9, 6},
    {CardIconType::SENSORS, "SENSORS", "3-Sensors", 3, 7},
    {CardIconType::CAMERA, "CAMERA", "12-Camera", 12, 8},
    {CardIconType::CONTROL, "CONTROL", "8-Control", 8, 9},
    {CardIconType::CLOCK, "CLOCK", "13-Clock", 13, 10},
    {CardIconType::ENGERGY, "ENGERGY", "16-Energy", 16, 11},
    {CardIconType::PORTA, "PORTA", "17-Porta", 17, 12},
    {CardIconType::MISC, "MISC", "10-Other", 10, 128},
};

// CardIconType::MOODS has value 2 and reads the third row, "7-Moods"; a new enumerator needs a row
// at the same position.
const TypeInfo &info(CardIconType type) {
    return kTypes[static_cast<int>(type)];
}

} // namespace

const QList<CardIconType> &allCardIconTypes() {
    // Built once, on the first call; later calls return the same list.
    static const QList<CardIconType> types = [] {
        QList<CardIconType> list;
        for (const TypeInfo &entry : kTypes)
            list.append(entry.type);
        return list;
    }();
    return types;
}

QString cardIconFolder(CardIconType type) {
    return QString::fromLatin1(info(type).folder);
}

int cardIconFolderNumber(CardIconType type) {
    return info(type).number;
}

int cardIconSortOrder(CardIconType type) {
    return info(type).sortOrder;
}

QString cardIconTypeName(CardIconType type) {
    return QStringLiteral("CardIconType.") + QString::fromLatin1(info(type).name);
}
