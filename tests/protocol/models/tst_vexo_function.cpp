/*
 * Checks how VexoFunction derives its identity and two other properties. id() must equal textHash
 * of a text built from the address's string form and the room, and reportId() follows the address
 * alone. Equality and qHash go by id only. The data-driven slots pair each *_data table with the
 * slot of the same name, which fetches the columns row by row. They cover the category chosen from
 * categoryNumber over the icon's category, and the rule that only a positive passWordProtectedInt
 * means PIN protection.
 */
#include "protocol/src/models/text_hash.h"
#include "protocol/src/models/vexo_function.h"

#include <QSet>
#include <QTest>

#include <climits>
#include <optional>

namespace {

// Shared starting point: a relay in the Kitchen at address 1/1/5. Each test copies it and changes
// one field, so any difference in the outcome comes from that field.
VexoFunction kitchenLight() {
    VexoFunction f;
    f.name = QStringLiteral("Ceiling");
    f.room = QStringLiteral("Kitchen");
    f.vexoFunctionCategory = FunctionCategory::LIGHTS;
    f.address = VexoAddress{1, 1, 5};
    f.vexoFunctionType = FunctionType::RELAY;
    return f;
}

} // namespace

class TestVexoFunction : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void idHashesAddressTextAndRoom() {
        const VexoFunction f = kitchenLight();
        // A literal value pins the hash itself, so a change to textHash or to the text layout
        // fails here even if both sides of the next comparison would move together.
        QCOMPARE(f.id(), 0x0e114c8d);
        QCOMPARE(
            f.id(),
            textHash(u"{VexoAddress{centralUnit: 1, vexoFunctionType: 1, load: 5}.id}-Kitchen"));

