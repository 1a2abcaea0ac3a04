// The function model of the active location and its filter models: rows that
// keep their identity (insertions, moves, removals and data changes, never a
// reset) on a change of configuration or favourites, and every filter of the
// filter model as a table; the groups' titles and glyphs of the rooms and
// categories tabs, and which opened group they report.

#include "function_filter_model.h"
#include "function_list_model.h"

#include "ui/model_changes.h"

#include "modules/main/rooms/group_tabs.h"
#include "translations/src/translation_service.h"

#include <QAbstractItemModelTester>
#include <QHash>
#include <QMetaProperty>
#include <QTest>

#include <memory>

namespace {

// One function per name, on its own load number, so that its id stays the
// same from one list to the next as long as its room does.
VexoFunction function(const QString &name, const QString &room = QStringLiteral("Hall"),
                      FunctionCategory category = FunctionCategory::LIGHTS,
                      const QString &section = QStringLiteral("1"), const QString &shownName = {}) {
    // The table is static, so it is shared by every call in the run. A name keeps the load number
    // it got first, whatever room or category later calls give it. That keeps ids built in a _data
    // slot equal to ids built again in the test.
    static QHash<QString, int> loads;
    // Numbers come from the size before inserting plus one, so they start at 1 and follow in order
    // of first use. The first new name gets 1, the next new name 2, and a repeated name reuses its
    // own number.
    if (!loads.contains(name))
        loads.insert(name, int(loads.size()) + 1);
    VexoFunction f;
    // The shown name can differ from the key, but the load number stays tied to the key name.
    f.name = shownName.isEmpty() ? name : shownName;
    f.room = room;
    f.vexoFunctionCategory = category;
    f.vexoFunctionType = FunctionType::RELAY;
    f.roomsection = section;
    // Only the last part of the address differs between names. Two functions with the same name
    // therefore share an address, and in the same room they share an id.
    f.address = VexoAddress{1, 1, loads.value(name)};
    return f;
}

// Every entry gets the defaults of function(): room Hall, lights and section 1.
QList<VexoFunction> functions(const QStringList &names) {
    QList<VexoFunction> list;
    for (const QString &name : names)
        list.append(function(name));
    return list;
}

// Ids come from functions built with the same defaults as functions(), so they match the ids of
// the rows that functions() lists for those names.
QList<int> idsOf(const QStringList &names) {
    QList<int> ids;
    for (const QString &name : names)
        ids.append(function(name).id());
    return ids;
}

// Reads the name role of column 0 row by row, so it serves both the list model and the filter
// model and gives rows in display order.
QStringList names(const QAbstractItemModel &model) {
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown.append(model.index(row, 0).data(FunctionListModel::NameRole).toString());
    return shown;
}

// A house to filter: two rooms, a room without a name, four categories,
// three sections and names to search for.
QList<VexoFunction> house() {
    // Kitchen lamp lies in the Hall in section 0, so a search for kitchen finds it by name while
    // the room filter Kitchen does not. Spot has an empty room.
    return {
        function(QStringLiteral("Lamp 1"), QStringLiteral("Kitchen"), FunctionCategory::LIGHTS,
                 QStringLiteral("1")),
        function(QStringLiteral("Shutter"), QStringLiteral("Hall"), FunctionCategory::MOTORS,
                 QStringLiteral("2")),
        function(QStringLiteral("Thermostat"), QStringLiteral("Kitchen"),
                 FunctionCategory::THERMOSTAT, QStringLiteral("1")),
        function(QStringLiteral("Kitchen lamp"), QStringLiteral("Hall"), FunctionCategory::LIGHTS,
                 QStringLiteral("0")),
        function(QStringLiteral("Lamp"), QStringLiteral("Hall"), FunctionCategory::LIGHTS,
                 QStringLiteral("2")),
        function(QStringLiteral("Spot"), QString(), FunctionCategory::SENSORS, QStringLiteral("1")),
    };
}

// Calls house() again; the shared load numbers and unchanged rooms give the same ids. The list's
// order is the user's favourite order, which differs from configuration order.
QList<int> houseFavourites() {
    const QList<VexoFunction> all = house();
    return {all[4].id(), all[0].id(), all[2].id()}; // Lamp, Lamp 1, Thermostat
}

} // namespace

