/*
 * Checks that each protocol enum maps both ways between its values, their integer numbers and a
 * printed form "Type.NAME", using QTest data-driven slots. Each *_data slot builds a table of
 * rows. For function types, categories and sensor types it also compares the matching all* array's
 * length against the table, and for categories and sensor types its order too. The paired test
 * slot fetches one row and checks the number, the printed form and the lookup from number back to
 * value. Separate slots pin numbers that map to no value, declaration orders that differ from
 * number order, and texts that levelIndicationFromString rejects.
 */
#include "protocol/src/models/function_category.h"
#include "protocol/src/models/function_type.h"
#include "protocol/src/models/level_indication.h"
#include "protocol/src/models/motor_icon.h"
#include "protocol/src/models/sensor_type.h"

#include <QTest>

// The numbers are those of the bus, the configuration file and the store;
// the printed forms are kept by the store.
class TestModelEnums : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // FunctionType values are not a column here: each row reaches its value through its position
    // in allFunctionTypes. So the rows must stay in that array's order, which is why CAMERA (1003)
    // comes before TUNABLE_WHITE (220).
    void functionTypes_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("printed");

        const struct {
            int number;
            const char *name;
        } rows[] = {
            {1, "RELAY"},           {2, "DIMMER"},
            {3, "PROCESS"},         {5, "TIMED"},
            {6, "MOTOR"},           {7, "FAN_TOILET"},
            {8, "LOCAL_MOOD"},      {9, "TIMED_MOOD"},
            {10, "GENERAL_MOOD"},   {13, "DIMMABLE_LOCAL_MOOD"},
            {14, "REGIME"},         {15, "FLAG"},
            {19, "FAN_VENTILATOR"}, {20, "SENSOR"},
            {22, "HVAC_FAN_COIL"},  {25, "CONSTANT_LIGHT_CONTROL"},
            {31, "AUDIO_ZONE"},     {40, "MOTOR_GROUP"},
            {41, "RGB_GROUP"},      {42, "TUNABLE_WHITE_GROUP"},
            {52, "KEY_PRESS"},      {53, "SERVICE"},
            {54, "MESSAGE_ALARM"},  {60, "CONDITION"},
            {103, "BUS_MOTOR"},     {118, "STEP"},
            {217, "RGB"},           {1003, "CAMERA"},
            {220, "TUNABLE_WHITE"}, {-1, "UNKNOWN"},
        };
        // index counts rows from 0 and becomes the row's position in allFunctionTypes.
        int index = 0;
        for (const auto &row : rows) {
            QTest::newRow(row.name) << index++ << row.number
                                    << QStringLiteral("FunctionType.") + QLatin1String(row.name);
        }
        // Without this size check, a value added to allFunctionTypes but given no row here would
        // go untested.
        QCOMPARE(std::size(allFunctionTypes), std::size(rows));
    }

    void functionTypes() {
        QFETCH(int, index);
        QFETCH(int, number);
        QFETCH(QString, printed);
        const FunctionType type = allFunctionTypes[std::size_t(index)];
        QCOMPARE(functionTypeNumber(type), number);
        QCOMPARE(printedForm(type), printed);
        // Round trip: the row's number must lead back to the same value that was read from the
        // array.
        QCOMPARE(functionTypeFromNumber(number), std::optional(type));
    }

    // Pins the tail of the array: CAMERA (1003) before TUNABLE_WHITE (220), and UNKNOWN (-1) last.
    // A sort by number would break this.
    void functionTypeDeclarationOrderIsNotNumberOrder() {
        QCOMPARE(allFunctionTypes[27], FunctionType::CAMERA);
        QCOMPARE(allFunctionTypes[28], FunctionType::TUNABLE_WHITE);
        QCOMPARE(allFunctionTypes[29], FunctionType::UNKNOWN);
    }

    // Each number sits in a gap or just outside the assigned values. For example, 4 lies between
    // PROCESS 3 and TIMED 5, and -2 is below UNKNOWN's -1.
    void numbersWithoutAValue() {
        for (int number : {0, 4, 11, 12, 100, 219, 1002, -2})
            QCOMPARE(functionTypeFromNumber(number), std::nullopt);
        // 10 falls between POWER 9 and SUN_ANALOG 11, and 100 is just below IP_SENSOR 101.
        // SensorType has no value for -1.
        for (int number : {10, 100, -1, 12})
            QCOMPARE(sensorTypeFromNumber(number), std::nullopt);
        // -1 and 13 lie just outside the icon numbers 0 to 12 used below.
        for (int number : {-1, 13})
            QCOMPARE(motorIconFromNumber(number), std::nullopt);
        // 3 is one above the highest level number, 2.
        for (int number : {3, -1})
            QCOMPARE(levelIndicationFromNumber(number), std::nullopt);
        // 12 is one past ENERGY's icon 11, and -2 is below UNKNOWN's -1. Unlike sensor types, -1
        // does map to a category.
        for (int number : {12, -2})
            QCOMPARE(functionCategoryFromIconNumber(number), std::nullopt);
        for (int number : {4, 5, 10, 11, 14})
            QCOMPARE(functionCategoryFromCategoryNumber(number), std::nullopt);
    }

    // Each category has two independent numbers. Icon numbers follow the declaration position
    // 0..11; category numbers do not. For example, LIGHTS has icon 1 but category 2, while DEVICES
    // has icon 1's reverse: icon 2, category 1.
    void functionCategories_data() {
        QTest::addColumn<FunctionCategory>("category");
        QTest::addColumn<int>("iconNumber");
        QTest::addColumn<int>("categoryNumber");
        QTest::addColumn<QString>("printed");

        const struct {
            FunctionCategory category;
            int icon;
            int number;
            const char *name;
        } rows[] = {
            {FunctionCategory::ALL, 0, 0, "ALL"},
            {FunctionCategory::LIGHTS, 1, 2, "LIGHTS"},
            {FunctionCategory::DEVICES, 2, 1, "DEVICES"},
            {FunctionCategory::MOODS, 3, 7, "MOODS"},
            {FunctionCategory::MOTORS, 4, 6, "MOTORS"},
            {FunctionCategory::SENSORS, 5, 3, "SENSORS"},
            {FunctionCategory::AUDIO, 6, 9, "AUDIO"},
            {FunctionCategory::CAMERA, 7, 12, "CAMERA"},
            {FunctionCategory::CONTROL, 8, 8, "CONTROL"},
            {FunctionCategory::CLOCK, 9, 13, "CLOCK"},
            {FunctionCategory::THERMOSTAT, 10, 15, "THERMOSTAT"},
            {FunctionCategory::ENERGY, 11, 16, "ENERGY"},
            {FunctionCategory::UNKNOWN, -1, -1, "UNKNOWN"},
        };
        for (const auto &row : rows) {
            QTest::newRow(row.name)
                << row.category << row.icon << row.number
                << QStringLiteral("FunctionCategory.") + QLatin1String(row.name);
        }
        // Checks the length and then each position, so allFunctionCategories must list the
        // categories in the table's order.
        QCOMPARE(std::size(allFunctionCategories), std::size(rows));
        for (std::size_t i = 0; i < std::size(rows); ++i)
            QCOMPARE(allFunctionCategories[i], rows[i].category);
    }

    void functionCategories() {
        QFETCH(FunctionCategory, category);
        QFETCH(int, iconNumber);
        QFETCH(int, categoryNumber);
        QFETCH(QString, printed);
        QCOMPARE(functionCategoryIconNumber(category), iconNumber);
        QCOMPARE(functionCategoryNumber(category), categoryNumber);
        QCOMPARE(printedForm(category), printed);
        // Both lookups, by icon number and by category number, must land on the same category.
        QCOMPARE(functionCategoryFromIconNumber(iconNumber), std::optional(category));
        QCOMPARE(functionCategoryFromCategoryNumber(categoryNumber), std::optional(category));
    }

    // Sensor numbers skip 10 and jump from 11 to 101, so a value's number is not its position in
    // allSensorTypes.
    void sensorTypes_data() {
        QTest::addColumn<SensorType>("type");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("printed");

        const struct {
            SensorType type;
            int number;
            const char *name;
        } rows[] = {
            {SensorType::NONE, 0, "NONE"},
            {SensorType::TEMPERATURE, 1, "TEMPERATURE"},
            {SensorType::HUMIDITY, 2, "HUMIDITY"},
            {SensorType::DARK, 3, "DARK"},
            {SensorType::DIM, 4, "DIM"},
            {SensorType::SUN, 5, "SUN"},
            {SensorType::AIR, 6, "AIR"},
            {SensorType::ANALOG, 7, "ANALOG"},
            {SensorType::PULSE, 8, "PULSE"},
            {SensorType::POWER, 9, "POWER"},
            {SensorType::SUN_ANALOG, 11, "SUN_ANALOG"},
            {SensorType::IP_SENSOR, 101, "IP_SENSOR"},
            {SensorType::WIND, 102, "WIND"},
            {SensorType::TEMPERATURE_FAHRENHEIT, 103, "TEMPERATURE_FAHRENHEIT"},
            {SensorType::MOD_BUS, 104, "MOD_BUS"},
            {SensorType::UNDER_FLOOR, 105, "UNDER_FLOOR"},
            {SensorType::IR_COOKIE, 106, "IR_COOKIE"},
        };
        for (const auto &row : rows) {
            QTest::newRow(row.name) << row.type << row.number
                                    << QStringLiteral("SensorType.") + QLatin1String(row.name);
        }
        QCOMPARE(std::size(allSensorTypes), std::size(rows));
        for (std::size_t i = 0; i < std::size(rows); ++i)
            QCOMPARE(allSensorTypes[i], rows[i].type);
    }

    void sensorTypes() {
        QFETCH(SensorType, type);
        QFETCH(int, number);
        QFETCH(QString, printed);
        QCOMPARE(sensorTypeNumber(type), number);
        QCOMPARE(printedForm(type), printed);
        QCOMPARE(sensorTypeFromNumber(number), std::optional(type));
    }

    // Only five sample icons are listed. For each one, its number must equal its position in
    // allMotorIcons; for example, MIN is at 10.
    void motorIconNumberIsDeclarationPosition_data() {
        QTest::addColumn<MotorIcon>("icon");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("printed");

        QTest::newRow("NONE") << MotorIcon::NONE << 0 << "MotorIcon.NONE";
        QTest::newRow("UP") << MotorIcon::UP << 1 << "MotorIcon.UP";
        QTest::newRow("CLOSE_VERTICAL")
            << MotorIcon::CLOSE_VERTICAL << 8 << "MotorIcon.CLOSE_VERTICAL";
        QTest::newRow("MIN") << MotorIcon::MIN << 10 << "MotorIcon.MIN";
        QTest::newRow("ROTATE_COUNTER_CLOCKWISE")
            << MotorIcon::ROTATE_COUNTER_CLOCKWISE << 12 << "MotorIcon.ROTATE_COUNTER_CLOCKWISE";
    }

    void motorIconNumberIsDeclarationPosition() {
        QFETCH(MotorIcon, icon);
        QFETCH(int, number);
        QFETCH(QString, printed);
        QCOMPARE(motorIconNumber(icon), number);
        QCOMPARE(motorIconFromNumber(number), std::optional(icon));
        QCOMPARE(printedForm(icon), printed);
        // The number doubles as the index, so reordering allMotorIcons changes every icon number.
        QCOMPARE(allMotorIcons[std::size_t(number)], icon);
    }

    // Rows are deliberately not in number order: ALL is 1, ONLY_0_AND_100 is 2 and NONE is 0.
    void levelIndications_data() {
        QTest::addColumn<LevelIndication>("indication");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("printed");

        QTest::newRow("ALL") << LevelIndication::ALL << 1 << "LevelIndication.ALL";
        QTest::newRow("ONLY_0_AND_100")
            << LevelIndication::ONLY_0_AND_100 << 2 << "LevelIndication.ONLY_0_AND_100";
        QTest::newRow("NONE") << LevelIndication::NONE << 0 << "LevelIndication.NONE";
    }

    void levelIndications() {
        QFETCH(LevelIndication, indication);
        QFETCH(int, number);
        QFETCH(QString, printed);
        QCOMPARE(levelIndicationNumber(indication), number);
        QCOMPARE(levelIndicationFromNumber(number), std::optional(indication));
        QCOMPARE(printedForm(indication), printed);
        // The printed form must parse back to the same value.
        QCOMPARE(levelIndicationFromString(printed), std::optional(indication));
    }

    void levelIndicationDeclarationOrder() {
        // 3u matches the unsigned type of size(); QCOMPARE needs both sides to have the same type.
        QCOMPARE(allLevelIndications.size(), 3u);
        QCOMPARE(allLevelIndications[0], LevelIndication::ALL);
        QCOMPARE(allLevelIndications[1], LevelIndication::ONLY_0_AND_100);
        QCOMPARE(allLevelIndications[2], LevelIndication::NONE);
    }

    // Each text differs from a valid printed form in exactly one way: missing prefix, nothing at
    // all, missing name, another enum's prefix, wrong case, missing point, or a trailing blank. So
    // parsing is exact, case-sensitive and untrimmed.
    void levelIndicationFromOtherTexts_data() {
        QTest::addColumn<QString>("text");

        QTest::newRow("bare name") << "ALL";
        QTest::newRow("empty") << "";
        QTest::newRow("type only") << "LevelIndication.";
        QTest::newRow("other type") << "MotorIcon.NONE";
        QTest::newRow("lower case") << "LevelIndication.all";
        QTest::newRow("missing point") << "LevelIndicationALL";
        QTest::newRow("trailing blank") << "LevelIndication.ALL ";
    }

    void levelIndicationFromOtherTexts() {
        QFETCH(QString, text);
        QCOMPARE(levelIndicationFromString(text), std::nullopt);
    }
};

// Runs all private slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestModelEnums)
#include "tst_model_enums.moc"
