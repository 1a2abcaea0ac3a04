/*
 * Unit tests for Location and for the mappers that turn locations into picker entries. Helpers in
 * the anonymous namespace build functions, room sections, dates and a fully populated Location.
 * The tests check display names, which room sections are shown, camera filtering, copyWith
 * semantics, that every field takes part in operator==, and the sorting and active marking done by
 * mapAppLocations. Each test starts from a fresh fullLocation(), so edits made in one row never
 * reach another.
 */
#include "models/location.h"
#include "models/location_mappers.h"
#include "support/test_metatypes.h"

#include <QTest>

#include <functional>

// Lets QtTest store a per-row mutator of a Location in a data column.
Q_DECLARE_METATYPE(std::function<void(Location &)>)

namespace {

// Builds a function in room "Hall" at the given address. The roomsection defaults to "0", and the
// roomSections rows show that section "0" is kept even when no function uses it.
VexoFunction function(const QString &name, VexoAddress address, FunctionType type,
                      const QString &roomsection = QStringLiteral("0")) {
    VexoFunction f;
    f.name = name;
    f.room = QStringLiteral("Hall");
    f.address = address;
    f.vexoFunctionType = type;
    f.roomsection = roomsection;
    return f;
}

// Makes a section whose id, display name "Section <id>" and third field all come from one id, so
// sectionIds can identify it.
RoomSection section(const char *id) {
    return {QLatin1String(id), QLatin1String("Section ") + QLatin1String(id), QLatin1String(id)};
}

// Noon on the given day of March 2024. Different days give different, ordered timestamps for the
// date fields and for the sorting in mapAppLocations.
QDateTime at(int day) {
    return QDateTime(QDate(2024, 3, day), QTime(12, 0));
}

// A local location with every field set to something other than its default.
Location fullLocation() {
    Location location;
    location.id = 1710417600000;
    location.lastUsed = at(14);
    location.name = QStringLiteral("Jansen residence");
    location.configName = QStringLiteral("House 2024");
    location.functions = {function("Light", {1, 1, 2}, FunctionType::RELAY, "1"),
                          function("Shutter", {1, 6, 1}, FunctionType::MOTOR, "2")};
    // Stores the id() of the second function, so the favorite refers to a function that is really
    // in the list.
    location.favorites = {location.functions[1].id()};
    location.idInTarnel = 42;
    location.tarnelXmlConfigParsed = at(13);
    location.localConnectionOptions =
        LocalConnectionOptions{QStringLiteral("192.168.1.10"), at(1), QStringLiteral("1,2")};
    location.alias = QStringLiteral("Home");
    location.tarnelversion = QStringLiteral("TARNEL SUITE V4.2.1.0");
    location.groups = {Group{QStringLiteral("1"), QStringLiteral("Parents"), QStringLiteral("h")}};
    location.roomSections = {section("0"), section("1"), section("2")};
    location.passwordProtection = 1;
    location.dateAdded = at(2);
    location.showError = true;
    return location;
}

// Cloud options for copyWith and for the equality row. fullLocation leaves cloudConnectionOptions
// unset, so assigning these makes the location differ.
CloudConnectionOptions locationCloudOptions() {
    return {QStringLiteral("ui_40731_17"),
            QStringLiteral("secret"),
            QStringLiteral("a@b.example"),
            777,
            55,
            at(1),
            QStringLiteral("1")};
}

// Reduces sections to their ids, so a failing QCOMPARE lists readable ids.
QStringList sectionIds(const QList<RoomSection> &sections) {
    QStringList ids;
    for (const RoomSection &s : sections)
        ids.append(s.id);
    return ids;
}

} // namespace

class TestLocation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void getName_data();
    void getName();
    void roomSections_data();
    void roomSections();
    void functionsWithoutCameras();
    void copyWithKeepsWhatIsNotGiven();
    void copyWithReplacesWhatIsGiven();
    void everyPropertyTakesPartInEquality_data();
    void everyPropertyTakesPartInEquality();
    void mapAppLocations_data();
    void mapAppLocations();
};

// An absent alias and an empty alias both fall back to name; only a non-empty alias replaces it.
void TestLocation::getName_data() {
    QTest::addColumn<std::optional<QString>>("alias");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no alias") << std::optional<QString>() << "Jansen residence";
    QTest::newRow("empty alias") << std::optional<QString>(QString()) << "Jansen residence";
    QTest::newRow("alias") << std::optional<QString>(QStringLiteral("Home")) << "Home";
}

