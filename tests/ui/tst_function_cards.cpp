// A card's FunctionBloc through its QML adaptor, on the real core and a fake
// central unit: the card keeps its bloc (and so its live state) while its
// list is reordered or filtered, and the sheet and PIN requests of its
// gestures reach a QML listener through AppContext.sheets, which answers them.

#include "ui/app_stage.h"
#include "ui/model_changes.h"

#include "function_bloc_adaptor.h"
#include "function_filter_model.h"

#include "support/fake_central_unit.h"
#include "support/wait_for_task.h"

#include <QQuickItem>
#include <QTest>

using functiontest::GarageCode;
using functiontest::makeFunction;

namespace {

// The address the one fake central unit listens on for the whole test case; every test resets and
// reuses that unit instead of starting a new one.
const QString FunctionCardsUnitHost = QStringLiteral("127.0.0.101");

// The unit answers 1-1-5, 1-1-6 and 2-1-300.
VexoFunction functionCardsKitchen() {
    // The kitchen and garden are plain relays on the first unit. The tests expect a tap on the
    // kitchen to open its sheet without asking for a code.
    return makeFunction(QStringLiteral("Kitchen light"), FunctionType::RELAY, 5);
}
VexoFunction functionCardsGarden() {
    return makeFunction(QStringLiteral("Garden socket"), FunctionType::RELAY, 6);
}
// Behind the code of group 3.
VexoFunction functionCardsGarage() {
    // The garage sits on central unit 2 and is given group 3. It is the only one of the three
    // functions for which the tests expect a PIN request before its sheet opens.
    VexoFunction function = makeFunction(QStringLiteral("Garage door"), FunctionType::RELAY, 300,
                                         FunctionCategory::DEVICES);
    function.address.centralUnit = 2;
    function.passWordProtectedInt = 3;
    return function;
}

// The favourites as cards, and a stand-in for the sheet presenter that
// answers PIN requests as `pinAnswer` says.
const QByteArray Cards = R"(
import QtQuick
import Fenwa

Item {
    id: root

    // Set before anything is asked: a QML handler, once connected, counts
    // as a listener for good.
    property bool listening: false
    property string pinAnswer: "right" // right, close, dismiss, installation
    property int pinRequests: 0
    property bool wrongCodeAccepted: true
    property bool stayedOpenWhenDismissed: false
    property int sheetsShown: 0
    property bool relaySheet: false
    property QtObject sheetCard: null
    property QtObject sheetView: null
    property alias favourites: favouritesModel
    property alias cards: repeater

    Connections {
        target: root.listening ? AppContext.sheets : null

        function onPincodeRequested(request) {
            root.pinRequests += 1;
            root.wrongCodeAccepted = request.enter("0000");
            if (root.pinAnswer === "right") {
                request.enter("1234");
            } else if (root.pinAnswer === "close") {
                request.close();
            } else if (root.pinAnswer === "dismiss") {
                request.dismiss();
            } else if (request.kind === PincodeRequest.InstallationCode && !request.dismissable) {
                request.dismiss();
                root.stayedOpenWhenDismissed = request.open;
                request.enter("1234", true);
            }
        }
        function onSheetRequested(card, view, request) {
            root.sheetsShown += 1;
            root.relaySheet = request.sheet === Sheets.FunctionSheet.relay && !request.isDraggable;
            root.sheetCard = card;
            root.sheetView = view;
        }
    }

    Repeater {
        id: repeater
        model: FunctionFilterModel {
            id: favouritesModel
            favoritesOnly: true
        }

        Item {
            id: card
            required property int functionId
            property alias bloc: adaptor

            FunctionBlocAdaptor {
                id: adaptor
                functionId: card.functionId
                showRoom: true
            }
        }
    }
}
)";

} // namespace