// Each private slot is one QtTest case; a slot ending in _data supplies the rows of the slot with
// the same name without it.
class TestFunctionModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void configurationChangesKeepRows_data();
    void configurationChangesKeepRows();
    void favouritesReorderMovesRowsOfTheFavourites_data();
    void favouritesReorderMovesRowsOfTheFavourites();
    void sameFunctionTwiceIsTwoRows();
    void filters_data();
    void filters();
    void changingAFilterKeepsTheRowsThatStay();
    void groupsOfWhatPasses_data();
    void groupsOfWhatPasses();
    void groupTitlesAndGlyphs();
    void anOpenedGroupIsReportedOnceInARow();
};

// Each row gives names before and after a second setFunctions and the change lines expected. A
// range is first-last row, so remove 0-1 is two rows.
void TestFunctionModels::configurationChangesKeepRows_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("changes");

    QTest::newRow("one added in the middle")
        << QStringList{"A", "B", "C"} << QStringList{"A", "X", "B", "C"}
        << QStringList{"insert 1-1"};
    QTest::newRow("two removed together")
        << QStringList{"A", "B", "C", "D"} << QStringList{"A", "D"} << QStringList{"remove 1-2"};
    // The target of a move counts rows before the move, so taking row 0 of four to the end is
    // given as 4.
    QTest::newRow("the first moved to the end")
        << QStringList{"A", "B", "C", "D"} << QStringList{"B", "C", "D", "A"}
        << QStringList{"move 0-0 to 4"};
    // Traced: A B C, move row 1 before 3 gives A C B, then move row 0 before 3 gives C B A.
    QTest::newRow("reversed: every row but one moves once")
        << QStringList{"A", "B", "C"} << QStringList{"C", "B", "A"}
        << QStringList{"move 1-1 to 3", "move 0-0 to 3"};
    // Removals come first, highest row first, then the insertion, then the move. A B C D minus C
    // is A B D, minus A is B D, X inserted at 2 gives B D X, and row 0 moved to 3 gives D X B.
    QTest::newRow("removed, added and moved at once")
        << QStringList{"A", "B", "C", "D"} << QStringList{"D", "X", "B"}
        << QStringList{"remove 2-2", "remove 0-0", "insert 2-2", "move 0-0 to 3"};
    QTest::newRow("nothing changed")
        << QStringList{"A", "B"} << QStringList{"A", "B"} << QStringList{};
    // Adjacent removals come as one range, while these two insertions from an empty model come one
    // row at a time.
    QTest::newRow("from none") << QStringList{} << QStringList{"A", "B"}
                               << QStringList{"insert 0-0", "insert 1-1"};
    QTest::newRow("to none") << QStringList{"A", "B"} << QStringList{} << QStringList{"remove 0-1"};
}

void TestFunctionModels::configurationChangesKeepRows() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QStringList, changes);

    FunctionListModel model;
    // In QtTest mode the tester fails the test on any inconsistent signal or index the model
    // emits.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The second argument is the favourite ids, none here.
    model.setFunctions(functions(before), {});
    // Recording starts after the first fill, so only the changes of the second call are compared.
    uitest::ModelChanges recorded(model);
    model.setFunctions(functions(after), {});
    QCOMPARE(recorded.lines(), changes);
    // Checks that the final rows agree with the signals, not only that the signals were expected.
    QCOMPARE(names(model), after);
}

