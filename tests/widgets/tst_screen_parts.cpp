// The shared screen elements as the user sees them in an offscreen window:
// rows, the confirmation popup, the text input and its form binding, page
// frames, the progress indicator, the empty-state view and gaps.

#include "screen_part_fixture.h"

#include "common/location_list_entry.h"
#include "models/location.h"
#include "services/asset_bundle.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

const QByteArray imports = "import QtQuick\nimport QtQuick.Layouts\nimport Fenwa\n";

QByteArray page(const QByteArray &body) {
    return imports + "Item {\n" + body + "\n}\n";
}

QColor colour(int position) {
    return ScreenPartStage::palette().colour(position);
}

Location locationNamed(const QString &name, std::optional<QString> alias, bool cloud) {
    Location location;
    // The id is a fixed value, so every row built here shares it; only the name, the alias and the
    // connection kind differ between data rows.
    location.id = 1700000000000;
    location.name = name;
    // An empty alias and std::nullopt are separate data rows, and both are expected to fall back
    // to the name, so the row must treat an empty alias as absent.
    location.alias = std::move(alias);
    // Only one of the two option fields is set. The data rows expect the cloud kind and the local
    // kind to show different glyph strings, so this flag alone chooses the icon.
    if (cloud)
        location.cloudConnectionOptions = CloudConnectionOptions{};
    else
        location.localConnectionOptions = LocalConnectionOptions{};
    return location;
}

} // namespace

// Each slot builds its own ScreenPartStage, so no window, navigator or spy carries over between
// slots. Each *_data slot feeds rows to the slot of the same name through QFETCH.
class TestScreenParts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void accountRow_data();
    void accountRow();
    void loginOpensCloudSignIn();
    void locationRow_data();
    void locationRow();
    void drawerAndSettingRowsCallBack();
    void settingRowSubtitleAndLeading();
    void popupButtons_data();
    void popupButtons();
    void hideableFieldToggles();
    void plainFieldSignalsEveryChange();
    void boundFieldShowsValidationMessages();
    void emptyWidgetDrawsPictureAtScale_data();
    void emptyWidgetDrawsPictureAtScale();
    void screenFrameHoldsContentAndTakesHorizontalDrags();
    void tabScreenMarginsAndScrolling();
    void keepAliveChildKeepsItsState();
    void loadingIndicatorAndSpacings();
};

// ---- rows

void TestScreenParts::accountRow_data() {
    // hasAccount decides which of the two layouts the row shows. firstName includes an empty value
    // to check that the first line keeps its place.
    QTest::addColumn<bool>("hasAccount");
    QTest::addColumn<QString>("firstName");
    QTest::newRow("with account") << true << "Ana";
    QTest::newRow("empty first name") << true << "";
    QTest::newRow("without account") << false << "Ana";
}