// Each test gets a fresh AppStage from init(): the same three functions, with the Cards page
// loaded over the shared fake unit. cleanup() stops and drops the stage again, so no card, bloc or
// QML handler outlives its test.
class TestFunctionCards : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void cardsKeepTheirBlocWhenTheListChanges();
    void pinRequestsReachQml_data();
    void pinRequestsReachQml();
    void installationCodeIsNotDismissedAndIsRemembered();
    void cardTextsFollowTheLanguage();

private:
    QQuickItem *cardOf(int functionId) const;
    FunctionBlocAdaptor *adaptorOf(int functionId) const;
    QList<int> shownIds() const;
    void showFavourites(const QList<int> &ids);

    // unit_ lives for the whole test case, while stage_ is rebuilt per test. root_ only points
    // into the objects stage_ loaded and owns none of them.
    testsupport::FakeCentralUnit unit_;
    std::unique_ptr<uitest::AppStage> stage_;
    QObject *root_ = nullptr;
};

void TestFunctionCards::initTestCase() {
    // A failing initTestCase makes QtTest skip every test function, so no test runs without the
    // unit.
    QVERIFY2(unit_.start(FunctionCardsUnitHost), qPrintable(unit_.errorString()));
}

void TestFunctionCards::init() {
    // Reset first, so frames or state from the previous test do not reach the new stage.
    QVERIFY(unit_.reset());
    stage_ = std::make_unique<uitest::AppStage>();
    QVERIFY(stage_->start(
        unit_, {functionCardsKitchen(), functionCardsGarden(), functionCardsGarage()}, 3));
    // load() returns null on a QML error and leaves the message in stage_->error.
    root_ = stage_->load(Cards);
    QVERIFY2(root_, qPrintable(stage_->error));
}

void TestFunctionCards::cleanup() {
    // root_ is cleared first because the objects it points to go away with the stage. stage_ can
    // be null when init() failed before building it.
    root_ = nullptr;
    if (stage_)
        stage_->stop();
    stage_.reset();
}

// A Repeater's items are children of its parent item, not of its QObject.
QQuickItem *TestFunctionCards::cardOf(int functionId) const {
    // This returns the first child with a matching functionId, or null while the Repeater has not
    // yet built that card or a filter has removed it. childItems() order does not follow the
    // model's order, which is why shownIds() asks the Repeater by index.
    for (QQuickItem *card : qobject_cast<QQuickItem *>(root_)->childItems()) {
        if (card->property("functionId").toInt() == functionId)
            return card;
    }
    return nullptr;
}

FunctionBlocAdaptor *TestFunctionCards::adaptorOf(int functionId) const {
    QQuickItem *card = cardOf(functionId);
    // This is null-safe, so QTRY loops can poll it before the card exists.
    return card ? card->property("bloc").value<FunctionBlocAdaptor *>() : nullptr;
}

// The function ids of the cards in the order the Repeater shows them.
QList<int> TestFunctionCards::shownIds() const {
    auto *repeater = root_->property("cards").value<QQuickItem *>();
    QList<int> ids;
    // itemAt(i) follows the Repeater's model order. A missing item shows up as 0, so the list
    // never silently gets shorter.
    for (int i = 0; i < repeater->property("count").toInt(); ++i) {
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(repeater, "itemAt", Q_RETURN_ARG(QQuickItem *, item),
                                  Q_ARG(int, i));
        ids.append(item ? item->property("functionId").toInt() : 0);
    }
    return ids;
}

void TestFunctionCards::showFavourites(const QList<int> &ids) {
    // The ids go in as the app's favourites order. The helper then waits up to 5 s until the
    // Repeater shows exactly those ids, in that order.
    stage_->context.appBlocAdaptor()->favoritesOrderChanged(ids);
    QVERIFY(QTest::qWaitFor([&] { return shownIds() == ids; }, 5000));
}