void TestLocation::getName() {
    QFETCH(std::optional<QString>, alias);
    QFETCH(QString, expected);
    Location location = fullLocation();
    location.alias = alias;
    QCOMPARE(location.getName(), expected);

    // The picker entry from mapAppLocation must show the same name, which keeps the two naming
    // paths in step.
    LocationPickerLocation entry = mapAppLocation(location, false);
    QCOMPARE(entry.getName(), expected);
}

// getRoomsSections keeps the listed sections that some function uses, plus section "0" when it is
// listed even if unused. Results follow the order of roomSections, and functions in unlisted
// sections add nothing. hasRoomSections is true in the rows where functions use at least two
// listed sections, and false where they use one or none.
void TestLocation::roomSections_data() {
    QTest::addColumn<QList<RoomSection>>("sections");
    QTest::addColumn<QStringList>("functionSections");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("hasRoomSections");

    const QList<RoomSection> zeroOneTwo{section("0"), section("1"), section("2")};
    QTest::newRow("only 1 used, 0 kept empty")
        << zeroOneTwo << QStringList{"1", "1"} << QStringList{"0", "1"} << false;
    QTest::newRow("all three used")
        << zeroOneTwo << QStringList{"0", "1", "2"} << QStringList{"0", "1", "2"} << true;
    QTest::newRow("0 empty still counts")
        << zeroOneTwo << QStringList{"1", "2"} << QStringList{"0", "1", "2"} << true;
    QTest::newRow("three used without 0")
        << QList<RoomSection>{section("1"), section("2"), section("3")}
        << QStringList{"3", "1", "2"} << QStringList{"1", "2", "3"} << true;
    QTest::newRow("order of the sections, not of the functions")
        << QList<RoomSection>{section("2"), section("0"), section("1")} << QStringList{"1", "2"}
        << QStringList{"2", "0", "1"} << true;
    QTest::newRow("functions in unknown sections")
        << zeroOneTwo << QStringList{"7", "9"} << QStringList{"0"} << false;
    QTest::newRow("no sections") << QList<RoomSection>() << QStringList{"0", "1"} << QStringList()
                                 << false;
}

void TestLocation::roomSections() {
    QFETCH(QList<RoomSection>, sections);
    QFETCH(QStringList, functionSections);
    QFETCH(QStringList, expected);
    QFETCH(bool, hasRoomSections);

    Location location = fullLocation();
    location.roomSections = sections;
    // Removes fullLocation's two functions, so only this row's functions decide which sections are
    // used.
    location.functions.clear();
    // Raising the third address part for each new function keeps every address distinct.
    int load = 1;
    for (const QString &id : functionSections)
        location.functions.append(function("f", {1, 1, load++}, FunctionType::RELAY, id));

    QCOMPARE(sectionIds(location.getRoomsSections()), expected);
    QCOMPARE(location.hasRoomSections(), hasRoomSections);
}

void TestLocation::functionsWithoutCameras() {
    Location location = fullLocation();
    location.functions = {function("Door", {-1, 1003, 1}, FunctionType::CAMERA),
                          function("Light", {1, 1, 2}, FunctionType::RELAY),
                          function("Garden", {-1, 1003, 2}, FunctionType::CAMERA),
                          function("Dimmer", {1, 2, 4}, FunctionType::DIMMER)};
    // Both CAMERA-typed entries must be dropped, and Light and Dimmer must keep their order. The
    // final size check shows that location.functions itself is left with all four entries.
    const QList<VexoFunction> rest = location.getFunctionsWithoutCameras();
    QCOMPARE(rest.size(), 2);
    QCOMPARE(rest[0].name, QStringLiteral("Light"));
    QCOMPARE(rest[1].name, QStringLiteral("Dimmer"));
    QCOMPARE(location.functions.size(), 4);
}

