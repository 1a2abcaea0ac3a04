/*
 * Builds modified copies of a location and derives the views the screens need from its functions
 * and room sections.
 */
#include "models/location.h"

#include <QSet>

#include <algorithm>

Location Location::copyWith(const Changes &changes) const {
    // Starts from a full copy, so every field without a change keeps its value.
    Location next = *this;
    // For fields that are optional themselves, the optional is assigned as a whole. An alias set
    // to "" is stored, but getName() still falls back to the name.
    if (changes.alias)
        next.alias = changes.alias;
    if (changes.cloudConnectionOptions)
        next.cloudConnectionOptions = changes.cloudConnectionOptions;
    if (changes.configName)
        next.configName = changes.configName;
    if (changes.dateAdded)
        next.dateAdded = *changes.dateAdded;
    if (changes.favorites)
        next.favorites = *changes.favorites;
    if (changes.functions)
        next.functions = *changes.functions;
    if (changes.groups)
        next.groups = *changes.groups;
    if (changes.hidden)
        next.hidden = *changes.hidden;
    if (changes.lastUsed)
        next.lastUsed = *changes.lastUsed;
    if (changes.passwordProtection)
        next.passwordProtection = *changes.passwordProtection;
    if (changes.tarnelXmlConfigParsed)
        next.tarnelXmlConfigParsed = *changes.tarnelXmlConfigParsed;
    if (changes.tarnelversion)
        next.tarnelversion = changes.tarnelversion;
    if (changes.roomSections)
        next.roomSections = *changes.roomSections;
    if (changes.showError)
        next.showError = changes.showError;
    return next;
}

QString Location::getName() const {
    return alias && !alias->isEmpty() ? *alias : name;
}

QList<RoomSection> Location::getRoomsSections() const {
    QSet<QString> used;
    // Collects the section ids referred to by any function; a missing section yields an empty id.
    for (const VexoFunction &function : functions)
        used.insert(function.roomsection);
    QList<RoomSection> sections;
    // The order and any repeats follow roomSections. Example: sections "0", "1" and "2" with
    // functions only in "2" give "0" and "2".
    for (const RoomSection &section : roomSections) {
        if (section.id == QLatin1String("0") || used.contains(section.id))
            sections.append(section);
    }
    return sections;
}

bool Location::hasRoomSections() const {
    // Counts only the sections getRoomsSections() keeps, including "0".
    return getRoomsSections().size() > 2;
}

QList<VexoFunction> Location::getFunctionsWithoutCameras() const {
    const auto isCamera = [](const VexoFunction &f) {
        return f.vexoFunctionType == FunctionType::CAMERA;
    };
    // Without cameras the list is shared rather than copied function by function.
    if (std::none_of(functions.cbegin(), functions.cend(), isCamera))
        return functions;
    QList<VexoFunction> result;
    // Reserves for the whole list, since at most that many are kept.
    result.reserve(functions.size());
    // remove_copy_if keeps the order of the remaining functions.
    std::remove_copy_if(functions.cbegin(), functions.cend(), std::back_inserter(result), isCamera);
    return result;
}