void TestFunctionCards::cardsKeepTheirBlocWhenTheListChanges() {
    const int k = functionCardsKitchen().id(), g = functionCardsGarden().id(),
              d = functionCardsGarage().id();
    root_->setProperty("listening", true);
    showFavourites({k, g, d});
    for (const int id : {k, g, d})
        QTRY_VERIFY(adaptorOf(id) && adaptorOf(id)->isReady());
    QHash<int, FunctionBlocAdaptor *> adaptors;
    QHash<int, FunctionBloc *> blocs;
    for (const int id : {k, g, d}) {
        adaptors.insert(id, adaptorOf(id));
        blocs.insert(id, adaptorOf(id)->bloc());
    }
    QCOMPARE(adaptors[k]->card().name, QStringLiteral("Kitchen light"));
    QCOMPARE(adaptors[k]->card().room, QStringLiteral("Hall"));
    // Live state worth keeping: an unlock, and the report the card shows.
    blocs[d]->add(FunctionUnlocked{true});
    QTRY_VERIFY(adaptors[d]->state().unlocked);
    QTRY_VERIFY(adaptors[k]->state().hasReport());

    auto *favourites = root_->property("favourites").value<FunctionFilterModel *>();
    // Recording starts here, so only the changes caused by the reorder below are checked.
    uitest::ModelChanges changes(*favourites);
    // Going from {k, g, d} to {d, k, g} is one move of row 2 to row 0. A model reset would make
    // the Repeater build new cards, and so new blocs, so the test requires a single "move 2-2 to
    // 0" and neither a reset nor a layout change.
    showFavourites({d, k, g});
    QVERIFY2(!changes.lines().contains(QStringLiteral("reset")) &&
                 !changes.lines().contains(QStringLiteral("layout")) &&
                 changes.lines().contains(QStringLiteral("move 2-2 to 0")),
             qPrintable(changes.lines().join(u", ")));
    for (const int id : {k, g, d}) {
        QCOMPARE(adaptorOf(id), adaptors[id]);
        QCOMPARE(adaptorOf(id)->bloc(), blocs[id]);
    }
    QVERIFY(adaptors[d]->state().unlocked);
    QVERIFY(adaptors[k]->state().hasReport());

    // Filtered down and back: the card that stayed keeps its bloc.
    favourites->setSearchText(QStringLiteral("door"));
    QTRY_COMPARE(shownIds(), QList<int>{d});
    QCOMPARE(adaptorOf(d)->bloc(), blocs[d]);
    favourites->setSearchText(QString());
    QTRY_COMPARE(shownIds(), (QList<int>{d, k, g}));
    QCOMPARE(adaptorOf(d)->bloc(), blocs[d]);
    QVERIFY(adaptorOf(d)->state().unlocked);
}

void TestFunctionCards::pinRequestsReachQml_data() {
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("pinRequests");
    QTest::addColumn<bool>("sheetShown");

    QTest::newRow("right code: unlocked, sheet opens") << "garage" << true << "right" << 1 << true;
    QTest::newRow("closed: nothing opens") << "garage" << true << "close" << 1 << false;
    QTest::newRow("dismissed: nothing opens") << "garage" << true << "dismiss" << 1 << false;
    // With listening false no QML handler is connected, so the protected garage is refused at
    // once: no PIN request and no sheet.
    QTest::newRow("nothing presents PIN sheets: refused at once")
        << "garage" << false << "right" << 0 << false;
    QTest::newRow("no code needed: the sheet opens at once")
        << "kitchen" << true << "right" << 0 << true;
}