        // With no room the text still ends in the dash, and a negative centralUnit is written with
        // its sign.
        VexoFunction camera;
        camera.address = VexoAddress{-1, 1003, 2};
        QCOMPARE(camera.id(),
                 textHash(u"{VexoAddress{centralUnit: -1, vexoFunctionType: 1003, load: 2}.id}-"));
    }

    // The id is hashed from its parts without building its text: whatever
    // the numbers and the room, it must be the hash of that text.
    void idIsTheHashOfItsText_data() {
        QTest::addColumn<int>("centralUnit");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("load");
        QTest::addColumn<QString>("room");

        QTest::newRow("plain") << 2 << 20 << 17 << QStringLiteral("Hall");
        // The rows cover numbers at both ends of the int range, zeros with a null room, and a room
        // whose characters lie outside Latin-1 and outside the Basic Multilingual Plane, where a
        // character takes a surrogate pair in UTF-16.
        QTest::newRow("extremes") << INT_MIN << INT_MAX << -10 << QStringLiteral("Cellar");
        QTest::newRow("zeros, no room") << 0 << 0 << 0 << QString();
        QTest::newRow("room beyond Latin-1")
            << 1 << 1003 << 4 << QStringLiteral("K\u00fcche \u53a8\u623f \U0001F3E0");
    }

    void idIsTheHashOfItsText() {
        QFETCH(int, centralUnit);
        QFETCH(int, type);
        QFETCH(int, load);
        QFETCH(QString, room);
        const VexoAddress address{centralUnit, type, load};
        VexoFunction f;
        f.address = address;
        f.room = room;
        // The expected text is built the slow way, through VexoAddress::toString(), so any row
        // where id() disagrees shows that the hashed-from-parts path has drifted from the text
        // form.
        QCOMPARE(f.id(), textHash(u'{' + address.toString() + QStringLiteral(".id}-") + room));
    }

    void reportIdIsTheAddressId() {
        VexoFunction f = kitchenLight();
        // The parentheses keep the macro from splitting the braced initializer at its commas into
        // extra arguments.
        QCOMPARE(f.reportId(), (VexoAddress{1, 1, 5}.id()));
        // Changing the room leaves reportId() as it was, unlike id().
        f.room = QStringLiteral("Hall");
        QCOMPARE(f.reportId(), (VexoAddress{1, 1, 5}.id()));
    }

    void sameAddressInAnotherRoomIsAnotherFunction() {
        const VexoFunction kitchen = kitchenLight();
        VexoFunction living = kitchen;
        living.room = QStringLiteral("Living");
        QVERIFY(kitchen.id() != living.id());
        QVERIFY(kitchen != living);
        // Both go into one QSet, so qHash and operator== must tell them apart as well.
        QCOMPARE(QSet<VexoFunction>({kitchen, living}).size(), 2);
    }

    void equalByIdOnly() {
        const VexoFunction a = kitchenLight();
        VexoFunction b = a;
        b.name = QStringLiteral("Other name");
        b.vexoFunctionCategory = FunctionCategory::DEVICES;
        b.readOnly = true;
        b.passWordProtectedInt = 3;
        // Every field except the address and the room changes here; equality and the hash must
        // ignore all of them.
        b.sensorConfig = SensorConfig{};
        QVERIFY(a == b);
        QCOMPARE(qHash(a), qHash(b));

        VexoFunction c = a;
        // Changing only the load changes the address, and with it the id.
        c.address.load = 6;
        QVERIFY(a != c);
    }

    void effectiveCategory_data() {
        QTest::addColumn<FunctionCategory>("byIcon");
        QTest::addColumn<std::optional<int>>("categoryNumber");
        QTest::addColumn<FunctionCategory>("effective");

        // A present categoryNumber overrides the icon's category, and a number with no category of
        // its own gives UNKNOWN.
        QTest::newRow("no category number: icon's category")
            << FunctionCategory::MOTORS << std::optional<int>() << FunctionCategory::MOTORS;
        QTest::newRow("15 is THERMOSTAT whatever the icon")
            << FunctionCategory::SENSORS << std::optional<int>(15) << FunctionCategory::THERMOSTAT;
        QTest::newRow("4 belongs to no category")
            << FunctionCategory::LIGHTS << std::optional<int>(4) << FunctionCategory::UNKNOWN;
        // Category numbers differ from icon numbers: 1 is DEVICES, 2 is LIGHTS.
        QTest::newRow("1 is DEVICES")
            << FunctionCategory::LIGHTS << std::optional<int>(1) << FunctionCategory::DEVICES;
        QTest::newRow("2 is LIGHTS")
            << FunctionCategory::DEVICES << std::optional<int>(2) << FunctionCategory::LIGHTS;
        QTest::newRow("0 is ALL") << FunctionCategory::LIGHTS << std::optional<int>(0)
                                  << FunctionCategory::ALL;
        QTest::newRow("-1 is UNKNOWN")
            << FunctionCategory::LIGHTS << std::optional<int>(-1) << FunctionCategory::UNKNOWN;
    }

    void effectiveCategory() {
        QFETCH(FunctionCategory, byIcon);
        QFETCH(std::optional<int>, categoryNumber);
        QFETCH(FunctionCategory, effective);
        VexoFunction f = kitchenLight();
        f.vexoFunctionCategory = byIcon;
        f.categoryNumber = categoryNumber;
        QCOMPARE(f.category(), effective);
    }

    void pinProtectedOnlyByAPositiveNumber_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("protectedByPin");

        // Zero and every negative number count as unprotected, not just the -1 used when the value
        // is absent.
        QTest::newRow("absent") << -1 << false;
        QTest::newRow("zero") << 0 << false;
        QTest::newRow("group 1") << 1 << true;
        QTest::newRow("group 12") << 12 << true;
        QTest::newRow("other negative") << -5 << false;
    }

    void pinProtectedOnlyByAPositiveNumber() {
        QFETCH(int, number);
        QFETCH(bool, protectedByPin);
        VexoFunction f = kitchenLight();
        f.passWordProtectedInt = number;
        QCOMPARE(f.passWordProtected(), protectedByPin);
    }
};

QTEST_GUILESS_MAIN(TestVexoFunction)
#include "tst_vexo_function.moc"
