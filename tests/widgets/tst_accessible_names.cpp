// The glyph-only controls as assistive technology (or a test from outside)
// finds them: a button role and the name of what they do, read through
// Qt's accessibility interface.

#include "control_window.h"

#include <QAccessible>
#include <QAccessibleInterface>

using namespace controls;

// Each slot builds its own Stage, so every control is shown in a fresh engine and window.
class TestAccessibleNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void glyphControlsHaveANameAndARole_data();
    void glyphControlsHaveANameAndARole();
    void iconSwitchTellsItsState();
    void textButtonsAreNamedByTheirText_data();
    void textButtonsAreNamedByTheirText();
};

// Each row gives a one-line QML control, the objectName of the item to query and the name it must
// report. For PowerBar, PrevNextBar and InputField the queried item is an inner one that the
// control names itself.
void TestAccessibleNames::glyphControlsHaveANameAndARole_data() {
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");

    QTest::newRow("round button")
        << QByteArray(R"(RoundButton { objectName: "c"; glyph: "\ue802"; accessibleName: "Lock" })")
        << "c"
        << "Lock";
    QTest::newRow("action button")
        << QByteArray(
               R"(ActionButton { objectName: "c"; glyph: "\ue802"; accessibleName: "Unlock" })")
        << "c"
        << "Unlock";
    QTest::newRow("bar item with a glyph")
        << QByteArray(R"(ActionBarItem { objectName: "c"; glyph: "\ue802"; accessibleName: "Up" })")
        << "c"
        << "Up";
    QTest::newRow("bar item with a text: the text")
        << QByteArray(R"(ActionBarItem { objectName: "c"; text: "ON" })") << "c"
        << "ON";
    QTest::newRow("power bar's power button")
        << QByteArray(R"(PowerBar { powerName: "Power"; minusName: "Down"; plusName: "Up" })")
        << "powerButton"
        << "Power";
    QTest::newRow("power bar's plus button")
        << QByteArray(R"(PowerBar { powerName: "Power"; minusName: "Down"; plusName: "Up" })")
        << "plusButton"
        << "Up";
    // The translation key of the purpose: no translator here, so the key.
    QTest::newRow("next item: its translation key")
        << QByteArray(R"(PrevNextBar { previousName: "Back" })") << "nextItem"
        << "setupNextButton";
    QTest::newRow("previous item")
        << QByteArray(R"(PrevNextBar { previousName: "Back" })") << "previousItem"
        << "Back";
    QTest::newRow("video carousel button")
        << QByteArray(
               R"(VideoCarrouselButton { objectName: "c"; icon: "\ue843"; accessibleName: "Next camera" })")
        << "c"
        << "Next camera";
    QTest::newRow("a field's show-and-hide switch")
        << QByteArray(
               R"(InputField { width: 300; hideable: true; hideToggleName: "Show password" })")
        << "inputFieldToggle"
        << "Show password";
}

void TestAccessibleNames::glyphControlsHaveANameAndARole() {
    QFETCH(QByteArray, control);
    QFETCH(QString, item);
    QFETCH(QString, name);

    Stage stage;
    // The row's control is wrapped in a 400 x 200 Item so it has room. show returns null when the
    // QML fails to load, which fails the check.
    QVERIFY(stage.show("import QtQuick\nimport Fenwa\nItem {\n width: 400; height: 200\n " +
                       control + "\n}\n"));
    // item() searches the visual tree, so inner items the controls create for themselves are found
    // too.
    QQuickItem *found = stage.item(item);
    QVERIFY2(found, qPrintable(item));
    // The role and name are read through QAccessibleInterface, the same view a screen reader gets.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(found);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void TestAccessibleNames::iconSwitchTellsItsState() {
    Stage stage;
    QVERIFY(stage.show(R"(
import QtQuick
import Fenwa
Item {
    width: 200; height: 100
    ToggleIconButton {
        objectName: "switch"
        trueGlyph: "\ue867"; falseGlyph: "\ue866"
        accessibleName: "Show the code"
    }
}
)"));
    QQuickItem *toggle = stage.item(QStringLiteral("switch"));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(toggle);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Show the code"));
    // The switch must be checkable and start checked here; one click must clear checked.
    // QTRY_VERIFY allows the state change to arrive after the click event.
    QVERIFY(accessible->state().checkable);
    QVERIFY(accessible->state().checked);
    stage.click(toggle);
    QTRY_VERIFY(!accessible->state().checked);
}

// Only the type name varies. Each type gets the same text and must report it as its accessible
// name, with a button role.
void TestAccessibleNames::textButtonsAreNamedByTheirText_data() {
    QTest::addColumn<QByteArray>("control");

    QTest::newRow("loading button") << QByteArray("LoadingButton");
    QTest::newRow("setup outlined button") << QByteArray("SetupOutlinedButton");
    QTest::newRow("settings outlined button") << QByteArray("SettingsOutlinedButton");
    QTest::newRow("setup link") << QByteArray("SetupLink");
    QTest::newRow("flat text button") << QByteArray("FlatTextButton");
    QTest::newRow("text and icon button") << QByteArray("TextIconButton");
}

// Assistive technology often joins after the screen is up (a screen reader
// started later, or the accessibility bus answering late): a button made
// before then still has its text as its name.
void TestAccessibleNames::textButtonsAreNamedByTheirText() {
    QFETCH(QByteArray, control);

    // Accessibility is off while the control is created and only switched on afterwards. This
    // reproduces assistive technology that attaches late, and the name must still follow the text.
    QAccessible::setActive(false);
    Stage stage;
    QVERIFY(stage.show("import QtQuick\nimport Fenwa\nItem {\n width: 400; height: 200\n " +
                       control + R"( { objectName: "c"; width: 200; text: "Try demo version" })" +
                       "\n}\n"));
    QQuickItem *found = stage.item(QStringLiteral("c"));
    QVERIFY(found);
    QAccessible::setActive(true);
    // The interface is queried only after activation, so it is built for an item that already
    // exists.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(found);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Try demo version"));
}

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessible_names.moc"