void TestFunctionCards::pinRequestsReachQml() {
    QFETCH(QString, function);
    QFETCH(bool, listening);
    QFETCH(QString, answer);
    QFETCH(int, pinRequests);
    QFETCH(bool, sheetShown);

    // Any value other than "garage" picks the kitchen.
    const VexoFunction tapped =
        function == QLatin1String("garage") ? functionCardsGarage() : functionCardsKitchen();
    root_->setProperty("listening", listening);
    root_->setProperty("pinAnswer", answer);
    showFavourites({tapped.id()});
    QTRY_VERIFY(adaptorOf(tapped.id()) && adaptorOf(tapped.id())->isReady());
    FunctionBlocAdaptor *card = adaptorOf(tapped.id());
    QQuickItem *view = cardOf(tapped.id());
    const bool protectedFunction = tapped.passWordProtected();

    // The tap passes the card's item as the view. When a sheet opens, the handler must receive
    // exactly this adaptor and this item back.
    card->cardTapped(view);
    if (sheetShown) {
        QTRY_COMPARE(root_->property("sheetsShown").toInt(), 1);
        QVERIFY(root_->property("relaySheet").toBool());
        QCOMPARE(root_->property("sheetCard").value<QObject *>(), card);
        QCOMPARE(root_->property("sheetView").value<QObject *>(), view);
    } else {
        // When no sheet is expected there is nothing to poll for, so a fixed 200 ms wait stands in
        // for "nothing happened".
        QTest::qWait(200);
        QCOMPARE(root_->property("sheetsShown").toInt(), 0);
    }
    QCOMPARE(root_->property("pinRequests").toInt(), pinRequests);
    if (pinRequests > 0)
        QVERIFY(!root_->property("wrongCodeAccepted").toBool());
    // The unlock is the card's next event after the code was accepted, so it
    // may land a turn after the sheet opened.
    QTRY_COMPARE(card->state().unlocked, protectedFunction && sheetShown);
    // Whether a request was answered or refused, none may be left open afterwards.
    QVERIFY(stage_->context.sheets()->openRequests().isEmpty());
}

void TestFunctionCards::installationCodeIsNotDismissedAndIsRemembered() {
    root_->setProperty("listening", true);
    root_->setProperty("pinAnswer", QStringLiteral("installation"));
    const QString hash = calculateHash(GarageCode);
    SheetBridge &sheets = *stage_->context.sheets();
    // The saved-pincode check is asked for unit 1 and the garage code's hash; it must be false
    // before the sheet is shown.
    QVERIFY(!stage_->fixture.store.pincodes().hasSavedPincode(1, hash));

    // In the "installation" branch the handler tries to dismiss the request, records whether it is
    // still open, then enters "1234" with true as the second argument. The task must finish with
    // true within 5000 ms.
    const std::optional<bool> result = testsupport::waitForTask(
        sheets.showInstallationSheet(hash, 1, QStringLiteral("Test house")), 5000);
    QCOMPARE(result, std::optional<bool>(true));
    QCOMPARE(root_->property("pinRequests").toInt(), 1);
    QVERIFY(root_->property("stayedOpenWhenDismissed").toBool());
    // The code is expected to be saved after the sheet reports success, possibly a turn later,
    // hence QTRY.
    QTRY_VERIFY(stage_->fixture.store.pincodes().hasSavedPincode(1, hash));
}

// The status line is made in C++ in the chosen language; a change of
// language makes it again without waiting for the next report.
void TestFunctionCards::cardTextsFollowTheLanguage() {
    const int k = functionCardsKitchen().id();
    showFavourites({k});
    QTRY_VERIFY(adaptorOf(k) && adaptorOf(k)->isReady() && adaptorOf(k)->state().hasReport());
    FunctionBlocAdaptor *card = adaptorOf(k);
    const QString english = card->card().statusText;
    // The status text depends on the relay's last report, so both English words are accepted; the
    // language switch below maps ON to EIN and OFF to AUS.
    QVERIFY2(english == u"ON" || english == u"OFF", qPrintable(english));
    int changes = 0;
    // Counting stateChanged shows that the new text is pushed out by the language change itself,
    // not merely found on a later read.
    connect(card, &FunctionBlocAdaptor::stateChanged, this, [&] { ++changes; });

    stage_->fixture.translations.setLocale(TranslationLocale::de_DE);
    QTRY_COMPARE(card->card().statusText,
                 english == u"ON" ? QStringLiteral("EIN") : QStringLiteral("AUS"));
    QVERIFY(changes > 0);
}

QTEST_MAIN(TestFunctionCards)
#include "tst_function_cards.moc"