// The properties are set after the page has loaded, so the row has to react to later changes of
// firstName and hasAccount, not only to initial values.
void TestScreenParts::accountRow() {
    QFETCH(bool, hasAccount);
    QFETCH(QString, firstName);
    ScreenPartStage stage({360, 200});
    QVERIFY2(stage.load(page(R"(
    AccountListItem {
        objectName: "row"
        width: parent.width
        email: "ana@example.org"
    })")),
             qPrintable(stage.error));
    QQuickItem *row = stage.find("row");
    row->setProperty("firstName", firstName);
    row->setProperty("hasAccount", hasAccount);
    // The spy finds the QML signal by its string signature at runtime and counts how many times it
    // is emitted.
    QSignalSpy logout(row, SIGNAL(logout()));

    QQuickItem *name = stage.find("accountListItemFirstName");
    QQuickItem *email = stage.find("accountListItemEmail");
    QQuickItem *login = stage.find("accountListItemLogin");
    // Exactly one of the two presentations is visible: the name and address together, or the login
    // entry alone.
    QCOMPARE(name->isVisible(), hasAccount);
    QCOMPARE(email->isVisible(), hasAccount);
    QCOMPARE(login->isVisible(), !hasAccount);
    // The login text is checked in every row, including the rows where it is hidden.
    QCOMPARE(login->property("text").toString(), QStringLiteral("Login"));
    if (hasAccount) {
        // The first line is there even when empty: the address stays second.
        QCOMPARE(name->property("text").toString(), firstName);
        // With an empty first name the text item still has more than 10 px of height, which is
        // what keeps the address below it.
        QVERIFY(name->height() > 10);
        QVERIFY(stage.sceneRect(email).top() > stage.sceneRect(name).top());
        QCOMPARE(name->property("font").value<QFont>().pixelSize(), 16);
        QCOMPARE(name->property("font").value<QFont>().weight(), QFont::DemiBold);
        QCOMPARE(email->property("font").value<QFont>().pixelSize(), 14);
    }

    // The picture: a 44 px circle 16 px in, the application's picture inside.
    QQuickItem *picture = stage.find("accountListItemPicture");
    const QRect box = stage.sceneRect(picture);
    QCOMPARE(box.size(), QSize(44, 44));
    QCOMPARE(box.left(), 16);
    const QImage shown = stage.grab();
    const QColor launcherBlue("#1565C0");
    // The sample point is 3 px inside the circle's left edge at its vertical centre. For a box
    // starting at x 16 that is x 19. Only the red and blue channels are compared, each within 8 of
    // the expected blue.
    const QRgb edge = shown.pixel(box.left() + 3, box.center().y());
    QVERIFY2(qAbs(qBlue(edge) - launcherBlue.blue()) < 8 &&
                 qAbs(qRed(edge) - launcherBlue.red()) < 8,
             qPrintable(QColor(edge).name()));
    // Outside the circle, in the box's corner, the row's own (near white) background.
    const QRgb corner = shown.pixel(box.topLeft() + QPoint(1, 1));
    // The point (1,1) in the box is about 29.7 px from the circle's centre at (22,22), beyond its
    // 22 px radius. It must therefore show the background, above 235 in all channels.
    QVERIFY2(qRed(corner) > 235 && qGreen(corner) > 235 && qBlue(corner) > 235,
             qPrintable(QColor(corner).name()));
    // The data tag becomes part of the file name with spaces turned into underscores, for example
    // "account_row_with_account".
    stage.screenshot(
        QStringLiteral("account_row_%1").arg(QTest::currentDataTag()).replace(' ', '_'));

    // With an account, clicking the address emits logout once. Without one, clicking the picture
    // emits nothing. In both cases the navigator depth stays 0, so the row never pushes a page.
    stage.click(hasAccount ? email : picture);
    QCOMPARE(logout.size(), hasAccount ? 1 : 0);
    QCOMPARE(stage.navigator.depth(), 0);
}

// A bare row with no properties set is used here. Clicking its login entry must leave exactly one
// route on the navigator stack.
void TestScreenParts::loginOpensCloudSignIn() {
    ScreenPartStage stage({360, 200});
    QVERIFY(stage.load(page("AccountListItem { width: parent.width }")));
    stage.click(stage.find("accountListItemLogin"));
    QCOMPARE(stage.navigator.stack(), QStringList{"/setupCloudSignIn"});
}

void TestScreenParts::locationRow_data() {
    // glyphColour is a palette position: 1 in the active rows and 17 in the inactive ones.
    QTest::addColumn<Location>("location");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<int>("glyphColour");
    QTest::newRow("alias, local, active")
        << locationNamed("Villa", QString("Home"), false) << true << "Home"
        << "\ue847" << 1;
    QTest::newRow("empty alias, cloud")
        << locationNamed("Villa", QString(""), true) << false << "Villa"
        << "\ue815" << 17;
    // The name contains markup so the check below can show that it is displayed literally, not
    // rendered.
    QTest::newRow("no alias, local")
        << locationNamed("<b>Villa</b>", std::nullopt, false) << false << "<b>Villa</b>"
        << "\ue847" << 17;
    QTest::newRow("cloud, active")
        << locationNamed("Office", std::nullopt, true) << true << "Office"
        << "\ue815" << 1;
}

void TestScreenParts::locationRow() {
    QFETCH(Location, location);
    QFETCH(bool, active);
    QFETCH(QString, shownName);
    QFETCH(QString, glyph);
    QFETCH(int, glyphColour);
    ScreenPartStage stage({360, 120});
    QVERIFY2(stage.load(page(R"(
    LocationListItem {
        objectName: "row"
        width: parent.width
    })")),
             qPrintable(stage.error));
    QQuickItem *row = stage.find("row");
    // The row receives a LocationListEntry converted from the Location, not the Location itself.
    row->setProperty("location", QVariant::fromValue(LocationListEntry::from(location)));
    row->setProperty("isActive", active);
    QSignalSpy edit(row, SIGNAL(edit()));

    QQuickItem *name = stage.find("locationListItemName");
    QQuickItem *icon = stage.find("locationListItemIcon");
    QCOMPARE(name->property("text").toString(), shownName);
    // A PlainText format is why "<b>Villa</b>" appears with its tags as typed.
    QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));
    QCOMPARE(name->property("font").value<QFont>().weight(), QFont::Bold);
    QCOMPARE(icon->property("text").toString(), glyph);
    QCOMPARE(stage.sceneRect(icon).left(), 16);
    // QRect::right() is left + width - 1, so subtracting it and one more gives the empty gap
    // between the items: 8 px here.
    QCOMPARE(stage.sceneRect(name).left() - stage.sceneRect(icon).right() - 1, 8);

    const QImage shown = stage.grab();
    // The icon must contain more than 5 pixels close to the expected colour and no pixel exactly
    // in the other state's colour. The expression picks 17 when 1 is expected and 1 otherwise.
    QVERIFY(ScreenPartStage::countNear(shown, stage.sceneRect(icon), colour(glyphColour)) > 5);
    QCOMPARE(
        ScreenPartStage::count(shown, stage.sceneRect(icon), colour(glyphColour == 1 ? 17 : 1)), 0);
    // The name is drawn in palette position 21 whether or not the row is active.
    QVERIFY(ScreenPartStage::count(shown, stage.sceneRect(name), colour(21)) > 5);
    stage.screenshot(
        QStringLiteral("location_row_%1").arg(QTest::currentDataTag()).replace(' ', '_'));

    QQuickItem *editButton = stage.find("locationListItemEdit");
    // The edit button's glyph is read from its contentItem, because the button itself does not
    // expose a text property.
    QCOMPARE(editButton->property("contentItem").value<QQuickItem *>()->property("text").toString(),
             QStringLiteral("\ue824"));
    // The window is 360 px wide, so its last column is 359. A right edge at 355 leaves 4 px beyond
    // the button.
    QCOMPARE(stage.sceneRect(editButton).right(), 360 - 1 - 4);
    stage.click(editButton);
    QCOMPARE(edit.size(), 1);
    // Clicking the name must not emit edit; the count stays at the 1 from the button click.
    stage.click(name);
    QCOMPARE(edit.size(), 1);
}