void TestFunctionModels::favouritesReorderMovesRowsOfTheFavourites_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // modelChanges are the source model's data changes on rows whose favourite index changed;
    // favouriteChanges are what the favourites filter emits for them.
    QTest::addColumn<QStringList>("modelChanges");
    QTest::addColumn<QStringList>("favouriteChanges");

    // The model keeps the configuration's order; only the favourite indices change.
    QTest::newRow("two swapped") << QStringList{"A", "C"} << QStringList{"C", "A"}
                                 << QStringList{"data 0-0", "data 2-2"}
                                 << QStringList{"data 0-0", "data 1-1", "move 0-0 to 2"};
    // The source changes rows 0-1 (A, B) as one range and row 3 (D); C at row 2 is not a
    // favourite. In the filter all three rows change and D moves to the front.
    QTest::newRow("the last dragged to the front")
        << QStringList{"A", "B", "D"} << QStringList{"D", "A", "B"}
        << QStringList{"data 0-1", "data 3-3"}
        << QStringList{"data 0-0", "data 1-1", "data 2-2", "move 2-2 to 0"};
    // Only D's row changes in the source, since the existing favourites keep their indices; the
    // filter inserts it at its end.
    QTest::newRow("one added at the end") << QStringList{"C", "A"} << QStringList{"C", "A", "D"}
                                          << QStringList{"data 3-3"} << QStringList{"insert 2-2"};
    // A, source row 0, stops being a favourite, and D's index drops from 2 to 1. C keeps index 0
    // and is not reported. The filter updates A and D, then removes A.
    QTest::newRow("one taken out")
        << QStringList{"C", "A", "D"} << QStringList{"C", "D"}
        << QStringList{"data 0-0", "data 3-3"} << QStringList{"data 1-1", "data 2-2", "remove 1-1"};
}

