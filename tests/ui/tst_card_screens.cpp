// The PIN sheets and the card screens on screen, on the real core and a fake
// central unit, driven with the mouse and the keyboard: a wrong and a right
// function code, the ways a function code sheet is left, the installation
// sheet that only its code or its close button end (and that remembers the
// code when asked), the favourite star of a sheet's header on the dashboard
// and elsewhere, the card settings and icon selection screens from a
// sheet's header to the stored pick that every card of the function shows at
// once, and the catalogue's columns and sections. With FENWA_SCREENS_DIR set,
// the screenshots test keeps a page of cards and each sheet there.

#include "ui/card_page.h"

#include "modules/function/function_card_layout.h"
#include "modules/function/function_state.h"
#include "protocol/src/api/configuration_file.h"
#include "repositories/card_icon_repository.h"
#include "repositories/pincodes_repository.h"
#include "services/card_icons_service.h"
#include "sheet_bridge.h"
#include "theme/app_palette_variant.h"

#include "support/fake_central_unit.h"
#include "support/gui_file.h"

#include <QDir>
#include <QTest>

using functiontest::commandsReceived;
using functiontest::GarageCode;
using functiontest::makeFunction;
using uitest::CardPage;

namespace {

// Each fake unit listens on its own loopback host. The demo unit is used only by the screenshots
// test, which starts it on first use.
const QString CardScreensUnitHost = QStringLiteral("127.0.0.185");
const QString DemoHost = QStringLiteral("127.0.0.186");

// The unit answers 1-1-5, 1-1-6, 1-6-1 and 2-1-300.
VexoFunction cardScreensKitchen() {
    return makeFunction(QStringLiteral("Kitchen light"), FunctionType::RELAY, 5);
}
VexoFunction cardScreensGarden() {
    return makeFunction(QStringLiteral("Garden socket"), FunctionType::RELAY, 6,
                        FunctionCategory::DEVICES);
}
// Behind the code of group 3.
VexoFunction cardScreensGarage() {
    // Moved to central unit 2 and given protection group 3, so tapping its card asks for the
    // function code first. The wrong-then-right test takes 1234 as its code.
    VexoFunction function = makeFunction(QStringLiteral("Garage door"), FunctionType::RELAY, 300,
                                         FunctionCategory::DEVICES);
    function.address.centralUnit = 2;
    function.passWordProtectedInt = 3;
    return function;
}

// Compares red, green and blue each within the tolerance and ignores alpha, because grabbed pixels
// are blended. With the default 3, (200,10,10) and (202,12,9) count as near.
bool cardScreensNear(QColor a, QColor b, int tolerance = 3) {
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Gives "(none)" for a null item, so a missing item shows up as a readable QCOMPARE mismatch
// rather than a crash.
QString text(const QQuickItem *item) {
    return item ? item->property("text").toString() : QStringLiteral("(none)");
}

// The sections the bundle's catalogue has, in its order.
const QStringList EverySection = {
    QStringLiteral("Lights"),  QStringLiteral("Devices"),    QStringLiteral("Moods"),
    QStringLiteral("Motors"),  QStringLiteral("Thermostat"), QStringLiteral("Audio"),
    QStringLiteral("Sensors"), QStringLiteral("Camera"),     QStringLiteral("Control"),
    QStringLiteral("Clock"),   QStringLiteral("Energy"),     QStringLiteral("Porta"),
    QStringLiteral("Other")};

} // namespace

// unit_ is started once for the whole run and reset on every open, while page_ is closed after
// each test row by cleanup.
class TestCardScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void functionCodeWrongThenRight();
    void functionCodeSheetLeftWithoutCode_data();
    void functionCodeSheetLeftWithoutCode();
    void installationCodeSheet_data();
    void installationCodeSheet();
    void favouriteStar_data();
    void favouriteStar();
    void iconPickFromTheSheetHeader();
    void iconCatalogue_data();
    void iconCatalogue();
    void screenshots_data();
    void screenshots();

private:
    bool open(const QList<VexoFunction> &functions, int reports,
              const AppPalette &palette = AppPalette(), QSize size = {1040, 786},
              bool twoLists = false);
    // Searches every visible pinCodeButton under the presenter and returns the first with that
    // label. It returns null when no pad is on show, and clicking null clicks the window's origin.
    QQuickItem *padKey(const QString &digit) const;
    // A cell changes its object name to iconCellSelected when picked, so both names are searched,
    // plain cells first, on the top page only.
    QQuickItem *iconCell(const QString &value) const;
    // Checking stackIdle as well means the test never clicks a page that is still sliding in.
    bool onPage(const QString &name) const;
    QString translated(TranslationKey key) const {
        return page_.stage->fixture.translations.translate(key);
    }
    void saveScreen(const QString &name);