// An empty change set, or one that only names absent values, changes nothing:
// copyWith never clears a field.
void TestLocation::copyWithKeepsWhatIsNotGiven() {
    const Location location = fullLocation();
    QCOMPARE(location.copyWith({}), location);
    // Naming a field with std::nullopt means "not given", not "clear it", so alias and showError
    // keep their values.
    const Location same = location.copyWith({.alias = std::nullopt, .showError = std::nullopt});
    QCOMPARE(same.alias, std::optional<QString>(QStringLiteral("Home")));
    QCOMPARE(same.showError, std::optional<bool>(true));
    QCOMPARE(same, location);
}

void TestLocation::copyWithReplacesWhatIsGiven() {
    const Location location = fullLocation();
    // Every field that copyWith accepts is given a value different from fullLocation's. This
    // includes empty lists for functions and groups, which shows that an empty list replaces the
    // old one rather than counting as absent.
    const Location changed = location.copyWith({
        .alias = QStringLiteral("Cottage"),
        .cloudConnectionOptions = locationCloudOptions(),
        .configName = QStringLiteral("v2"),
        .dateAdded = at(20),
        .favorites = QList<int>{3, 1},
        .functions = QList<VexoFunction>{},
        .groups = QList<Group>{},
        .hidden = true,
        .lastUsed = at(21),
        .passwordProtection = -1,
        .tarnelXmlConfigParsed = at(22),
        .tarnelversion = QStringLiteral("TARNEL SUITE V4.0.1.6"),
        .roomSections = QList<RoomSection>{section("0")},
        .showError = false,
    });
    QCOMPARE(changed.alias, std::optional<QString>(QStringLiteral("Cottage")));
    QCOMPARE(changed.cloudConnectionOptions,
             std::optional<CloudConnectionOptions>(locationCloudOptions()));
    QCOMPARE(changed.configName, std::optional<QString>(QStringLiteral("v2")));
    QCOMPARE(changed.dateAdded, at(20));
    QCOMPARE(changed.favorites, (QList<int>{3, 1}));
    QVERIFY(changed.functions.isEmpty());
    QVERIFY(changed.groups.isEmpty());
    QCOMPARE(changed.hidden, true);
    QCOMPARE(changed.lastUsed, at(21));
    QCOMPARE(changed.passwordProtection, -1);
    QCOMPARE(changed.tarnelXmlConfigParsed, at(22));
    QCOMPARE(changed.tarnelversion,
             std::optional<QString>(QStringLiteral("TARNEL SUITE V4.0.1.6")));
    QCOMPARE(changed.roomSections.size(), 1);
    QCOMPARE(changed.showError, std::optional<bool>(false));
    // What copyWith cannot change.
    QCOMPARE(changed.id, location.id);
    QCOMPARE(changed.name, location.name);
    QCOMPARE(changed.idInTarnel, location.idInTarnel);
    QCOMPARE(changed.localConnectionOptions, location.localConnectionOptions);
    // The original is untouched.
    QCOMPARE(location, fullLocation());
}

// One row per field, each making a single small edit. A new Location field has no equality
// coverage until a row is added here.
void TestLocation::everyPropertyTakesPartInEquality_data() {
    using Change = std::function<void(Location &)>;
    QTest::addColumn<Change>("change");
    QTest::newRow("id") << Change([](Location &l) { l.id = 99999; });
    QTest::newRow("lastUsed") << Change([](Location &l) { l.lastUsed = at(1); });
    QTest::newRow("hidden") << Change([](Location &l) { l.hidden = true; });
    QTest::newRow("name") << Change([](Location &l) { l.name = QStringLiteral("Other"); });
    QTest::newRow("configName") << Change([](Location &l) { l.configName.reset(); });
    QTest::newRow("functions") << Change([](Location &l) { l.functions.removeLast(); });
    QTest::newRow("favorites") << Change([](Location &l) { l.favorites.append(1); });
    QTest::newRow("idInTarnel") << Change([](Location &l) { l.idInTarnel = 43; });
    QTest::newRow("tarnelXmlConfigParsed")
        << Change([](Location &l) { l.tarnelXmlConfigParsed = at(1); });
    QTest::newRow("cloudConnectionOptions")
        << Change([](Location &l) { l.cloudConnectionOptions = locationCloudOptions(); });
    QTest::newRow("localConnectionOptions")
        << Change([](Location &l) { l.localConnectionOptions->ipAddress = QStringLiteral("x"); });
    // An edit inside the optional local options must count, so operator== compares the contained
    // value and not only whether it is present.
    QTest::newRow("local options' date")
        << Change([](Location &l) { l.localConnectionOptions->xmlCreationDate = at(9); });
    // Replacing "Home" with an empty string must count as a change, even though getName treats an
    // empty alias and a missing alias alike.
    QTest::newRow("alias") << Change([](Location &l) { l.alias = QString(); });
    QTest::newRow("tarnelversion") << Change([](Location &l) { l.tarnelversion.reset(); });
    QTest::newRow("groups") << Change([](Location &l) { l.groups.first().hash = "other"; });
    QTest::newRow("roomSections") << Change([](Location &l) { l.roomSections.removeFirst(); });
    QTest::newRow("passwordProtection") << Change([](Location &l) { l.passwordProtection = -1; });
    QTest::newRow("dateAdded") << Change([](Location &l) { l.dateAdded = at(3); });
    QTest::newRow("showError") << Change([](Location &l) { l.showError.reset(); });
}