void TestFunctionModels::favouritesReorderMovesRowsOfTheFavourites() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QStringList, modelChanges);
    QFETCH(QStringList, favouriteChanges);

    // The configuration stays A B C D in both calls; only the favourite ids differ.
    const QList<VexoFunction> configured = functions({"A", "B", "C", "D"});
    FunctionListModel model;
    FunctionFilterModel favourites;
    favourites.setSource(&model);
    // The filter is set up before the testers attach, and with favourites only it orders its rows
    // by favourite index.
    favourites.setFavoritesOnly(true);
    QAbstractItemModelTester modelTester(&model,
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester favouritesTester(
        &favourites, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The favourite ids are passed in the user's order, which the filter follows.
    model.setFunctions(configured, idsOf(before));
    QCOMPARE(names(favourites), before);

    uitest::ModelChanges recordedModel(model);
    uitest::ModelChanges recordedFavourites(favourites);
    model.setFunctions(configured, idsOf(after));
    QCOMPARE(recordedModel.lines(), modelChanges);
    QCOMPARE(recordedFavourites.lines(), favouriteChanges);
    QCOMPARE(names(model), (QStringList{"A", "B", "C", "D"}));
    QCOMPARE(names(favourites), after);
    // Shown favourites are ordered and numbered without gaps, so each favourite index equals its
    // filter row.
    for (int row = 0; row < favourites.rowCount(); ++row)
        QCOMPARE(favourites.index(row, 0).data(FunctionListModel::FavoriteIndexRole).toInt(), row);
}

void TestFunctionModels::sameFunctionTwiceIsTwoRows() {
    // The same address in the same room twice: one id, two rows that keep
    // their own identity.
    FunctionListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Both A entries get the same id, yet keyAt tells the two rows apart.
    model.setFunctions(functions({"A", "B", "A"}), {});
    QCOMPARE(names(model), (QStringList{"A", "B", "A"}));
    QVERIFY(model.keyAt(0) != model.keyAt(2));
    // With duplicates, rowOfFunction returns the first row holding the id.
    QCOMPARE(model.rowOfFunction(function(QStringLiteral("A")).id()), 0);
    uitest::ModelChanges recorded(model);
    model.setFunctions(functions({"A", "B"}), {});
    // Dropping the second A removes row 2, so the first A kept its row instead of being matched to
    // the last.
    QCOMPARE(recorded.lines(), QStringList{"remove 2-2"});
}

void TestFunctionModels::filters_data() {
    // Keys are property names set through the meta-object system. They must match the filter's
    // properties, because setProperty returns false for an unknown name and QVERIFY then fails.
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QStringList>("shown");

    const QStringList everything{"Lamp 1", "Shutter", "Thermostat", "Kitchen lamp", "Lamp", "Spot"};
    QTest::newRow("nothing set") << QVariantMap{} << everything;
    // The filter orders favourites by favourite index, not by configuration order.
    QTest::newRow("favourites, in the user's order")
        << QVariantMap{{"favoritesOnly", true}} << QStringList{"Lamp", "Lamp 1", "Thermostat"};
    QTest::newRow("a room") << QVariantMap{{"room", "Kitchen"}}
                            << QStringList{"Lamp 1", "Thermostat"};
    // An empty string chooses the room without a name. The filter is unset only when no room is
    // given at all.
    QTest::newRow("the room without a name") << QVariantMap{{"room", ""}} << QStringList{"Spot"};
    QTest::newRow("a category") << QVariantMap{{"category", int(FunctionCategory::LIGHTS)}}
                                << QStringList{"Lamp 1", "Kitchen lamp", "Lamp"};
    QTest::newRow("a room's category")
        << QVariantMap{{"room", "Kitchen"}, {"category", int(FunctionCategory::LIGHTS)}}
        << QStringList{"Lamp 1"};
    // Section 2 keeps Shutter and Lamp, and Kitchen lamp of section 0 passes with them.
    QTest::newRow("section 2, with those of section 0")
        << QVariantMap{{"sectionFilter", "2"}} << QStringList{"Shutter", "Kitchen lamp", "Lamp"};
    // Section 0 filters nothing, unlike an empty room.
    QTest::newRow("section 0: no filter") << QVariantMap{{"sectionFilter", "0"}} << everything;
    // Lamp is in section 2 and drops out; the other two keep their favourite order.
    QTest::newRow("favourites of section 1")
        << QVariantMap{{"favoritesOnly", true}, {"sectionFilter", "1"}}
        << QStringList{"Lamp 1", "Thermostat"};
    // Each word must be found in the name or the room. Lamp 1 has lamp in its name and Kitchen as
    // its room, Kitchen lamp has both words in its name, Lamp lies in the Hall, and Thermostat
    // lacks lamp.
    QTest::newRow("every word in the name or the room")
        << QVariantMap{{"searchText", "kitchen lamp"}} << QStringList{"Lamp 1", "Kitchen lamp"};
    QTest::newRow("search ignores case")
        << QVariantMap{{"searchText", "LAMP"}} << QStringList{"Lamp 1", "Kitchen lamp", "Lamp"};
    // The trailing blank makes an empty word, which matches every function, so the result equals a
    // search for lamp.
    QTest::newRow("a blank at the end is an empty word")
        << QVariantMap{{"searchText", "lamp "}} << QStringList{"Lamp 1", "Kitchen lamp", "Lamp"};
    // The empty word between the blanks matches everything; Kitchen lamp and Lamp match hall by
    // room and lamp by name.
    QTest::newRow("two blanks in a row")
        << QVariantMap{{"searchText", "hall  lamp"}} << QStringList{"Kitchen lamp", "Lamp"};
    QTest::newRow("nothing matches") << QVariantMap{{"searchText", "cellar"}} << QStringList{};
    // Lamp is in section 2 and drops out, while Kitchen lamp of section 0 passes the section 1
    // filter.
    QTest::newRow("search within a section")
        << QVariantMap{{"searchText", "lamp"}, {"sectionFilter", "1"}}
        << QStringList{"Lamp 1", "Kitchen lamp"};
}

void TestFunctionModels::filters() {
    QFETCH(QVariantMap, settings);
    QFETCH(QStringList, shown);

    FunctionListModel model;
    // The source is filled before it is attached, so the filter is built from full data.
    model.setFunctions(house(), houseFavourites());
    FunctionFilterModel filter;
    // The tester watches the filter from before setSource, so the switch of source is checked as
    // well.
    QAbstractItemModelTester tester(&filter,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    filter.setSource(&model);
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        QVERIFY(filter.setProperty(it.key().toUtf8().constData(), it.value()));
    QCOMPARE(names(filter), shown);
    // count must agree with the number of rows the filter exposes.
    QCOMPARE(filter.count(), shown.size());
}

// Filter changes must emit row removals and insertions for what leaves or enters; rows that stay
// keep their identity.
void TestFunctionModels::changingAFilterKeepsTheRowsThatStay() {
    FunctionListModel model;
    model.setFunctions(house(), houseFavourites());
    FunctionFilterModel filter;
    filter.setSource(&model);
    filter.setCategory(FunctionCategory::LIGHTS);
    QCOMPARE(names(filter), (QStringList{"Lamp 1", "Kitchen lamp", "Lamp"}));
    uitest::ModelChanges recorded(filter);
    // Among the lights only Lamp 1 lies in the Kitchen, so row 0 goes.
    filter.setRoom(QStringLiteral("Hall"));
    QCOMPARE(recorded.take(), QStringList{"remove 0-0"});
    // Cleared the way QML clears it: by assigning undefined.
    const QMetaProperty room =
        filter.metaObject()->property(filter.metaObject()->indexOfProperty("room"));
    // reset fails the test if the property has no reset function. Clearing the room brings Lamp 1
    // back at row 0.
    QVERIFY(room.reset(&filter));
    QCOMPARE(recorded.take(), QStringList{"insert 0-0"});
    filter.setSearchText(QStringLiteral("kitchen"));
    // Lamp at row 2 lies in the Hall and lacks kitchen in its name; Lamp 1 matches by room and
    // Kitchen lamp by name.
    QCOMPARE(recorded.take(), QStringList{"remove 2-2"});
    QCOMPARE(names(filter), (QStringList{"Lamp 1", "Kitchen lamp"}));
}

void TestFunctionModels::groupsOfWhatPasses_data() {
    QTest::addColumn<QList<VexoFunction>>("listed");
    QTest::addColumn<bool>("alphabetical");
    QTest::addColumn<QStringList>("rooms");
    QTest::addColumn<QVariantList>("categories");

    // In configuration order: a (Kitchen, lights), b (Hall, motors),
    // c (Kitchen, thermostat), d (Kitchen, lights).
    const QList<VexoFunction> abcd{
        function(QStringLiteral("a"), QStringLiteral("Kitchen"), FunctionCategory::LIGHTS),
        function(QStringLiteral("b"), QStringLiteral("Hall"), FunctionCategory::MOTORS),
        function(QStringLiteral("c"), QStringLiteral("Kitchen"), FunctionCategory::THERMOSTAT),
        function(QStringLiteral("d"), QStringLiteral("Kitchen"), FunctionCategory::LIGHTS),
    };
    // Expected categories of the abcd list, compared as enum values inside QVariants.
    const QVariantList lightsMotorsThermostat{QVariant::fromValue(FunctionCategory::LIGHTS),
                                              QVariant::fromValue(FunctionCategory::MOTORS),
                                              QVariant::fromValue(FunctionCategory::THERMOSTAT)};
    // Kitchen comes first because function a, the first listed, lies there.
    QTest::newRow("rooms as they first appear")
        << abcd << false << QStringList{"Kitchen", "Hall"} << lightsMotorsThermostat;
    QTest::newRow("rooms alphabetically")
        << abcd << true << QStringList{"Hall", "Kitchen"} << lightsMotorsThermostat;
    // The alphabetical order is case-sensitive and puts capitals first, so Attic precedes bathroom
    // and Bathroom precedes attic whichever is listed first.
    QTest::newRow("upper case before lower case: Attic first")
        << QList<VexoFunction>{function(QStringLiteral("e"), QStringLiteral("bathroom")),
                               function(QStringLiteral("f"), QStringLiteral("Attic"))}
        << true << QStringList{"Attic", "bathroom"}
        << QVariantList{QVariant::fromValue(FunctionCategory::LIGHTS)};
    QTest::newRow("upper case before lower case: Bathroom first")
        << QList<VexoFunction>{function(QStringLiteral("g"), QStringLiteral("attic")),
                               function(QStringLiteral("h"), QStringLiteral("Bathroom"))}
        << true << QStringList{"Bathroom", "attic"}
        << QVariantList{QVariant::fromValue(FunctionCategory::LIGHTS)};
    // The expected order differs from listing order, since the filter orders categories by their
    // weight.
    QTest::newRow("categories by weight, not by appearance")
        << QList<VexoFunction>{function(QStringLiteral("i"), QStringLiteral("Hall"),
                                        FunctionCategory::UNKNOWN),
                               function(QStringLiteral("j"), QStringLiteral("Hall"),
                                        FunctionCategory::CONTROL),
                               function(QStringLiteral("k"), QStringLiteral("Hall"),
                                        FunctionCategory::SENSORS),
                               function(QStringLiteral("l"), QStringLiteral("Hall"),
                                        FunctionCategory::AUDIO)}
        << false << QStringList{"Hall"}
        << QVariantList{QVariant::fromValue(FunctionCategory::AUDIO),
                        QVariant::fromValue(FunctionCategory::SENSORS),
                        QVariant::fromValue(FunctionCategory::CONTROL),
                        QVariant::fromValue(FunctionCategory::UNKNOWN)};
}

void TestFunctionModels::groupsOfWhatPasses() {
    QFETCH(QList<VexoFunction>, listed);
    QFETCH(bool, alphabetical);
    QFETCH(QStringList, rooms);
    QFETCH(QVariantList, categories);

    FunctionListModel model;
    model.setFunctions(listed, {});
    FunctionFilterModel filter;
    filter.setSource(&model);
    // Set after the source, so the room list must be recomputed when the order option changes.
    filter.setAlphabeticalRooms(alphabetical);
    QCOMPARE(filter.rooms(), rooms);
    // Read through the property system, as QML sees it, as a list of QVariants.
    QCOMPARE(filter.property("categories").toList(), categories);
}

void TestFunctionModels::groupTitlesAndGlyphs() {
    TranslationService translations;
    // English text is loaded so the category name can be compared as a literal.
    translations.init(TranslationLocale::en_US);
    // Sections of a room tab: the category's name, first letter capital.
    QCOMPARE(grouptabs::categorySectionTitle(FunctionCategory::MOTORS, translations),
             QStringLiteral("Motors"));
    // Sections of a category tab: the room's name, the same way.
    QCOMPARE(grouptabs::roomSectionTitle(QStringLiteral("LIVING ROOM")),
             QStringLiteral("Living room"));
    // A function without a room gets an empty title, not a capitalised one.
    QCOMPARE(grouptabs::roomSectionTitle(QString()), QString());
    // The categories overview: each category's glyph, one for the rest.
    const QList<std::pair<FunctionCategory, char16_t>> glyphs{
        {FunctionCategory::LIGHTS, u'\xE80C'},  {FunctionCategory::DEVICES, u'\xE868'},
        {FunctionCategory::MOODS, u'\xE80B'},   {FunctionCategory::MOTORS, u'\xE812'},
        {FunctionCategory::SENSORS, u'\xE83A'}, {FunctionCategory::AUDIO, u'\xE862'},
        {FunctionCategory::CAMERA, u'\xE860'},  {FunctionCategory::CONTROL, u'\xE86A'},
        {FunctionCategory::CLOCK, u'\xE85D'},   {FunctionCategory::THERMOSTAT, u'\xE80E'},
        {FunctionCategory::ALL, u'\xE849'},     {FunctionCategory::ENERGY, u'\xE849'},
        {FunctionCategory::UNKNOWN, u'\xE849'},
    };
    // ALL, ENERGY and UNKNOWN share one glyph, and every other category has its own.
    for (const auto &[category, glyph] : glyphs)
        QCOMPARE(grouptabs::categoryGlyph(category), glyph);
}

// Room A, the overview (which reports nothing), room A again: A once; then
// B, and A again after B.
void TestFunctionModels::anOpenedGroupIsReportedOnceInARow() {
    GroupTabReporter<QString> reporter;
    QStringList reported;
    for (const QString &room :
         {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}) {
        // A room is reported only when it differs from the last reported one. A is reported, the
        // second A is not, then B is, and A is again after B.
        if (reporter.shouldReport(room))
            reported.append(room);
    }
    QCOMPARE(reported, (QStringList{"A", "B", "A"}));
}

// QTEST_MAIN runs the slots in declaration order. The moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestFunctionModels)
#include "tst_function_models.moc"