    testsupport::FakeCentralUnit unit_;
    testsupport::FakeCentralUnit demo_;
    CardPage page_;
    QString screensDir_;
};

// When FENWA_SCREENS_DIR is unset, screensDir_ stays empty and saveScreen writes nothing.
void TestCardScreens::initTestCase() {
    QVERIFY2(unit_.start(CardScreensUnitHost), qPrintable(unit_.errorString()));
    screensDir_ = qEnvironmentVariable("FENWA_SCREENS_DIR");
}

// Runs after every data row, so each row starts with a fresh core, window and stage.
void TestCardScreens::cleanup() {
    page_.close();
}

// The page over `functions`, with the bundle's own card icons, once the
// unit has answered `reports` of them and their cards show it.
bool TestCardScreens::open(const QList<VexoFunction> &functions, int reports,
                           const AppPalette &palette, QSize size, bool twoLists) {
    // Resets the unit so that commands and state from an earlier test do not carry over.
    if (!unit_.reset())
        return false;
    // Loaded before the page opens and handed over in beforeStart. That callback runs before the
    // stage starts, so the fixture has the catalogue when the core comes up.
    const CardIconCatalogue icons = testsupport::waitForTask(CardIconsService::getIcons());
    if (!page_.open(unit_, functions, reports, palette, size, {},
                    [&](uitest::AppStage &stage) { stage.fixture.icons = icons; }))
        return false;
    // Set after loading: until now the second list has no model and is hidden.
    page_.root->setProperty("twoLists", twoLists);
    // Counts the settled cards and needs at least `reports` of them. Functions the unit does not
    // answer never settle, so iconCatalogue opens two functions and asks for one.
    return QTest::qWaitFor(
        [&] {
            return std::count_if(functions.cbegin(), functions.cend(), [&](const VexoFunction &f) {
                       return page_.settled(f.id());
                   }) >= reports;
        },
        5000);
}

QQuickItem *TestCardScreens::padKey(const QString &digit) const {
    for (QQuickItem *key : CardPage::findAll(page_.presenter(), QStringLiteral("pinCodeButton"))) {
        if (key->property("text").toString() == digit)
            return key;
    }
    return nullptr;
}

QQuickItem *TestCardScreens::iconCell(const QString &value) const {
    for (const QString &name : {QStringLiteral("iconCell"), QStringLiteral("iconCellSelected")}) {
        for (QQuickItem *cell : CardPage::findAll(page_.topPage(), name)) {
            if (cell->property("value").toString() == value)
                return cell;
        }
    }
    return nullptr;
}

// Whether the page of that object name is on top and has stopped moving.
bool TestCardScreens::onPage(const QString &name) const {
    QQuickItem *top = page_.topPage();
    return top && top->objectName() == name && page_.stackIdle();
}

// mkpath creates the folder on the first save. A grab that fails to save fails the calling test.
void TestCardScreens::saveScreen(const QString &name) {
    if (screensDir_.isEmpty())
        return;
    QDir().mkpath(screensDir_);
    QVERIFY(page_.grab().save(QDir(screensDir_).filePath(name + QStringLiteral(".png"))));
}