void TestScreenParts::drawerAndSettingRowsCallBack() {
    ScreenPartStage stage({360, 240});
    QVERIFY2(stage.load(page(R"(
    Column {
        width: parent.width
        DrawerItem { objectName: "drawer"; width: parent.width; title: "Locations"; glyph: "\ue847" }
        SettingListItem { objectName: "setting"; width: parent.width; title: "Theme"; glyph: "\ue813" }
    })")),
             qPrintable(stage.error));
    QQuickItem *drawer = stage.find("drawer");
    QQuickItem *setting = stage.find("setting");
    QSignalSpy drawerTaps(drawer, SIGNAL(tap()));
    QSignalSpy settingTaps(setting, SIGNAL(tap()));

    // Drawer row: glyph 20 px in colour 1, 24 px in; the title 8 px further.
    QQuickItem *drawerIcon = stage.find("drawerItemIcon");
    QQuickItem *drawerTitle = stage.find("drawerItemTitle");
    QCOMPARE(stage.sceneRect(drawerIcon).left(), 24);
    // The icon sits 8 px below the drawer row's top edge, measured in scene coordinates.
    QCOMPARE(stage.sceneRect(drawerIcon).top() - stage.sceneRect(drawer).top(), 8);
    QCOMPARE(stage.sceneRect(drawerTitle).left() - stage.sceneRect(drawerIcon).right() - 1, 8);
    QCOMPARE(drawerTitle->property("font").value<QFont>().weight(), QFont::DemiBold);
    const QImage shown = stage.grab();
    QVERIFY(ScreenPartStage::count(shown, stage.sceneRect(drawerIcon), colour(1)) > 5);
    // The chevron is matched by approximate colour (countNear), while the drawer icon above is
    // matched exactly (count).
    QVERIFY(ScreenPartStage::countNear(shown, stage.sceneRect(stage.find("settingListItemChevron")),
                                       colour(1)) > 5);
    QCOMPARE(stage.find("settingListItemChevron")->property("text").toString(),
             QStringLiteral("\ue843"));
    stage.screenshot(QStringLiteral("drawer_and_setting_rows"));

    // Anywhere on the row counts, and gives tap feedback while pressed.
    const QPoint nearEnd(stage.sceneRect(drawer).right() - 5, stage.sceneRect(drawer).center().y());
    // The press happens 5 px from the row's right end, far from the icon and title. The grab taken
    // while the button is held must differ at that pixel from the unpressed image.
    QTest::mousePress(&stage.window, Qt::LeftButton, {}, nearEnd);
    const QImage pressed = stage.grab();
    QVERIFY(QColor(pressed.pixel(nearEnd)) != QColor(shown.pixel(nearEnd)));
    // The tap only counts on release, after the pressed frame has been captured.
    QTest::mouseRelease(&stage.window, Qt::LeftButton, {}, nearEnd);
    QCOMPARE(drawerTaps.size(), 1);
    // Clicking the setting row's chevron fires only that row's tap; the drawer's count stays at 1.
    stage.click(stage.find("settingListItemChevron"));
    QCOMPARE(settingTaps.size(), 1);
    QCOMPARE(drawerTaps.size(), 1);
}

void TestScreenParts::settingRowSubtitleAndLeading() {
    ScreenPartStage stage({360, 240});
    QVERIFY2(stage.load(page(R"(
    Column {
        width: parent.width
        SettingListItem { objectName: "plain"; width: parent.width; title: "Language"; glyph: "\ue814" }
        SettingListItem {
            objectName: "full"
            width: parent.width
            title: "Theme"
            subtitle: "<i>Dark</i>"
            leading: Rectangle { objectName: "swatch"; width: 24; height: 24; color: "red" }
        }
    })")),
             qPrintable(stage.error));
    QQuickItem *plain = stage.find("plain");
    QQuickItem *full = stage.find("full");
    // Both rows create children with the same object names, so the search is confined to one row
    // to pick the right one.
    const auto inRow = [](QQuickItem *row, const char *name) {
        return ScreenPartStage::findIn(row, QLatin1String(name));
    };
    QVERIFY(!inRow(plain, "settingListItemSubtitle")->isVisible());
    QVERIFY(inRow(plain, "settingListItemIcon")->isVisible());
    QQuickItem *subtitle = inRow(full, "settingListItemSubtitle");
    QVERIFY(subtitle->isVisible());
    QCOMPARE(subtitle->property("text").toString(), QStringLiteral("<i>Dark</i>"));
    // The subtitle's markup must come through as literal text.
    QCOMPARE(subtitle->property("textFormat").toInt(), int(Qt::PlainText));
    QCOMPARE(subtitle->property("font").value<QFont>().pixelSize(), 12);
    // With a leading item the row hides its own icon and shows the supplied item in its place.
    QVERIFY(!inRow(full, "settingListItemIcon")->isVisible());
    QQuickItem *swatch = stage.find("swatch");
    QVERIFY(swatch && swatch->isVisible());
    QQuickItem *title = inRow(full, "settingListItemTitle");
    // The title starts 12 px after the leading item's last column.
    QCOMPARE(stage.sceneRect(title).left() - stage.sceneRect(swatch).right() - 1, 12);
    QVERIFY(stage.sceneRect(subtitle).top() >= stage.sceneRect(title).bottom());
    const QImage shown = stage.grab();
    QVERIFY(ScreenPartStage::count(shown, stage.sceneRect(subtitle), colour(23)) > 3);
    // The swatch is 24 × 24 = 576 pixels. More than 400 exact red pixels means most of it is drawn
    // uncovered.
    QVERIFY(ScreenPartStage::count(shown, stage.sceneRect(swatch), QColor(Qt::red)) > 400);
    stage.screenshot(QStringLiteral("setting_rows"));
}

// ---- popup

void TestScreenParts::popupButtons_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("second");
    // Empty strings stand for no message and no second button; the popup has to hide both.
    QTest::newRow("title and main button only") << ""
                                                << "";
    QTest::newRow("message, two buttons") << "Remove <b>Home</b>?"
                                          << "Cancel";
}

void TestScreenParts::popupButtons() {
    QFETCH(QString, message);
    QFETCH(QString, second);
    ScreenPartStage stage({400, 600});
    QVERIFY2(stage.load(page(R"(
    property alias popup: popup
    CustomPopup {
        id: popup
        title: "Delete location"
        mainButtonText: "Delete"
    })")),
             qPrintable(stage.error));
    // The popup is reached through the root's alias as a plain QObject and driven only through its
    // properties, signals and invokable open().
    QObject *popup = stage.root->property("popup").value<QObject *>();
    popup->setProperty("message", message);
    popup->setProperty("secondButtonText", second);
    QSignalSpy main(popup, SIGNAL(main()));
    QSignalSpy secondPressed(popup, SIGNAL(second()));
    QMetaObject::invokeMethod(popup, "open");
    // Opening may animate, so the test waits until opened is true.
    QTRY_VERIFY(popup->property("opened").toBool());
    // This image is discarded. The call only renders a frame before the items are looked up and
    // measured.
    stage.grab();

    QQuickItem *title = stage.find("customPopupTitle");
    QQuickItem *text = stage.find("customPopupMessage");
    QQuickItem *mainButton = stage.find("customPopupMainButton");
    QQuickItem *secondButton = stage.find("customPopupSecondButton");
    QCOMPARE(title->property("text").toString(), QStringLiteral("Delete location"));
    QCOMPARE(title->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
    QCOMPARE(title->property("font").value<QFont>().pixelSize(), 16);
    QCOMPARE(title->property("font").value<QFont>().weight(), QFont::Bold);
    QCOMPARE(text->isVisible(), !message.isEmpty());
    // The message and the second button each show only when their text is non-empty.
    QCOMPARE(secondButton->isVisible(), !second.isEmpty());
    QVERIFY(mainButton->isVisible());
    const QImage shown = stage.grab();
    // The main button's ink is palette position 21 in both rows.
    QVERIFY(ScreenPartStage::count(shown, stage.sceneRect(mainButton), colour(21)) > 5);
    if (!message.isEmpty()) {
        QCOMPARE(text->property("text").toString(), message);
        QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
        // The message and the second button both use palette position 23.
        QVERIFY(ScreenPartStage::count(shown, stage.sceneRect(text), colour(23)) > 5);
        QVERIFY(ScreenPartStage::count(shown, stage.sceneRect(secondButton), colour(23)) > 5);
        // The second button comes first.
        QVERIFY(stage.sceneRect(secondButton).right() < stage.sceneRect(mainButton).left());
    } else {
        // Nothing between the title and the button.
        QVERIFY(stage.sceneRect(mainButton).top() - stage.sceneRect(title).bottom() < 60);
    }
    stage.screenshot(QStringLiteral("popup_%1").arg(QTest::currentDataTag()).replace(' ', '_'));

    // The buttons call back; closing is the callback's business.
    stage.click(mainButton);
    // A click on the main button emits main exactly once.
    QCOMPARE(main.size(), 1);
    if (!second.isEmpty()) {
        stage.click(secondButton);
        QCOMPARE(secondPressed.size(), 1);
    }
    // After 50 ms the popup is still visible, so neither button closes it by itself.
    QTest::qWait(50);
    QVERIFY(popup->property("visible").toBool());
}

// ---- text input

void TestScreenParts::hideableFieldToggles() {
    ScreenPartStage stage({360, 200});
    QVERIFY2(stage.load(page(R"(
    Column {
        width: parent.width
        InputField { objectName: "password"; width: parent.width; hint: "Password"; hideable: true }
        InputField { objectName: "plain"; width: parent.width; hint: "Name" }
    })")),
             qPrintable(stage.error));
    QQuickItem *password = stage.find("password");
    // The input and toggle are searched only inside the password field, because the plain field
    // has children with the same names.
    QQuickItem *input = ScreenPartStage::findIn(password, QLatin1String("inputFieldText"));
    QQuickItem *toggle = ScreenPartStage::findIn(password, QLatin1String("inputFieldToggle"));
    QQuickItem *glyph = ScreenPartStage::findIn(toggle, QLatin1String("toggleIconButtonIcon"));
    QVERIFY(toggle->isVisible());
    // 12 px of room above the field.
    QCOMPARE(stage.sceneRect(input).top(), 12);
    // The toggle lies over the field's right end.
    QVERIFY(stage.sceneRect(input).contains(stage.sceneRect(toggle)));
    // The toggle's right edge lies within 12 px of the input's right edge, so it sits over the end
    // of the text area.
    QVERIFY(stage.sceneRect(toggle).right() > stage.sceneRect(input).right() - 12);

    stage.click(input);
    stage.type("s3cret");
    QCOMPARE(input->property("text").toString(), QStringLiteral("s3cret"));

    // The field starts hidden. Each step checks the current state and then clicks the toggle, so
    // the states alternate hidden, shown, hidden, with the glyph changing along with them.
    const struct {
        bool hidden;
        const char *glyph;
    } steps[] = {{true, "\ue867"}, {false, "\ue866"}, {true, "\ue867"}};
    for (const auto &step : steps) {
        const QString display = input->property("displayText").toString();
        QCOMPARE(display == u"s3cret", !step.hidden);
        // The display text keeps 6 characters in both states: masking replaces each character
        // without changing the count.
        QCOMPARE(display.size(), 6);
        QCOMPARE(password->property("hidden").toBool(), step.hidden);
        QCOMPARE(glyph->property("text").toString(), QString::fromUtf8(step.glyph));
        stage.screenshot(QStringLiteral("input_hidden_%1").arg(step.hidden));
        // Clicking at the end of a step means the next step sees the flipped state.
        stage.click(toggle);
    }

    // Without `hideable` there is no toggle and the text shows as typed.
    QQuickItem *plain = stage.find("plain");
    // The plain field still has a toggle child, but it is not visible.
    QVERIFY(!ScreenPartStage::findIn(plain, QLatin1String("inputFieldToggle"))->isVisible());
    QQuickItem *plainInput = ScreenPartStage::findIn(plain, QLatin1String("inputFieldText"));
    stage.click(plainInput);
    stage.type("Ana");
    QCOMPARE(plainInput->property("displayText").toString(), QStringLiteral("Ana"));
}

void TestScreenParts::plainFieldSignalsEveryChange() {
    ScreenPartStage stage({360, 200});
    QVERIFY2(stage.load(page(R"(
    InputField { objectName: "field"; width: parent.width; hint: "Search"; suffixIcon: "\ue83b" })")),
             qPrintable(stage.error));
    QQuickItem *field = stage.find("field");
    // changed carries the current text. The spies collect each emission's arguments so they can be
    // read back through last() and first().
    QSignalSpy changed(field, SIGNAL(changed(QString)));
    QSignalSpy submitted(field, SIGNAL(submitted(QString)));
    QQuickItem *input = ScreenPartStage::findIn(field, QLatin1String("inputFieldText"));
    QVERIFY(ScreenPartStage::findIn(field, QLatin1String("inputFieldSuffixIcon"))->isVisible());

    // The hint and the look: filled with colour 20, the hint in colour 23.
    QImage shown = stage.grab();
    const QRect box = stage.sceneRect(input);
    // A point 6 px inside the input's left edge at its vertical centre must be exactly palette
    // position 20, the field's fill.
    QCOMPARE(QColor(shown.pixel(box.left() + 6, box.center().y())), colour(20));
    QVERIFY(ScreenPartStage::count(shown, box, colour(23)) > 5);

    stage.click(input);
    stage.type("kit");
    // Typing "kit" gives three changed emissions, one per key. The last one carries the whole
    // text.
    QCOMPARE(changed.size(), 3);
    QCOMPARE(changed.last().first().toString(), QStringLiteral("kit"));
    // Typing alone never submits; only Return emits submitted, once, with the full text.
    QCOMPARE(submitted.size(), 0);
    QTest::keyClick(&stage.window, Qt::Key_Return);
    QCOMPARE(submitted.size(), 1);
    QCOMPARE(submitted.first().first().toString(), QStringLiteral("kit"));

    // Typed text in colour 21, 16 px; the cursor in colour 1.
    shown = stage.grab();
    QVERIFY(ScreenPartStage::count(shown, box, colour(21)) > 5);
    QCOMPARE(input->property("font").value<QFont>().pixelSize(), 16);
    // The cursor is a named child of the input, and its colour is compared against palette
    // position 1.
    QQuickItem *cursor = ScreenPartStage::findIn(input, QLatin1String("inputFieldCursor"));
    QVERIFY(cursor);
    QCOMPARE(cursor->property("color").value<QColor>(), colour(1));
    stage.screenshot(QStringLiteral("input_plain"));
}

void TestScreenParts::boundFieldShowsValidationMessages() {
    ScreenPartStage stage({360, 300});
    // Two controls are set up so that the code field starts with a value that fails both its
    // validators, while the email field starts empty.
    QVERIFY2(stage.load(page(R"(
    property alias form: form
    Form {
        id: form
        FormControl {
            name: "email"
            validators: [{ type: "required" }, { type: "email" }]
        }
        FormControl {
            name: "code"
            value: "12"
            validators: [{ type: "minLength", length: 4 }, { name: "even", test: v => v % 2 === 0 }]
        }
    }
    Column {
        width: parent.width
        InputField {
            objectName: "email"
            width: parent.width
            form: form
            formControlName: "email"
            validationMessages: ({ required: "Required", email: "Not an e-mail address" })
        }
        InputField {
            objectName: "code"
            width: parent.width
            form: form
            formControlName: "code"
            validationMessages: ({ minLength: "Four digits", even: "Must be even" })
        }
    })")),
             qPrintable(stage.error));
    // The form is reached through the root alias. Its valid property and its invokable methods
    // drive the checks below.
    QObject *form = stage.root->property("form").value<QObject *>();
    QQuickItem *email = stage.find("email");
    QQuickItem *code = stage.find("code");
    QSignalSpy changed(email, SIGNAL(changed(QString)));
    const auto input = [](QQuickItem *field) {
        return ScreenPartStage::findIn(field, QLatin1String("inputFieldText"));
    };
    const auto message = [](QQuickItem *field) {
        QQuickItem *text = ScreenPartStage::findIn(field, QLatin1String("inputFieldMessage"));
        // A hidden message counts as an empty string, so hidden and empty compare the same.
        return text->isVisible() ? text->property("text").toString() : QString();
    };

    // The control's value is shown; nothing is said before the user has been there.
    QCOMPARE(input(code)->property("text").toString(), QStringLiteral("12"));
    // The form starts invalid because "12" fails minLength and email is empty, yet no message
    // shows until a field is touched.
    QVERIFY(!form->property("valid").toBool());
    QCOMPARE(message(email), QString());

    stage.click(input(email));
    stage.type("ana@");
    // After focus moves to the code field, "ana@" fails the email rule. The zero count on changed
    // shows that a form-bound field does not emit changed while typing.
    stage.click(input(code)); // leaving the field touches it
    QCOMPARE(message(email), QStringLiteral("Not an e-mail address"));
    QCOMPARE(changed.size(), 0);

    // Focus is now in the code field, so the "3" is appended to "12", giving "123".
    stage.type("3");
    QCOMPARE(input(code)->property("text").toString(), QStringLiteral("123"));
    // markAllAsTouched makes the code field show its message without the user leaving it.
    QMetaObject::invokeMethod(form, "markAllAsTouched");
    // The first failing validator with a message speaks.
    QCOMPARE(message(code), QStringLiteral("Four digits"));
    stage.type("5");
    // "1235" has four characters but is odd, so only "even" fails.
    QCOMPARE(message(code), QStringLiteral("Must be even"));
    QTest::keyClick(&stage.window, Qt::Key_Backspace);
    // Backspace removes the 5 and typing 4 gives "1234", which passes both rules, so no message
    // shows.
    stage.type("4");
    QCOMPARE(message(code), QString());
    stage.screenshot(QStringLiteral("input_bound_invalid"));

    stage.click(input(email));
    stage.type("example.org");
    QCOMPARE(message(email), QString());
    QVERIFY(form->property("valid").toBool());
    QString value;
    QMetaObject::invokeMethod(form, "value", Q_RETURN_ARG(QString, value),
                              Q_ARG(QString, QStringLiteral("email")));
    QCOMPARE(value, QStringLiteral("ana@example.org"));

    // Emptied, "required" is the message (it comes first).
    QTest::keyClick(&stage.window, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A selects all of the email text and Backspace clears it, which leaves the field empty
    // and the form invalid again.
    QTest::keyClick(&stage.window, Qt::Key_Backspace);
    QCOMPARE(message(email), QStringLiteral("Required"));
    QVERIFY(!form->property("valid").toBool());
    const QImage shown = stage.grab();
    // The message is drawn in palette position 13.
    QVERIFY(ScreenPartStage::count(
                shown,
                stage.sceneRect(ScreenPartStage::findIn(email, QLatin1String("inputFieldMessage"))),
                colour(13)) > 3);
}

// ---- empty state

void TestScreenParts::emptyWidgetDrawsPictureAtScale_data() {
    // drawn is pixels divided by scale: 1600 × 800 at scale 8 gives 200 × 100, and 240 × 240 at
    // scale 2 gives 120 × 120.
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QSize>("drawn");
    QTest::newRow("1600 px at scale 8") << QSize(1600, 800) << 8.0 << QSize(200, 100);
    QTest::newRow("240 px at scale 2") << QSize(240, 240) << 2.0 << QSize(120, 120);
    QTest::newRow("scale 1") << QSize(90, 30) << 1.0 << QSize(90, 30);
}

void TestScreenParts::emptyWidgetDrawsPictureAtScale() {
    QFETCH(QSize, pixels);
    QFETCH(qreal, scale);
    QFETCH(QSize, drawn);
    // A temporary bundle holds a solid green picture at the relative path the widget asks for, so
    // the drawn size depends only on the pixel size and the scale.
    QTemporaryDir bundle;
    QVERIFY(bundle.isValid());
    QDir().mkpath(bundle.filePath("assets/images"));
    QImage picture(pixels, QImage::Format_RGB32);
    picture.fill(QColor("#00A000"));
    QVERIFY(picture.save(bundle.filePath("assets/images/empty.png")));
    const QString previousRoot = AssetBundle::root();
    AssetBundle::setRoot(bundle.path());
    // The guard puts back the previous bundle root on every exit, including an early return from a
    // failed QVERIFY.
    const auto restore = qScopeGuard([&] { AssetBundle::setRoot(previousRoot); });

    ScreenPartStage stage({480, 600});
    QVERIFY2(stage.load(page(R"(
    EmptyWidget {
        objectName: "empty"
        anchors.fill: parent
        picture: "assets/images/empty.png"
        text: "No <b>favourites</b> yet"
    })")),
             qPrintable(stage.error));
    // The scale is set after loading, so the picture's size has to follow a later change.
    stage.find("empty")->setProperty("scale", scale);
    QQuickItem *image = stage.find("emptyWidgetPicture");
    QQuickItem *text = stage.find("emptyWidgetText");
    // Status 1 is Image.Ready, so measuring waits until the asynchronous load has finished.
    QTRY_COMPARE(image->property("status").toInt(), 1);
    const QImage shown = stage.grab();
    QCOMPARE(stage.sceneRect(image).size(), drawn);
    QCOMPARE(text->property("text").toString(), QStringLiteral("No <b>favourites</b> yet"));
    QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
    // The picture starts 20 px below the text's last row, so the text sits above the picture.
    QCOMPARE(stage.sceneRect(image).top() - stage.sceneRect(text).bottom() - 1, 20);
    QCOMPARE(stage.sceneRect(text).left(), 20);
    // The text has 20 px of margin on each side: 480 - 40 = 440.
    QCOMPARE(stage.sceneRect(text).width(), 480 - 40);
    // Text and picture together, centred vertically.
    const int top = stage.sceneRect(text).top();
    const int bottom = stage.sceneRect(image).bottom() + 1;
    // The midpoint from the text's top to the picture's bottom must be within 1 px of 300, half
    // the 600 px height.
    QVERIFY(qAbs((top + bottom) / 2 - 300) <= 1);
    // Every pixel of the drawn rectangle must be exactly the fill, for example 200 × 100 = 20000
    // at scale 8, so no blended edge is allowed.
    QCOMPARE(ScreenPartStage::count(shown, stage.sceneRect(image), QColor("#00A000")),
             drawn.width() * drawn.height());
    stage.screenshot(QStringLiteral("empty_widget_%1").arg(scale));
}

// ---- frames

void TestScreenParts::screenFrameHoldsContentAndTakesHorizontalDrags() {
    // The Screen sits inside a Flickable three times as wide as the window, so any horizontal drag
    // that escaped the Screen would move contentX.
    ScreenPartStage stage({400, 500});
    QVERIFY2(stage.load(page(R"(
    property int flicks: 0
    // Behind the page: something a horizontal drag would move.
    Flickable {
        anchors.fill: parent
        contentWidth: width * 3
        objectName: "behind"
        Screen {
            objectName: "screen"
            width: 400
            height: 500
            Rectangle { objectName: "body"; anchors.fill: parent; color: "#3366CC" }
        }
    })")),
             qPrintable(stage.error));
    QQuickItem *body = stage.find("body");
    QCOMPARE(stage.sceneRect(body), QRect(0, 0, 400, 500));
    const QImage shown = stage.grab();
    QCOMPARE(QColor(shown.pixel(200, 250)), QColor("#3366CC"));

    const QPoint start(300, 250);
    QTest::mousePress(&stage.window, Qt::LeftButton, {}, start);
    // Ten moves of 20 px with 10 ms between them make a 200 px leftward drag.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&stage.window, start - QPoint(step * 20, 0), 10);
    QTest::mouseRelease(&stage.window, Qt::LeftButton, {}, start - QPoint(200, 0), 10);
    QTest::qWait(100);
    // contentX stays at 0 and the body stays at the origin, so the Screen consumes the horizontal
    // drag.
    QCOMPARE(stage.find("behind")->property("contentX").toReal(), 0.0);
    QCOMPARE(stage.sceneRect(body).topLeft(), QPoint(0, 0));
}

void TestScreenParts::tabScreenMarginsAndScrolling() {
    ScreenPartStage stage({360, 400});
    QVERIFY2(stage.load(page(R"(
    TabScreen {
        objectName: "tab"
        anchors.fill: parent
        Rectangle { objectName: "first"; width: parent.width; height: 300; color: "#CC3333" }
        Rectangle { objectName: "second"; width: parent.width; height: 300; color: "#33CC33" }
    })")),
             qPrintable(stage.error));
    stage.grab();
    QQuickItem *tab = stage.find("tab");
    QQuickItem *first = stage.find("first");
    // Content is inset 3 px on each side and 16 px at the top.
    QCOMPARE(stage.sceneRect(first).topLeft(), QPoint(3, 16));
    QCOMPARE(stage.sceneRect(first).width(), 360 - 6);
    // The content height is 16 + 300 + 300 + 16 = 632.
    QCOMPARE(tab->property("contentHeight").toReal(), 16 + 600 + 16.0);
    const QImage shown = stage.grab();
    // Column 1 falls in the 3 px side margin and shows white; column 5 is already inside the first
    // red rectangle.
    QCOMPARE(QColor(shown.pixel(1, 100)), QColor(Qt::white));
    QCOMPARE(QColor(shown.pixel(5, 100)), QColor("#CC3333"));

    const QPoint start(180, 350);
    QTest::mousePress(&stage.window, Qt::LeftButton, {}, start);
    // The drag goes up 300 px in ten 30 px steps, which scrolls the content down.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&stage.window, start - QPoint(0, step * 30), 10);
    QTest::mouseRelease(&stage.window, Qt::LeftButton, {}, start - QPoint(0, 300), 10);
    QTRY_VERIFY(tab->property("contentY").toReal() > 100);
    // Never past the end: the last 16 px of room stay under the content.
    QTRY_VERIFY(!tab->property("moving").toBool());
    // The farthest scroll is contentHeight minus the view height: 632 - 400 = 232.
    QVERIFY(tab->property("contentY").toReal() <= 632 - 400);
}

void TestScreenParts::keepAliveChildKeepsItsState() {
    ScreenPartStage stage({360, 300});
    QVERIFY2(stage.load(page(R"(
    property alias tabs: tabs
    StackLayout {
        id: tabs
        anchors.fill: parent
        KeepAliveTabViewChild {
            InputField { objectName: "kept"; width: 300 }
        }
        Item {}
    })")),
             qPrintable(stage.error));
    QQuickItem *kept = stage.find("kept");
    QQuickItem *input = ScreenPartStage::findIn(kept, QLatin1String("inputFieldText"));
    stage.click(input);
    stage.type("typed");
    QObject *tabs = stage.root->property("tabs").value<QObject *>();
    // Switching to the empty second page must hide the kept child; switching back must show it
    // again.
    tabs->setProperty("currentIndex", 1);
    QTRY_VERIFY(!kept->isVisible());
    tabs->setProperty("currentIndex", 0);
    QTRY_VERIFY(kept->isVisible());
    // The same object pointer comes back and still holds "typed", so the child was kept, not
    // destroyed and rebuilt.
    QCOMPARE(stage.find("kept"), kept);
    QCOMPARE(input->property("text").toString(), QStringLiteral("typed"));
}

void TestScreenParts::loadingIndicatorAndSpacings() {
    ScreenPartStage stage({200, 300});
    QVERIFY2(stage.load(page(R"(
    Column {
        objectName: "column"
        width: parent.width
        Rectangle { objectName: "a"; width: 10; height: 10; color: "black" }
        VerticalSpacing { height: 24 }
        Row {
            Rectangle { objectName: "b"; width: 10; height: 10; color: "black" }
            HorizontalSpacing { width: 16 }
            Rectangle { objectName: "c"; width: 10; height: 10; color: "black" }
        }
        Item {
            width: 200
            height: 100
            LoadingIndicator { objectName: "loader"; anchors.fill: parent; color: "#E91E63" }
        }
    })")),
             qPrintable(stage.error));
    const QImage shown = stage.grab();
    // The VerticalSpacing leaves 24 empty rows between a and b, and the HorizontalSpacing below
    // leaves 16 empty columns between b and c.
    QCOMPARE(stage.sceneRect(stage.find("b")).top() - stage.sceneRect(stage.find("a")).bottom() - 1,
             24);
    QCOMPARE(stage.sceneRect(stage.find("c")).left() - stage.sceneRect(stage.find("b")).right() - 1,
             16);
    QQuickItem *arc = stage.find("loadingIndicatorArc");
    const QRect arcBox = stage.sceneRect(arc);
    QCOMPARE(arcBox.size(), QSize(20, 20));
    // The arc is 20 × 20 and centred in the loader's 200 × 100 area.
    QCOMPARE(arcBox.center(), stage.sceneRect(stage.find("loader")).center());
    // The arc in the colour, nothing of it outside its 20 px box.
    int inked = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor pixel(shown.pixel(x, y));
            // The loader colour #E91E63 has red 233 and green 30, so it passes this test. The
            // black rectangles fail on red and the white background fails on green.
            if (pixel.red() > 200 && pixel.green() < 120) {
                ++inked;
                // Every pixel that passes must lie inside the arc's box grown by 1 px on each
                // side.
                QVERIFY2(arcBox.adjusted(-1, -1, 1, 1).contains(x, y),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
    }
    // More than 30 such pixels are required, so an undrawn arc cannot pass.
    QVERIFY(inked > 30);
    stage.screenshot(QStringLiteral("loading_and_gaps"));
}

QTEST_MAIN(TestScreenParts)
#include "tst_screen_parts.moc"