void TestLocation::everyPropertyTakesPartInEquality() {
    QFETCH(std::function<void(Location &)>, change);
    Location changed = fullLocation();
    change(changed);
    QVERIFY(changed != fullLocation());
    // Checks that fullLocation() always builds equal values, so any inequality found above comes
    // only from the row's edit.
    QCOMPARE(fullLocation(), fullLocation());
}

// Location ids are creation times in milliseconds, well past 32 bits.
constexpr qint64 createdAt = 1734300000000;

// activeId is matched against the ids of the sorted entries. Id 0 and an id none of them has mark
// nothing, and the last row shows the match uses all 64 bits.
void TestLocation::mapAppLocations_data() {
    QTest::addColumn<qint64>("activeId");
    QTest::addColumn<QList<bool>>("active");
    QTest::newRow("middle one active") << createdAt + 20 << QList<bool>{false, true, false};
    QTest::newRow("active id 0 marks none") << qint64(0) << QList<bool>{false, false, false};
    QTest::newRow("unknown id marks none") << qint64(99999) << QList<bool>{false, false, false};
    // Equal to the middle id in its low 32 bits only.
    QTest::newRow("same low bits marks none")
        << createdAt + 20 + (qint64(1) << 32) << QList<bool>{false, false, false};
}

void TestLocation::mapAppLocations() {
    QFETCH(qint64, activeId);
    QFETCH(QList<bool>, active);

    QList<Location> locations;
    // Locations are added out of order, with offsets 30, 10 and 20. Their dateAdded days 9, 1 and
    // 5 rise with the id, so sorting by either key puts the oldest first, and this test cannot
    // tell the two keys apart.
    for (auto [offset, day, alias] : {std::tuple{30, 9, "c"}, {10, 1, ""}, {20, 5, "b"}}) {
        Location l;
        l.id = createdAt + offset;
        l.name = QStringLiteral("L%1").arg(offset);
        // An empty C string in the tuple stands for "no alias", so this location's alias stays
        // std::nullopt.
        l.alias = alias[0] ? std::optional<QString>(QLatin1String(alias)) : std::nullopt;
        l.dateAdded = at(day);
        locations.append(l);
    }

    // The global-scope qualifier is needed because the slot with the same name hides the free
    // function inside the class. The call also sorts the caller's list in place, as the following
    // checks show.
    const QList<LocationPickerLocation> entries = ::mapAppLocations(locations, activeId);
    // The caller's list is sorted too, oldest first.
    QCOMPARE(locations[0].id, createdAt + 10);
    QCOMPARE(locations[1].id, createdAt + 20);
    QCOMPARE(locations[2].id, createdAt + 30);
    QCOMPARE(entries.size(), 3);
    // Each expected entry holds name, active flag, id and alias. The oldest entry carries
    // std::nullopt because its alias was never set.
    const LocationPickerLocation expected[] = {
        {QStringLiteral("L10"), active[0], createdAt + 10, std::nullopt},
        {QStringLiteral("L20"), active[1], createdAt + 20, QStringLiteral("b")},
        {QStringLiteral("L30"), active[2], createdAt + 30, QStringLiteral("c")},
    };
    for (int i = 0; i < 3; ++i)
        QCOMPARE(entries[i], expected[i]);
}

QTEST_GUILESS_MAIN(TestLocation)
#include "tst_location.moc"