// Goes from a wrong code to a right one on the garage's function code sheet, and checks the help
// text, the border colour, the keyboard keys and the unlock.
void TestCardScreens::functionCodeWrongThenRight() {
    const AppPalette palette;
    // Both functions are answered by the unit, so both cards settle before the tap.
    QVERIFY(open({cardScreensKitchen(), cardScreensGarage()}, 2, palette));
    const int id = cardScreensGarage().id();
    page_.tapCard(id);
    QTRY_VERIFY(page_.sheetBody(QStringLiteral("pincodeSheetFunction")));
    QQuickItem *body = page_.sheetBody(QStringLiteral("pincodeSheetFunction"));
    QQuickItem *shown = CardPage::find(body, QStringLiteral("pincodeShownCode"));
    QQuickItem *help = CardPage::find(body, QStringLiteral("pincodeHelpText"));
    QQuickItem *field = CardPage::find(body, QStringLiteral("pincodeField"));
    QVERIFY(shown && help && field);
    // The application's window is a tablet's: the wide pad with the large keys.
    QCOMPARE(CardPage::find(body, QStringLiteral("pincodeKeys"))->width(), 280.0);
    QCOMPARE(CardPage::find(padKey(QStringLiteral("5")), QStringLiteral("pinKeyDisc"))->width(),
             64.0);
    QCOMPARE(text(help), translated(TranslationKey::pincodeHelpText));
    // These two belong only to the installation sheet, as installationCodeSheet checks.
    QVERIFY(!CardPage::find(body, QStringLiteral("pincodeLocationName")));
    QVERIFY(!CardPage::find(body, QStringLiteral("pincodeRemember")));
    // Clears the frames so that the final commandsReceived check sees only what came after this
    // point.
    QVERIFY(unit_.clearFrames());

    // Entering a bad code clears the field and shows the failure text, with
    // field border and help text in red.
    for (int i = 0; i < 4; ++i)
        page_.click(padKey(QStringLiteral("9")));
    QCOMPARE(text(shown), QStringLiteral("****"));
    // The four nines are a wrong code. The field empties and the failure text shows, both in
    // palette colour 32.
    page_.click(CardPage::find(body, QStringLiteral("pincodeOk")));
    QCOMPARE(text(shown), QString());
    QCOMPARE(text(help), translated(TranslationKey::pincodeHelpTextFailure));
    QCOMPARE(help->property("color").value<QColor>(), palette.colour(32));
    // Takes the pixel at the left edge of the field, halfway down, where the border is drawn, and
    // compares it with the help text's colour.
    const QPoint borderAt = field->mapToScene(QPointF(0, field->height() / 2)).toPoint();
    QVERIFY(cardScreensNear(page_.grab().pixelColor(borderAt), palette.colour(32)));
    QVERIFY(page_.sheetBody(QStringLiteral("pincodeSheetFunction")));
    QVERIFY(!page_.cardOf(id)->state().unlocked);

    // The keyboard: the next digit brings the usual help text back, Backspace
    // takes a digit away, the eye shows the digits.
    page_.key(Qt::Key_1);
    // One new digit brings the plain help text back and turns the border to palette colour 21.
    QCOMPARE(text(shown), QStringLiteral("*"));
    QCOMPARE(text(help), translated(TranslationKey::pincodeHelpText));
    QVERIFY(cardScreensNear(page_.grab().pixelColor(borderAt), palette.colour(21)));
    page_.key(Qt::Key_Backspace);
    QCOMPARE(text(shown), QString());
    for (const int key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4})
        page_.key(key);
    // After 1234 is typed, the eye button shows the digits instead of the stars.
    page_.click(CardPage::find(body, QStringLiteral("pincodeHideToggle")));
    QCOMPARE(text(shown), QStringLiteral("1234"));

    // Enter: the code is right, the card is unlocked and its sheet opens.
    page_.key(Qt::Key_Enter);
    QTRY_VERIFY(page_.sheetBody(QStringLiteral("relaySheet")));
    // The PIN sheet gives way to the relay sheet rather than staying under it, so the count is 1.
    QTRY_COMPARE(page_.sheetCount(), 1);
    QVERIFY(page_.cardOf(id)->state().unlocked);
    // Unlocking and opening the sheet send no command to the unit.
    QCOMPARE(commandsReceived(unit_, 1, 200), QStringList());
}

// Three ways to leave, each after a digit has been typed, so a code that was only started is
// dropped too.
void TestCardScreens::functionCodeSheetLeftWithoutCode_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << QStringLiteral("escape");
    QTest::newRow("a tap beside the sheet") << QStringLiteral("beside");
    QTest::newRow("its close button") << QStringLiteral("close");
}

void TestCardScreens::functionCodeSheetLeftWithoutCode() {
    QFETCH(QString, how);
    QVERIFY(open({cardScreensGarage()}, 1));
    const int id = cardScreensGarage().id();
    page_.tapCard(id);
    QTRY_VERIFY(page_.sheetBody(QStringLiteral("pincodeSheetFunction")));
    QVERIFY(unit_.clearFrames());
    page_.key(Qt::Key_1);
    if (how == QLatin1String("escape"))
        page_.key(Qt::Key_Escape);
    else if (how == QLatin1String("beside"))
        page_.click(QPoint(60, 400)); // the sheet is 640 px wide, centred
    else
        page_.click(CardPage::find(page_.presenter(), QStringLiteral("pincodeClose")));
    // Waits a further 100 ms and checks again, so a sheet that reopened late or a stray unlock
    // would still be caught.
    QTRY_COMPARE(page_.sheetCount(), 0);
    // Nothing was unlocked and nothing opens or is sent.
    QTest::qWait(100);
    QCOMPARE(page_.sheetCount(), 0);
    QVERIFY(!page_.cardOf(id)->state().unlocked);
    QCOMPARE(commandsReceived(unit_, 1, 200), QStringList());
    // No request to open a sheet is left pending after the PIN sheet is dismissed.
    QVERIFY(page_.stage->context.sheets()->openRequests().isEmpty());
}

