/*
 * Checks getDemoFavorites(), which picks the ids of five demo functions out of a list of
 * functions. The cases show that the choice goes by the whole three-part address and not by name
 * or list position. Decoys share a name or part of an address, and the result follows a fixed
 * order of its own. A missing function is left out, and of two functions at one address the first
 * listed wins. A parsed house fixture checks the same against real data.
 */
#include "data/demo_installation.h"

#include "protocol/src/api/configuration_file.h"
#include "support/test_support.h"

#include <QFile>
#include <QTest>

namespace {

// Fills only name, room and address; every other field keeps its default.
VexoFunction function(const QString &name, const QString &room, VexoAddress address) {
    VexoFunction f;
    f.name = name;
    f.room = room;
    f.address = address;
    return f;
}

// The five demo functions, listed out of order among others.
QList<VexoFunction> demoFunctions() {
    // Other dimmer and Flag elsewhere share a name or all but one part of an address with a demo
    // function, and must not be picked.
    return {
        function("Sensor", "Hall", {1, 20, 1}),
        function("Other dimmer", "Hall", {1, 2, 3}),
        function("Motor", "Hall", {1, 6, 1}),
        function("Flag", "Hall", {0, 15, 29}),
        function("Flag elsewhere", "Hall", {1, 15, 29}),
        function("Rgb", "Hall", {1, 217, 1}),
        function("Dimmer", "Hall", {1, 2, 4}),
    };
}

int idOf(const QList<VexoFunction> &functions, const QString &name) {
    for (const VexoFunction &f : functions) {
        if (f.name == name)
            return f.id();
    }
    // qFatal ends the run, so a misspelt name in a test fails loudly instead of returning an id.
    qFatal("no function %s", qPrintable(name));
}

} // namespace

class TestDemoInstallation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void favouritesInTableOrder();
    void missingFunctionsAreSkipped();
    void firstListingWins();
    void favouritesOfTheHouseFixture();
};

void TestDemoInstallation::favouritesInTableOrder() {
    const QList<VexoFunction> functions = demoFunctions();
    const QList<int> expected{idOf(functions, "Dimmer"), idOf(functions, "Flag"),
                              idOf(functions, "Rgb"), idOf(functions, "Motor"),
                              idOf(functions, "Sensor")};
    QCOMPARE(getDemoFavorites(functions), expected);
    QCOMPARE(demoLocationId, qint64(99999));
}

void TestDemoInstallation::missingFunctionsAreSkipped() {
    QList<VexoFunction> functions = demoFunctions();
    // Only the exact name is removed. Flag elsewhere stays and must still not be picked.
    functions.removeIf([](const VexoFunction &f) { return f.name == QLatin1String("Flag"); });
    const QList<int> expected{idOf(functions, "Dimmer"), idOf(functions, "Rgb"),
                              idOf(functions, "Motor"), idOf(functions, "Sensor")};
    QCOMPARE(getDemoFavorites(functions), expected);
    // An empty list gives an empty result.
    QCOMPARE(getDemoFavorites({}), QList<int>());
}

// The same function listed in two rooms has two ids; the first listing's is taken.
void TestDemoInstallation::firstListingWins() {
    const QList<VexoFunction> functions{function("Dimmer", "Kitchen", {1, 2, 4}),
                                        function("Dimmer", "Hall", {1, 2, 4})};
    // The ids differ although the addresses match, so the result shows which listing was taken.
    QVERIFY(functions[0].id() != functions[1].id());
    QCOMPARE(getDemoFavorites(functions), QList<int>{functions[0].id()});
}

// A parsed configuration: the house has four of the five, and no flag 0-15-29.
void TestDemoInstallation::favouritesOfTheHouseFixture() {
    QFile file(testsupport::fixturePath(QStringLiteral("house.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const ParsedXML parsed = parseDecodedXML(QString::fromUtf8(file.readAll()));

    QStringList names;
    // Maps each id back to a name. The inner loop does not stop at a match, so a shared id would
    // show up as an extra name.
    for (int id : getDemoFavorites(parsed.functions)) {
        for (const VexoFunction &f : parsed.functions) {
            if (f.id() == id)
                names.append(f.name);
        }
    }
    QCOMPARE(names,
             (QStringList{"Bedroom light", "Colour strip", "Shutter", "Living room thermostat"}));
}

QTEST_GUILESS_MAIN(TestDemoInstallation)
#include "tst_demo_installation.moc"
