/*
 * Builds fixed Location values whose six functions each fill a different optional settings block.
 * asStored applies the changes a store read makes, and the describe overloads flatten every field
 * into one comparable string. sampleCloudLocation uses all six functions and cloud options;
 * sampleLocalLocation uses the first two functions and local options. Their parameters let a test
 * build several distinct locations.
 */
#pragma once

// Locations for the store and repository tests: a cloud and a local one whose
// functions carry every kind of per-function settings, and a full text form
// for comparing them (Location and VexoFunction compare by id alone).

#include "models/location.h"

#include <QDateTime>
#include <QStringList>

namespace testsupport {

// Returns the same six functions in the same order on every call: light, blind, thermostat,
// speakers, door, fan. sampleLocalLocation takes the first two.
inline QList<VexoFunction> sampleFunctions() {
    QList<VexoFunction> functions;

    VexoFunction light;
    light.name = QStringLiteral("Ceiling");
    light.room = QStringLiteral("Kitchen");
    light.vexoFunctionCategory = FunctionCategory::LIGHTS;
    light.readOnly = false;
    light.passWordProtectedInt = 0;
    light.address = {1, 2, 5};
    light.vexoFunctionType = FunctionType::DIMMER;
    light.roomsection = QStringLiteral("1");
    light.picture = QStringLiteral("lamp");
    AudioSourceConfig radio;
    radio.number = 1;
    // There are ten presets with empty slots between them. describe joins them to "Radio 1,Radio
    // 2,,,,,,,,Jazz", so the empty slots and their positions stay visible.
    radio.presets = {
        QStringLiteral("Radio 1"), QStringLiteral("Radio 2"), {}, {}, {}, {}, {}, {}, {},
        QStringLiteral("Jazz")};
    AudioSourceConfig tuner;
    tuner.number = 2;
    light.audioSourceConfig = QList<AudioSourceConfig>{radio, tuner};
    functions.append(light);

    // Its icon says LIGHTS, its category attribute MOTORS: the attribute wins.
    VexoFunction blind;
    blind.name = QStringLiteral("Blind");
    blind.room = QStringLiteral("Living");
    blind.vexoFunctionCategory = FunctionCategory::LIGHTS;
    blind.categoryNumber = 6;
    blind.readOnly = true;
    blind.passWordProtectedInt = 3;
    blind.address = {1, 6, 2};
    blind.vexoFunctionType = FunctionType::MOTOR;
    blind.roomsection = QStringLiteral("2");
    MotorConfig motor;
    motor.zeroText = QStringLiteral("Open");
    motor.hundredText = QStringLiteral("Closed");
    motor.zeroArrow = MotorIcon::UP;
    motor.hundredArrow = MotorIcon::ROTATE_COUNTER_CLOCKWISE;
    motor.levelIndication = LevelIndication::ONLY_0_AND_100;
    motor.up = 5;
    motor.down = 95;
    blind.motorConfig = motor;
    functions.append(blind);

    VexoFunction thermostat;
    thermostat.name = QStringLiteral("Floor heating");
    thermostat.room = QStringLiteral("Bathroom");
    thermostat.vexoFunctionCategory = FunctionCategory::THERMOSTAT;
    // The -1 differs from the 0 and 3 of the other functions, so describe's "pin=" field also
    // covers a negative value.
    thermostat.passWordProtectedInt = -1;
    thermostat.address = {2, 20, 1};
    thermostat.vexoFunctionType = FunctionType::SENSOR;
    thermostat.roomsection = QStringLiteral("0");
    SensorConfig sensor;
    sensor.type = SensorType::UNDER_FLOOR;
    sensor.speedcount = 3;
    sensor.iscontrolled = true;
    sensor.measurement = true;
    sensor.pulsperunit = 1000;
    sensor.unit = QStringLiteral("°C");
    sensor.rtunit = QStringLiteral("W");
    sensor.dec = 1;
    sensor.showRealTime = true;
    sensor.rtunitsperunit = 60;
    sensor.timebase = 3600;
    // The bounds are a fraction and a negative number; describe prints them with
    // QString::arg(double) as -12.5 and 40.75.
    sensor.min = -12.5;
    sensor.max = 40.75;
    sensor.sign = 1;
    thermostat.sensorConfig = sensor;
    functions.append(thermostat);

    VexoFunction speakers;
    speakers.name = QStringLiteral("Speakers");
    speakers.room = QStringLiteral("Living");
    speakers.vexoFunctionCategory = FunctionCategory::AUDIO;
    speakers.passWordProtectedInt = 0;
    speakers.address = {1, 31, 4};
    speakers.vexoFunctionType = FunctionType::AUDIO_ZONE;
    speakers.roomsection = QStringLiteral("2");
    AudioZoneConfig zone;
    // Both lists have eight entries. describe prints them as "Radio,Tuner,,,,,," and
    // "Aux,,,,,,,TV".
    zone.sources = {QStringLiteral("Radio"), QStringLiteral("Tuner"), {}, {}, {}, {}, {}, {}};
    zone.inputs = {QStringLiteral("Aux"), {}, {}, {}, {}, {}, {}, QStringLiteral("TV")};
    zone.volumeSet = true;
    speakers.audioZoneConfig = zone;
    functions.append(speakers);

    VexoFunction door;
    door.name = QStringLiteral("Front door");
    door.room = QStringLiteral("Hall");
    door.vexoFunctionCategory = FunctionCategory::CAMERA;
    // The address starts at -1, and passWordProtectedInt, readOnly and roomsection are left at
    // their defaults.
    door.address = {-1, 1003, 7};
    door.vexoFunctionType = FunctionType::CAMERA;
    CameraConfig camera;
    camera.key = 7;
    camera.url = QStringLiteral("rtsp://192.168.1.40/stream");
    camera.name = QStringLiteral("Door cam");
    camera.username = QStringLiteral("viewer");
    camera.password = QStringLiteral("s3cret!");
    camera.videocodec = 1;
    camera.cloudport = 8554;
    door.cameraConfig = camera;
    functions.append(door);

    VexoFunction fan;
    fan.name = QStringLiteral("Ventilation");
    fan.room = QStringLiteral("Attic");
    fan.vexoFunctionCategory = FunctionCategory::CONTROL;
    fan.passWordProtectedInt = 0;
    fan.address = {1, 19, 9};
    fan.vexoFunctionType = FunctionType::FAN_VENTILATOR;
    fan.roomsection = QStringLiteral("3");
    fan.ventilatorConfig = VentilatorConfig{QStringLiteral("Main unit"), 2};
    functions.append(fan);

    return functions;
}

// The defaults always give the same location. Passing another id, installationId or lastUsedMs
// gives one that differs only in those fields.
inline Location sampleCloudLocation(qint64 id = 1700000, int installationId = 4242,
                                    qint64 lastUsedMs = 1700000300123) {
    Location location;
    location.id = id;
    location.lastUsed = QDateTime::fromMSecsSinceEpoch(lastUsedMs);
    location.name = QStringLiteral("Beach house");
    location.configName = QStringLiteral("beach-2023");
    location.functions = sampleFunctions();
    // The favorites are the blind's id and then the light's, so describe also shows their order.
    location.favorites = {location.functions[1].id(), location.functions[0].id()};
    location.idInTarnel = 77;
    location.tarnelXmlConfigParsed = QDateTime::fromMSecsSinceEpoch(1690000000456);
    CloudConnectionOptions cloud;
    cloud.username = QStringLiteral("ui_40731_17");
    cloud.password = QStringLiteral("Xy1Bm6Nw4Pj6Oq3M");
    cloud.email = QStringLiteral("owner@example.com");
    cloud.installationId = installationId;
    cloud.installationChannelId = 901;
    cloud.xmlCreationDate = QDateTime::fromMSecsSinceEpoch(1680000000000);
    cloud.xmlCentrales = QStringLiteral("1;2");
    location.cloudConnectionOptions = cloud;
    location.alias = QStringLiteral("Summer place");
    location.tarnelversion = QStringLiteral("5.2.1");
    location.groups = {{QStringLiteral("3"), QStringLiteral("Garage"),
                        QStringLiteral("fEqNCco3Yq9h5ZUglD3CZJT4lBs=")},
                       {QStringLiteral("4"), QStringLiteral("Whole house"),
                        QStringLiteral("Ve/sTLFhHeNPDdWKKvF8YlGa5mM=")}};
    location.roomSections = {
        {QStringLiteral("1"), QStringLiteral("Ground floor"), QStringLiteral("1")},
        {QStringLiteral("2"), QStringLiteral("First floor"), QStringLiteral("2")}};
    location.passwordProtection = 4;
    // Qt::UTC here, while the other times keep the local-time default of fromMSecsSinceEpoch.
    // describe therefore prints "1695000000789/1" here and ".../0" for lastUsed.
    location.dateAdded = QDateTime::fromMSecsSinceEpoch(1695000000789, Qt::UTC);
    location.showError = true;
    return location;
}

inline Location sampleLocalLocation(qint64 id = 1600000,
                                    const QString &ip = QStringLiteral("192.168.1.10"),
                                    qint64 lastUsedMs = 1700000100000) {
    Location location;
    location.id = id;
    location.lastUsed = QDateTime::fromMSecsSinceEpoch(lastUsedMs);
    // The name includes ip, so local locations built for different addresses also differ by name.
    location.name = QStringLiteral("Home ") + ip;
    location.configName = QStringLiteral("home");
    // Only the light and the blind; no favorites, groups or cloud options are set.
    location.functions = sampleFunctions().mid(0, 2);
    location.tarnelXmlConfigParsed = QDateTime::fromMSecsSinceEpoch(1690000000000);
    location.localConnectionOptions = LocalConnectionOptions{
        ip, QDateTime::fromMSecsSinceEpoch(1680000000000), QStringLiteral("1")};
    // The explicit Qt::LocalTime makes describe print "1695000000000/0".
    location.dateAdded = QDateTime::fromMSecsSinceEpoch(1695000000000, Qt::LocalTime);
    location.showError = false;
    return location;
}

// The location as the store gives it back: without tarnelversion, and each
// function's category attribute the number of its effective category.
inline Location asStored(Location location) {
    location.tarnelversion.reset();
    for (VexoFunction &function : location.functions) {
        // Both category fields end up naming category()'s result, so a function whose category
        // attribute and icon category disagreed comes out consistent.
        function.vexoFunctionCategory = function.category();
        function.categoryNumber = functionCategoryNumber(function.category());
    }
    return location;
}

inline QString describe(const std::optional<QString> &text) {
    // An empty string prints as "" and a missing one as none, so describe tells them apart.
    return text ? u'"' + *text + u'"' : QStringLiteral("none");
}

inline QString describe(const std::optional<int> &value) {
    return value ? QString::number(*value) : QStringLiteral("none");
}

inline QString describe(const QDateTime &dateTime) {
    // Two times at the same instant but with different time specs describe differently, because
    // the spec's number follows the slash.
    return dateTime.isValid() ? QString::number(dateTime.toMSecsSinceEpoch()) + u'/' +
                                    QString::number(dateTime.timeSpec())
                              : QStringLiteral("invalid");
}

// Every field, nested settings included.
inline QString describe(const VexoFunction &f) {
    // The order is fixed: name, room and category name, then labelled fields with the address and
    // type. Each settings block that is present adds parts; absent blocks add nothing.
    QStringList parts{
        f.name,
        f.room,
        functionCategoryName(f.vexoFunctionCategory),
        QStringLiteral("cat=") + describe(f.categoryNumber),
        QStringLiteral("pic=") + describe(f.picture),
        QStringLiteral("ro=%1").arg(f.readOnly),
        QStringLiteral("pin=%1").arg(f.passWordProtectedInt),
        f.address.toString(),
        functionTypeName(f.vexoFunctionType),
        QStringLiteral("section=") + f.roomsection,
    };
    if (const auto &m = f.motorConfig)
        parts << QStringLiteral("motor(%1,%2,%3,%4,%5,%6,%7)")
                     .arg(describe(m->zeroText), describe(m->hundredText),
                          printedForm(m->zeroArrow), printedForm(m->hundredArrow),
                          printedForm(m->levelIndication))
                     .arg(m->up)
                     .arg(m->down);
    if (const auto &s = f.sensorConfig)
        parts << QStringLiteral("sensor(%1,%2,%3,%4,%5,%6,%7,%8,%9")
                     .arg(printedForm(s->type))
                     .arg(s->speedcount)
                     .arg(s->iscontrolled)
                     .arg(s->measurement)
                     .arg(s->pulsperunit)
                     .arg(s->unit, s->rtunit)
                     .arg(s->dec)
                     .arg(s->showRealTime)
              << QStringLiteral("%1,%2,%3,%4,%5)")
                     .arg(s->rtunitsperunit)
                     .arg(s->timebase)
                     .arg(s->min)
                     .arg(s->max)
                     .arg(s->sign);
    if (const auto &c = f.cameraConfig)
        parts << QStringLiteral("camera(%1,%2,%3,%4,%5,%6,%7)")
                     .arg(c->key)
                     .arg(c->url, c->name, c->username, c->password)
                     .arg(c->videocodec)
                     .arg(c->cloudport);
    if (const auto &z = f.audioZoneConfig)
        parts << QStringLiteral("zone(%1|%2|%3)")
                     .arg(z->sources.join(u','), z->inputs.join(u','))
                     .arg(z->volumeSet);
    if (const auto &sources = f.audioSourceConfig) {
        // Each source adds its own part; for the light these are "source(1:Radio 1,Radio
        // 2,,,,,,,,Jazz)" and then the tuner's.
        for (const AudioSourceConfig &a : *sources)
            parts << QStringLiteral("source(%1:%2)").arg(a.number).arg(a.presets.join(u','));
    }
    if (const auto &v = f.ventilatorConfig)
        parts << QStringLiteral("fan(%1,%2)").arg(v->name).arg(v->speedmode);
    return parts.join(u' ');
}

inline QString describe(const Location &l) {
    QStringList parts{
        QString::number(l.id),
        QStringLiteral("lastUsed=") + describe(l.lastUsed),
        QStringLiteral("hidden=%1").arg(l.hidden),
        l.name,
        QStringLiteral("config=") + describe(l.configName),
        QStringLiteral("idInTarnel=") + describe(l.idInTarnel),
        QStringLiteral("parsed=") + describe(l.tarnelXmlConfigParsed),
        QStringLiteral("alias=") + describe(l.alias),
        QStringLiteral("tarnelversion=") + describe(l.tarnelversion),
        QStringLiteral("pp=%1").arg(l.passwordProtection),
        QStringLiteral("added=") + describe(l.dateAdded),
        QStringLiteral("showError=") +
            (l.showError ? QString::number(*l.showError) : QStringLiteral("none")),
    };
    QStringList favorites;
    for (int favorite : l.favorites)
        favorites << QString::number(favorite);
    parts << QStringLiteral("favorites=") + favorites.join(u',');
    if (const auto &c = l.cloudConnectionOptions)
        parts << QStringLiteral("cloud(%1,%2,%3,%4,%5,%6,%7)")
                     .arg(c->username, c->password, c->email)
                     .arg(c->installationId)
                     .arg(describe(c->installationChannelId), describe(c->xmlCreationDate),
                          c->xmlCentrales);
    if (const auto &o = l.localConnectionOptions)
        parts << QStringLiteral("local(%1,%2,%3)")
                     .arg(o->ipAddress, describe(o->xmlCreationDate), o->xmlCentrales);
    for (const Group &g : l.groups)
        parts << QStringLiteral("group(%1,%2,%3)").arg(g.id, g.name, g.hash);
    for (const RoomSection &s : l.roomSections)
        parts << QStringLiteral("section(%1,%2,%3)").arg(s.id, s.name, s.sortOrder);
    for (const VexoFunction &f : l.functions)
        parts << QStringLiteral("\n  ") + describe(f);
    return parts.join(u' ');
}

} // namespace testsupport