// The closed row ticks the remember box too, to show that a tick alone stores nothing.
void TestCardScreens::installationCodeSheet_data() {
    QTest::addColumn<bool>("remember");
    QTest::addColumn<bool>("closed");
    QTest::newRow("right code, remembered") << true << false;
    QTest::newRow("right code, not remembered") << false << false;
    QTest::newRow("closed") << true << true;
}

void TestCardScreens::installationCodeSheet() {
    QFETCH(bool, remember);
    QFETCH(bool, closed);
    QVERIFY(open({cardScreensKitchen()}, 1));
    // The sheet checks the digits typed against this hash. Here 1234 is accepted and 1111 is not.
    const QString hash = calculateHash(GarageCode);
    const PincodesRepository &pincodes = page_.stage->fixture.store.pincodes();
    // The outer optional stays empty while the sheet is unanswered. The inner value is what the
    // sheet returned: true for the right code, false when it was closed.
    std::optional<std::optional<bool>> answer;
    // The coroutine captures answer and page_ by reference. The task is held in `asking` so that
    // it lives until the end of the test.
    auto ask = [&]() -> QCoro::Task<> {
        answer = co_await page_.stage->context.sheets()->showInstallationSheet(
            hash, 1, QStringLiteral("Test house"));
    };
    // The task runs up to its co_await, which puts the installation sheet on show.
    QCoro::Task<> asking = ask();
    QTRY_VERIFY(page_.sheetBody(QStringLiteral("pincodeSheetInstallation")));
    QQuickItem *body = page_.sheetBody(QStringLiteral("pincodeSheetInstallation"));
    QQuickItem *help = CardPage::find(body, QStringLiteral("pincodeHelpText"));
    QCOMPARE(text(help), translated(TranslationKey::pincodeHelpTextInstallation));
    QCOMPARE(text(CardPage::find(body, QStringLiteral("pincodeLocationName"))),
             QStringLiteral("Test house"));
    QQuickItem *box = CardPage::find(body, QStringLiteral("pincodeRemember"));
    QVERIFY(box);
    QCOMPARE(box->property("checked").toBool(), false);

    // Neither Escape, nor a tap beside it, nor a drag down ends it.
    page_.key(Qt::Key_Escape);
    page_.click(QPoint(60, 400));
    // The drag starts at the horizontal centre of the 1040 px window and moves down 400 px in ten
    // steps of 40 px, 10 ms apart.
    const QPoint top(520, 60);
    QTest::mousePress(page_.window.get(), Qt::LeftButton, {}, top);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(page_.window.get(), top + QPoint(0, 40 * step), 10);
    QTest::mouseRelease(page_.window.get(), Qt::LeftButton, {}, top + QPoint(0, 400), 10);
    // Gives any closing animation time to finish before checking that the sheet is still there.
    QTest::qWait(300);
    QVERIFY(page_.sheetBody(QStringLiteral("pincodeSheetInstallation")));
    QVERIFY(!answer);

    // A wrong code: the failure text takes the place of the location's name.
    for (const int key : {Qt::Key_1, Qt::Key_1, Qt::Key_1, Qt::Key_1, Qt::Key_Return})
        page_.key(key);
    QCOMPARE(text(help), translated(TranslationKey::pincodeHelpTextFailure));
    QVERIFY(!CardPage::find(body, QStringLiteral("pincodeLocationName")));
    QVERIFY(!answer);

    // The tick is given after the wrong code, so the box keeps its state across a failed try.
    if (remember) {
        page_.click(box);
        QCOMPARE(box->property("checked").toBool(), true);
    }
    if (closed) {
        page_.click(CardPage::find(body, QStringLiteral("pincodeClose")));
        QTRY_VERIFY(answer);
        QCOMPARE(*answer, std::optional<bool>(false));
    } else {
        for (const QString &digit :
             {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")})
            page_.click(padKey(digit));
        page_.click(CardPage::find(body, QStringLiteral("pincodeOk")));
        QTRY_VERIFY(answer);
        QCOMPARE(*answer, std::optional<bool>(true));
    }
    QTRY_COMPARE(page_.sheetCount(), 0);
    QTest::qWait(100);
    // The code is stored only for a right code that was remembered. The row "closed" (true, true)
    // gives false.
    QCOMPARE(pincodes.hasSavedPincode(1, hash), remember && !closed);
}

// The active tab decides whether removing a favourite from the sheet closes that sheet.
void TestCardScreens::favouriteStar_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<bool>("closes");
    QTest::newRow("on the dashboard the sheet closes") << QStringLiteral("Dashboard") << true;
    QTest::newRow("on the rooms tab it stays") << QStringLiteral("Rooms") << false;
}

void TestCardScreens::favouriteStar() {
    QFETCH(QString, tab);
    QFETCH(bool, closes);
    const AppPalette palette;
    QVERIFY(open({cardScreensKitchen(), cardScreensGarden()}, 2, palette));
    const int id = cardScreensKitchen().id();
    // Makes the kitchen light the only favourite and waits for the app state to agree before the
    // sheet opens.
    page_.stage->context.appBlocAdaptor()->favoritesOrderChanged({id});
    QTRY_VERIFY(page_.stage->fixture.app->state().isFavorite(id));
    // Set before the tap, so the sheet opens knowing which tab it is on.
    page_.stage->context.sheets()->setActiveTab(tab);
    page_.tapCard(id);
    QTRY_VERIFY(page_.sheetBody(QStringLiteral("relaySheet")));

    // The glyph of a header button and its colour.
    auto glyphOf = [&](const char *button) -> QQuickItem * {
        for (QQuickItem *item :
             page_.find(page_.presenter(), QString::fromLatin1(button))->childItems()) {
            if (item->property("text").toString().size() == 1)
                return item;
        }
        return nullptr;
    };
    QCOMPARE(glyphOf("sheetHeaderFavourite")->property("text").toString(), QString(QChar(0xe829)));
    QCOMPARE(glyphOf("sheetHeaderFavourite")->property("color").value<QColor>(), palette.colour(1));
    QCOMPARE(glyphOf("sheetHeaderSettings")->property("color").value<QColor>(), palette.colour(1));

    page_.click(CardPage::find(page_.presenter(), QStringLiteral("sheetHeaderFavourite")));
    QTRY_VERIFY(!page_.stage->fixture.app->state().isFavorite(id));
    // On the dashboard the sheet closes, and the navigator stays on /main with nothing pushed.
    if (closes) {
        QTRY_COMPARE(page_.sheetCount(), 0);
        QCOMPARE(page_.stage->navigator.stack(), QStringList{QStringLiteral("/main")});
        return;
    }
    // Waits long enough for a close to have begun, then checks that the sheet stays. The star
    // changes glyph, and both buttons change from palette colour 1 to 21.
    QTest::qWait(300);
    QVERIFY(page_.sheetBody(QStringLiteral("relaySheet")));
    QTRY_COMPARE(glyphOf("sheetHeaderFavourite")->property("text").toString(),
                 QString(QChar(0xe82b)));
    QCOMPARE(glyphOf("sheetHeaderFavourite")->property("color").value<QColor>(),
             palette.colour(21));
    QCOMPARE(glyphOf("sheetHeaderSettings")->property("color").value<QColor>(), palette.colour(21));
}

void TestCardScreens::iconPickFromTheSheetHeader() {
    const AppPalette palette;
    // Two lists, so that two cards show the kitchen light and both can be checked after the pick.
    QVERIFY(open({cardScreensKitchen(), cardScreensGarden()}, 2, palette, {1040, 786}, true));
    const int id = cardScreensKitchen().id();
    // The second list gets its model only after twoLists is set, so its cards come later.
    QTRY_VERIFY(page_.cardOf(id, QStringLiteral("secondList")));
    page_.tapCard(id);
    QTRY_VERIFY(page_.sheetBody(QStringLiteral("relaySheet")));

    // The header's settings button: the card settings over the sheet.
    page_.click(CardPage::find(page_.presenter(), QStringLiteral("sheetHeaderSettings")));
    // The settings page is pushed onto the stack, and the sheet leaves the presenter.
    QTRY_VERIFY(onPage(QStringLiteral("cardSettingsScreen")));
    QTRY_VERIFY(!CardPage::find(page_.presenter(), QStringLiteral("relaySheet")));
    QQuickItem *settings = page_.topPage();
    QCOMPARE(text(CardPage::find(settings, QStringLiteral("cardAppBarTitle"))),
             translated(TranslationKey::cardSettingsTitle));
    // The subtitle is the function's name and its room, joined by " - ".
    QCOMPARE(text(CardPage::find(settings, QStringLiteral("cardAppBarSubtitle"))),
             QStringLiteral("Kitchen light - Hall"));
    // Nothing chosen and no picture configured: the category's glyph.
    QCOMPARE(text(CardPage::find(settings, QStringLiteral("settingListItemIcon"))),
             QString(QChar(char16_t(functionglyph::forCategory(FunctionCategory::LIGHTS)))));
    QVERIFY(!CardPage::find(settings, QStringLiteral("cardSettingsPreview")));

    page_.click(CardPage::find(settings, QStringLiteral("cardSettingsChangeIcon")));
    QTRY_VERIFY(onPage(QStringLiteral("iconSelectionScreen")));
    QQuickItem *selection = page_.topPage();
    QVERIFY(CardPage::findAll(selection, QStringLiteral("iconCellSelected")).isEmpty());
    QQuickItem *save = CardPage::find(selection, QStringLiteral("cardAppBarAction"));
    // The save action uses palette colour 30 until something is picked, and colour 1 after.
    QCOMPARE(save->property("textColor").value<QColor>(), palette.colour(30));
    // Save without a pick does nothing.
    page_.click(save);
    QTest::qWait(100);
    QVERIFY(onPage(QStringLiteral("iconSelectionScreen")));

    QQuickItem *lamp = iconCell(QStringLiteral("2-Lights/lamp"));
    QVERIFY(lamp);
    page_.click(lamp);
    // Picking renames the cell, and only one cell carries the selected name at a time.
    QCOMPARE(lamp->objectName(), QStringLiteral("iconCellSelected"));
    QCOMPARE(CardPage::findAll(selection, QStringLiteral("iconCellSelected")).size(), 1);
    QCOMPARE(save->property("textColor").value<QColor>(), palette.colour(1));
    page_.click(save);

    // Back on the card settings with the pick's "off" drawing; stored, and
    // both cards of the function show it at once.
    QTRY_VERIFY(onPage(QStringLiteral("cardSettingsScreen")));
    QQuickItem *preview = CardPage::find(page_.topPage(), QStringLiteral("cardSettingsPreview"));
    QVERIFY(preview);
    // The store keeps the plain value, and the preview adds the off suffix: "2-Lights/lamp"
    // becomes "2-Lights/lamp-off.svg".
    QCOMPARE(preview->property("path").toString(), QStringLiteral("2-Lights/lamp-off.svg"));
    QVERIFY(preview->property("drawn").toBool());
    QCOMPARE(page_.stage->fixture.app->cardIconRepository().getCardIconStringByFunctionId(id),
             std::optional<QString>(QStringLiteral("2-Lights/lamp")));
    // Both cards pick up the path. The page is hidden under the settings screen, so the icon is
    // looked up with hidden set.
    for (const QString &list : {QStringLiteral("firstList"), QStringLiteral("secondList")}) {
        QTRY_COMPARE(page_.cardOf(id, list)->card().customIconPath,
                     QStringLiteral("2-Lights/lamp-off.svg"));
        // The page is hidden under the card settings: what its icon would show.
        QQuickItem *icon =
            CardPage::find(page_.cellOf(id, list), QStringLiteral("functionCardIcon"), true);
        QCOMPARE(icon->property("content").toInt(), int(FunctionCardIconContent::picture));
    }
    // Only the function that was picked for changes. The garden socket keeps no custom path.
    QCOMPARE(page_.cardOf(cardScreensGarden().id())->card().customIconPath,
             std::optional<QString>());

    // Back to the cards: the sheet shows again, its header with the pick.
    page_.click(CardPage::find(page_.topPage(), QStringLiteral("cardAppBarLeading")));
    QTRY_VERIFY(onPage(QStringLiteral("cardPage")));
    QTRY_VERIFY(page_.sheetBody(QStringLiteral("relaySheet")));
    QQuickItem *headerIcon = CardPage::find(page_.presenter(), QStringLiteral("sheetHeaderIcon"));
    QVERIFY(CardPage::find(headerIcon, QStringLiteral("functionCardIconPicture")));
}

void TestCardScreens::iconCatalogue_data() {
    QTest::addColumn<VexoFunction>("function");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QString>("selected");

    VexoFunction bulb = cardScreensKitchen();
    bulb.picture = QStringLiteral("bulb");
    // Lying, 7 × 1040 / 786 is about 9.26, and the row expects 9 columns. The configured picture
    // "bulb" is expected to come out marked as "2-Lights/bulb".
    QTest::newRow("the window, lying: 7 x 1040 / 786 columns; the configured picture")
        << bulb << QSize(1040, 786) << 9 << EverySection << QStringLiteral("2-Lights/bulb");
    QTest::newRow("upright: 7 columns")
        << cardScreensKitchen() << QSize(600, 900) << 7 << EverySection << QString();
    // A plain motor in the motors category offers only the Motors section, while a motor group in
    // the same category offers them all.
    QTest::newRow("a motor of the motors category: the motors alone")
        << makeFunction(QStringLiteral("Shutter"), FunctionType::MOTOR, 1, FunctionCategory::MOTORS)
        << QSize(1040, 786) << 9 << QStringList{QStringLiteral("Motors")} << QString();
    QTest::newRow("a motor group of the motors category: every section")
        << makeFunction(QStringLiteral("All shutters"), FunctionType::MOTOR_GROUP, 1,
                        FunctionCategory::MOTORS)
        << QSize(1040, 786) << 9 << EverySection << QString();
}

void TestCardScreens::iconCatalogue() {
    QFETCH(VexoFunction, function);
    QFETCH(QSize, window);
    QFETCH(int, columns);
    QFETCH(QStringList, sections);
    QFETCH(QString, selected);
    // The unit has no motor group: the garden answers at least.
    QVERIFY(open({cardScreensGarden(), function}, 1, AppPalette(), window));
    // Pushes the settings route directly with the function's id, without going through a sheet.
    page_.stage->navigator.push(QStringLiteral("/cardSettings"),
                                QVariantMap{{QStringLiteral("functionId"), function.id()}});
    QTRY_VERIFY(onPage(QStringLiteral("cardSettingsScreen")));
    // A configured picture is previewed before anything is stored.
    QQuickItem *preview = CardPage::find(page_.topPage(), QStringLiteral("cardSettingsPreview"));
    QCOMPARE(preview != nullptr, !selected.isEmpty());
    page_.click(CardPage::find(page_.topPage(), QStringLiteral("cardSettingsChangeIcon")));
    QTRY_VERIFY(onPage(QStringLiteral("iconSelectionScreen")));
    QQuickItem *screen = page_.topPage();

    QStringList titles;
    for (QQuickItem *title : CardPage::findAll(screen, QStringLiteral("iconSectionTitle")))
        titles.append(text(title));
    // The list makes its sections as they come into view: the first ones.
    QVERIFY2(!titles.isEmpty() && sections.mid(0, titles.size()) == titles,
             qPrintable(titles.join(u", ")));
    if (sections.size() == 1)
        QCOMPARE(titles, sections);
    // Each section grid that has been built uses the expected column count.
    for (QQuickItem *grid : CardPage::findAll(screen, QStringLiteral("iconSectionGrid")))
        QCOMPARE(grid->property("columns").toInt(), columns);
    const QList<QQuickItem *> marked =
        CardPage::findAll(screen, QStringLiteral("iconCellSelected"));
    QCOMPARE(marked.size(), selected.isEmpty() ? 0 : 1);
    if (!selected.isEmpty())
        QCOMPARE(marked.first()->property("value").toString(), selected);

    // Another pick, then the close button: nothing is stored, and the card
    // settings show what they showed.
    page_.click(CardPage::find(screen, QStringLiteral("iconCell")));
    page_.click(CardPage::find(screen, QStringLiteral("cardAppBarLeading")));
    QTRY_VERIFY(onPage(QStringLiteral("cardSettingsScreen")));
    QTest::qWait(100);
    QCOMPARE(
        page_.stage->fixture.app->cardIconRepository().getCardIconStringByFunctionId(function.id()),
        std::optional<QString>());
    preview = CardPage::find(page_.topPage(), QStringLiteral("cardSettingsPreview"));
    QCOMPARE(preview != nullptr, !selected.isEmpty());
    // The preview shows the off drawing of the configured picture, made the same way the service
    // builds it.
    if (preview)
        QCOMPARE(preview->property("path").toString(),
                 CardIconsService::generateIconPathBasedOnActive(false, selected));
}

void TestCardScreens::screenshots_data() {
    QTest::addColumn<QString>("palette");
    QTest::newRow("BrelvoLight") << QStringLiteral("BrelvoLight");
    QTest::newRow("BrelvoDark") << QStringLiteral("BrelvoDark");
}

// The demonstration house as cards (its configuration is not offered: the
// location keeps what the test gives it), with a chosen icon on two of them, a
// device error, a protected function and one the unit does not know (it
// stays loading), then each kind of sheet over it and the card screens.
void TestCardScreens::screenshots() {
    QFETCH(QString, palette);
    // The demo unit is started on the first row with the --demo argument and stays up for the next
    // row.
    if (!demo_.isRunning())
        QVERIFY2(demo_.start(DemoHost, {QStringLiteral("--demo")}),
                 qPrintable(demo_.errorString()));
    QVERIFY(demo_.reset());
    QList<VexoFunction> functions =
        parseDecodedXML(testsupport::fixtureText(QStringLiteral("demo_house.xml"))).functions;
    // Returns a reference into the list, so setting fields through it changes the functions that
    // are shown.
    auto named = [&](const QString &name) -> VexoFunction & {
        return *std::find_if(functions.begin(), functions.end(),
                             [&](const VexoFunction &f) { return f.name == name; });
    };
    // Making the coffee machine protected gives it a PIN sheet for the screenshots.
    named(QStringLiteral("Coffee machine")).passWordProtectedInt = 3;
    // The demo unit does not answer for the garage door, so its card stays loading. That is why
    // one fewer report is awaited.
    VexoFunction garage = cardScreensGarage();
    garage.room = QStringLiteral("Garage");
    functions.append(garage);
    const VexoFunction lamp = named(QStringLiteral("Reading lamp"));
    // Passed in as stored icons, so those two cards open already showing their picks.
    const QList<CardIcon> icons = {CardIcon{lamp.id(), QStringLiteral("2-Lights/lamp")},
                                   CardIcon{named(QStringLiteral("Living room shutter")).id(),
                                            QStringLiteral("6-Motors/shutter")}};
    const CardIconCatalogue catalogue = testsupport::waitForTask(CardIconsService::getIcons());
    QVERIFY(page_.open(demo_, functions, int(functions.size()) - 1,
                       AppPalette::fromVariant(*appPaletteVariantFromName(palette)), {1040, 786},
                       icons, [&](uitest::AppStage &stage) { stage.fixture.icons = catalogue; }));
    const VexoFunction wall = named(QStringLiteral("Wall lights"));
    // Pushes a report from the unit for the wall lights. The test then waits for their card to
    // show error code 2.
    QVERIFY(demo_.push(wall.address.centralUnit, wall.address.vexoFunctionType, wall.address.load,
                       QByteArray::fromHex("ff"), 2));
    QTRY_COMPARE(page_.cardOf(wall.id())->card().errorCodeOrNone(), 2);
    // Every card but the garage door must settle before the page is saved.
    QTRY_VERIFY(std::count_if(functions.cbegin(), functions.cend(), [&](const VexoFunction &f) {
                    return page_.settled(f.id());
                }) == functions.size() - 1);
    QTest::qWait(300);
    saveScreen(QStringLiteral("cards-") + palette);

    // One sheet of each kind, left with Escape.
    const struct {
        const char *function;
        const char *body;
        const char *file;
    } sheets[] = {{"Living room shutter", "motorSheet", "motor-sheet"},
                  {"Reading lamp", "dimmerSheet", "dimmer-sheet"},
                  {"Ceiling light", "relaySheet", "relay-sheet"},
                  {"Outside temperature", "readOnlySheet", "read-only-sheet"},
                  {"Coffee machine", "pincodeSheetFunction", "pin-sheet"}};
    for (const auto &sheet : sheets) {
        page_.tapCard(named(QString::fromLatin1(sheet.function)).id());
        QTRY_VERIFY2(page_.sheetBody(QString::fromLatin1(sheet.body)), sheet.body);
        // Two digits are typed so that the PIN screenshot shows a code being entered.
        if (QByteArrayView(sheet.body) == "pincodeSheetFunction") {
            page_.key(Qt::Key_4);
            page_.key(Qt::Key_7);
        }
        QTest::qWait(100);
        saveScreen(QString::fromLatin1(sheet.file) + u'-' + palette);
        // Escape ends each of these sheets, the function code sheet included, before the next one
        // is tapped.
        page_.key(Qt::Key_Escape);
        QTRY_COMPARE(page_.sheetCount(), 0);
    }

    // Escape does not end the installation sheet, so its close button is used, and the test waits
    // for the answer that follows.
    std::optional<std::optional<bool>> answer;
    auto ask = [&]() -> QCoro::Task<> {
        answer = co_await page_.stage->context.sheets()->showInstallationSheet(
            calculateHash(GarageCode), 1, QStringLiteral("Demo house"));
    };
    QCoro::Task<> asking = ask();
    QTRY_VERIFY(page_.sheetBody(QStringLiteral("pincodeSheetInstallation")));
    saveScreen(QStringLiteral("pin-installation-sheet-") + palette);
    page_.click(CardPage::find(page_.presenter(), QStringLiteral("pincodeClose")));
    QTRY_VERIFY(answer);

    // The reading lamp has a stored pick, so the selection screen opens with "2-Lights/lamp"
    // marked.
    page_.stage->navigator.push(QStringLiteral("/cardSettings"),
                                QVariantMap{{QStringLiteral("functionId"), lamp.id()}});
    QTRY_VERIFY(onPage(QStringLiteral("cardSettingsScreen")));
    saveScreen(QStringLiteral("card-settings-") + palette);
    page_.click(CardPage::find(page_.topPage(), QStringLiteral("cardSettingsChangeIcon")));
    QTRY_VERIFY(onPage(QStringLiteral("iconSelectionScreen")));
    QCOMPARE(CardPage::find(page_.topPage(), QStringLiteral("iconCellSelected"))
                 ->property("value")
                 .toString(),
             QStringLiteral("2-Lights/lamp"));
    saveScreen(QStringLiteral("icon-selection-") + palette);
}

QTEST_MAIN(TestCardScreens)
#include "tst_card_screens.moc"
