// The toast layer as the user sees it, in an offscreen window: cards in
// order, the buttons, the swipe, and the colours on screen.

#include "app_context.h"
#include "theme/app_palette.h"
#include "theme_context.h"
#include "toast/toast_provider_state.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// A short lifetime, so removals driven by the service's timers happen inside the QTRY waits;
// swipeDownDismissesOnThisLayerOnly depends on the right layer's card expiring after this time.
constexpr auto layerShortDuration = 400ms;

// Three messages with distinct keys and icons. The tests use them as messages without an action: a
// card built from one of them shows no retry button unless copyWith attaches one.
const ToastMessage layerLocalWarning{
    TranslationKey::connectionLocalException, ToastIcon::warning, {}};
const ToastMessage amqpError{TranslationKey::vexoAmqpError, ToastIcon::error, {}};
const ToastMessage layerConnectInfo{TranslationKey::vexoConnect, ToastIcon::info, {}};

// Two toast layers side by side, as on two pages.
constexpr char twoLayers[] = R"(
import QtQuick
import Fenwa

Item {
    id: root
    required property QtObject service
    required property QtObject translations
    width: 800
    height: 600

    // Room below the layers for a swipe's path.
    ToastProvider {
        objectName: "left"
        width: 400
        height: 400
        service: root.service
        translationService: root.translations
        Rectangle { anchors.fill: parent; color: "white" }
    }
    ToastProvider {
        objectName: "right"
        x: 400
        width: 400
        height: 400
        service: root.service
        translationService: root.translations
    }
}
)";

// Scene coordinates of the item's centre, rounded to whole pixels, because the QTest mouse
// functions take window points.
QPoint centreOf(const QQuickItem *item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

// init builds a fresh scene for every test. One ToastService drives both layers, so adding or
// removing a message reaches both of them, while a swipe acts on one layer only.
class TestToastLayer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void cardsInArrivalOrderNewestOnTop();
    void closeButtonRemovesEverywhere();
    void removalOfACardNoLongerShownIsIgnored();
    void removeAllClearsEveryLayer();
    void retryButtonOnlyWithAnAction();
    void swipeDownDismissesOnThisLayerOnly();
    void shortSwipeSpringsBack();
    void cardColours_data();
    void cardColours();
    void iconFontHasTheToastGlyphs();
    void toastScreenShowsToastsOverItsContent();

private:
    // Looks up a provider by objectName; the name must be "left" or "right" from twoLayers,
    // because the result is used without a null check.
    QQuickItem *layer(const char *name) const;
    // The provider's "toasts" property is the model its cards are built from, so counts and
    // messages are read here rather than from the items.
    ToastProviderState *stateOf(const char *name) const;
    QList<QQuickItem *> cardsOf(const char *name) const;
    QQuickItem *child(QQuickItem *card, const char *name) const;
    AppContext *appContext() const;
    // Presses near the top of the card, moves in ten steps and releases; a positive distance drags
    // downwards.
    void drag(QQuickItem *card, qreal distance);

    // The service and translations are handed to the QML as required properties, so they must
    // outlive m_root; cleanup resets them last.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_root;
    std::unique_ptr<ToastService> m_service;
    std::unique_ptr<TranslationService> m_translations;
};

// Must be set before any window is created, so it is done once per run here and not in init.
void TestToastLayer::initTestCase() {
    // Pixels are compared exactly: draw in software.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void TestToastLayer::init() {
    m_service = std::make_unique<ToastService>(layerShortDuration);
    m_translations = std::make_unique<TranslationService>();
    m_translations->init(TranslationLocale::en_US);
    m_engine = std::make_unique<QQmlEngine>();
    // Lets the module imported by the inline QML be found in the compiled-in resources.
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));

    QQmlComponent component(m_engine.get());
    component.setData(twoLayers, QUrl(QStringLiteral("qrc:/test/TwoLayers.qml")));
    // Required properties have to be supplied at creation; setting them after creation would leave
    // the component failing to build.
    QObject *created = component.createWithInitialProperties(
        {{"service", QVariant::fromValue<QObject *>(m_service.get())},
         {"translations", QVariant::fromValue<QObject *>(m_translations.get())}});
    QVERIFY2(created, qPrintable(component.errorString()));
    // m_root takes ownership; giving it a parent item below does not transfer ownership.
    m_root.reset(qobject_cast<QQuickItem *>(created));

    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(800, 600);
    m_root->setParentItem(m_window->contentItem());
    m_window->show();
    // Mouse events and grabs only work on an exposed window; every test relies on this wait.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// The root goes first while the window and engine still exist, and the engine goes before the
// services the QML was bound to.
void TestToastLayer::cleanup() {
    m_root.reset();
    m_window.reset();
    m_engine.reset();
    m_service.reset();
    m_translations.reset();
}

QQuickItem *TestToastLayer::layer(const char *name) const {
    return m_root->findChild<QQuickItem *>(QLatin1String(name));
}

ToastProviderState *TestToastLayer::stateOf(const char *name) const {
    return layer(name)->property("toasts").value<ToastProviderState *>();
}

// The cards in stacking order, bottom first.
QList<QQuickItem *> TestToastLayer::cardsOf(const char *name) const {
    // Only direct children named "toastCard" count, so the white Rectangle and any other child of
    // the provider are skipped.
    QList<QQuickItem *> cards;
    for (QQuickItem *item : layer(name)->childItems()) {
        if (item->objectName() == u"toastCard")
            cards.append(item);
    }
    return cards;
}

QQuickItem *TestToastLayer::child(QQuickItem *card, const char *name) const {
    return card->findChild<QQuickItem *>(QLatin1String(name));
}

AppContext *TestToastLayer::appContext() const {
    // The AppContext singleton belongs to this engine, so the palette or services set on it reach
    // every component that the engine created.
    return m_engine->singletonInstance<AppContext *>(qmlTypeId("Fenwa", 1, 0, "AppContext"));
}

void TestToastLayer::drag(QQuickItem *card, qreal distance) {
    // The press point is 12 px below the card's top edge, in the middle horizontally, so it falls
    // on the card rather than on its buttons.
    const QPoint start = card->mapToScene(QPointF(card->width() / 2, 12)).toPoint();
    QTest::mousePress(m_window.get(), Qt::LeftButton, {}, start);
    // Ten moves give intermediate positions, which a drag handler needs; int() truncates, so a 15
    // px drag moves through 1, 3, 4, 6, 7, 9, 10, 12, 13 and 15 px.
    const int steps = 10;
    for (int step = 1; step <= steps; ++step) {
        QTest::mouseMove(m_window.get(), start + QPoint(0, int(distance * step / steps)), 10);
    }
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, start + QPoint(0, int(distance)), 10);
}

void TestToastLayer::cardsInArrivalOrderNewestOnTop() {
    m_service->add(layerLocalWarning);
    m_service->add(amqpError);
    m_service->add(layerConnectInfo);
    // The service publishes in a later turn, so the counts are polled rather than checked straight
    // away.
    QTRY_COMPARE(cardsOf("left").size(), 3);
    QTRY_COMPARE(cardsOf("right").size(), 3);

    for (const char *name : {"left", "right"}) {
        const QList<QQuickItem *> cards = cardsOf(name);
        QStringList texts;
        for (QQuickItem *card : cards)
            texts << card->property("text").toString();
        // cardsOf returns bottom first, so the texts come out in the order the messages were
        // added, with the oldest at the bottom of the stack.
        QCOMPARE(texts, (QStringList{"Could not establish a local connection.",
                                     "Could not connect to KORVANE servers, please check your "
                                     "connection.",
                                     "Connection could not be established. Please check your "
                                     "connection settings."}));
        // Every card at the bottom edge, across the whole width.
        for (QQuickItem *card : cards) {
            // All cards share the bottom edge and overlap one another; only stacking order decides
            // which one is seen.
            QCOMPARE(card->y() + card->height(), layer(name)->height());
            QCOMPARE(card->width(), layer(name)->width());
        }
    }

    // What the user sees at the bottom is the newest card.
    QQuickItem *newest = cardsOf("left").last();
    // A point 30 px above the bottom, in the middle of the 400 px wide layer; childAt returns the
    // topmost child under that point.
    const QPointF bottomMiddle(200, layer("left")->height() - 30);
    QQuickItem *hit = layer("left")->childAt(bottomMiddle.x(), bottomMiddle.y());
    QCOMPARE(hit, newest);
    // Plain text, so a translated string is never interpreted as markup.
    QCOMPARE(child(newest, "toastText")->property("textFormat").toInt(), int(Qt::PlainText));
}

void TestToastLayer::closeButtonRemovesEverywhere() {
    m_service->add(layerLocalWarning);
    m_service->add(layerConnectInfo);
    QTRY_COMPARE(cardsOf("right").size(), 2);

    // The close button of the newest card on the left.
    QQuickItem *close = child(cardsOf("left").last(), "toastCloseButton");
    QCOMPARE(close->property("text").toString(), QStringLiteral("CLOSE"));
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centreOf(close));
    // Closing goes through the service, so both layers drop the card, and both need polling.
    QTRY_COMPARE(stateOf("left")->count(), 1);
    QTRY_COMPARE(stateOf("right")->count(), 1);
    // The older message is the one left, which shows that close removed only the newest card.
    QCOMPARE(stateOf("right")->messages(), QList{layerLocalWarning});
}

void TestToastLayer::removalOfACardNoLongerShownIsIgnored() {
    m_service->add(layerLocalWarning);
    QTRY_COMPARE(cardsOf("left").size(), 1);
    m_service->add(amqpError);
    QTRY_COMPARE(cardsOf("left").size(), 2);
    // Swiped away on the left; its timer's removal finds nothing there.
    drag(cardsOf("left").last(), 200);
    QTRY_COMPARE(cardsOf("left").size(), 1);

    // The service now removes the message that was swiped away; the left layer has nothing to
    // remove, and the right layer removes its copy.
    m_service->remove(amqpError);
    QTRY_COMPARE(cardsOf("right").size(), 1);
    QCOMPARE(stateOf("left")->messages(), QList{layerLocalWarning});
    QCOMPARE(stateOf("right")->messages(), QList{layerLocalWarning});
}

void TestToastLayer::removeAllClearsEveryLayer() {
    m_service->add(layerLocalWarning);
    m_service->add(amqpError);
    QTRY_COMPARE(cardsOf("right").size(), 2);
    m_service->removeAll();
    QTRY_COMPARE(cardsOf("left").size(), 0);
    // Both layers react to the same signal, so once the left one is empty the right one is checked
    // without waiting.
    QCOMPARE(cardsOf("right").size(), 0);
}

void TestToastLayer::retryButtonOnlyWithAnAction() {
    int retried = 0;
    m_service->add(layerLocalWarning);
    // copyWith attaches the action; the lambda holds retried by reference, which lives until the
    // end of the test.
    m_service->add(layerConnectInfo.copyWith([&retried] { ++retried; }));
    QTRY_COMPARE(cardsOf("left").size(), 2);

    QQuickItem *plain = cardsOf("left").first();
    QQuickItem *withAction = cardsOf("left").last();
    // Without an action the button still exists but is hidden, so child() never returns null here.
    QVERIFY(!child(plain, "toastRetryButton")->isVisible());
    QQuickItem *retry = child(withAction, "toastRetryButton");
    QVERIFY(retry->isVisible());
    QCOMPARE(retry->property("text").toString(), QStringLiteral("RETRY"));
    // Both rows of buttons are on the right, the retry button last.
    QQuickItem *close = child(withAction, "toastCloseButton");
    // The comparison uses scene x coordinates, so it holds however the buttons are nested.
    QVERIFY(retry->mapToScene({}).x() > close->mapToScene({}).x());

    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centreOf(retry));
    // The action runs within the click, so it is counted without waiting.
    QCOMPARE(retried, 1);
    QTRY_COMPARE(stateOf("right")->count(), 1);
    QCOMPARE(stateOf("left")->messages(), QList{layerLocalWarning});
    // Checked again after the removal, to show that taking the toast down does not run the action
    // a second time.
    QCOMPARE(retried, 1);
}

void TestToastLayer::swipeDownDismissesOnThisLayerOnly() {
    m_service->add(amqpError);
    QTRY_COMPARE(cardsOf("right").size(), 1);
    // A 150 px swipe on the left card.
    drag(cardsOf("left").first(), 150);
    QTRY_COMPARE(cardsOf("left").size(), 0);
    QCOMPARE(cardsOf("right").size(), 1);
    // The other page keeps it until its time is up.
    QTRY_COMPARE(cardsOf("right").size(), 0);
}

void TestToastLayer::shortSwipeSpringsBack() {
    m_service->add(amqpError);
    QTRY_COMPARE(cardsOf("left").size(), 1);
    // A 15 px drag is expected to fall short of dismissal.
    drag(cardsOf("left").first(), 15);
    // The wait lets a dismissal take effect but is shorter than the 400 ms lifetime, so a count of
    // one shows the card survived the drag rather than expiring.
    QTest::qWait(200);
    QCOMPARE(stateOf("left")->count(), 1);
}

// Each row pairs a message kind with the palette position expected for its icon circle; each kind
// is checked against both named palettes.
void TestToastLayer::cardColours_data() {
    QTest::addColumn<ToastMessage>("message");
    QTest::addColumn<QString>("palette");
    QTest::addColumn<int>("circlePosition");
    QTest::newRow("warning") << layerLocalWarning << "BrelvoLight" << 34;
    QTest::newRow("error") << amqpError << "BrelvoLight" << 32;
    QTest::newRow("info") << layerConnectInfo << "BrelvoLight" << 35;
    QTest::newRow("warning, dark") << layerLocalWarning << "TavorGold" << 34;
    QTest::newRow("error, dark") << amqpError << "TavorGold" << 32;
    QTest::newRow("info, dark") << layerConnectInfo << "TavorGold" << 35;
}

void TestToastLayer::cardColours() {
    QFETCH(ToastMessage, message);
    QFETCH(QString, palette);
    QFETCH(int, circlePosition);

    // The palette name must be a known one, because the lookup result is dereferenced without a
    // check.
    const AppPalette colours = AppPalette::fromVariant(*appPaletteVariantFromName(palette));
    // Set on the singleton before the card exists, so the card is drawn with these colours from
    // its first frame.
    appContext()->setPalette(QVariant::fromValue(colours));
    m_service->add(message);
    QTRY_COMPARE(cardsOf("left").size(), 1);
    QQuickItem *card = cardsOf("left").first();
    QTRY_VERIFY(m_window->isExposed());
    // A short wait so the grab shows a rendered frame rather than the first exposure.
    QTest::qWait(50);
    const QImage image = m_window->grabWindow();

    // Inside the circle: the kind's colour around the white glyph.
    QQuickItem *circle = child(card, "toastIconCircle");
    const QRect box = circle->mapRectToScene(circle->boundingRect()).toRect();
    // A 20 by 20 box has 400 pixels; the thresholds below ask for 30 of them in the kind's colour
    // and 10 white.
    QCOMPARE(box.size(), QSize(20, 20));
    const QColor expected = colours.colour(circlePosition);
    // Only exact matches are counted, so antialiased edge pixels, which match neither colour, are
    // ignored.
    int kindPixels = 0;
    int whitePixels = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == expected.rgb())
                ++kindPixels;
            else if (pixel == qRgb(255, 255, 255))
                ++whitePixels;
        }
    }
    QVERIFY2(kindPixels >= 30, qPrintable(QString::number(kindPixels)));
    QVERIFY2(whitePixels >= 10, qPrintable(QString::number(whitePixels)));

    // The panel in colour 22, beside the circle.
    const QPoint panel = box.topLeft() - QPoint(10, 10);
    QCOMPARE(QColor(image.pixel(panel)), colours.colour(22));
    // The message in colour 23 (some pixel of the text is exactly it).
    QQuickItem *text = child(card, "toastText");
    const QRect textBox = text->mapRectToScene(text->boundingRect()).toRect();
    bool textColourSeen = false;
    // The search stops at the first exact match, since most text pixels are antialiased blends.
    for (int y = textBox.top(); y <= textBox.bottom() && !textColourSeen; ++y) {
        for (int x = textBox.left(); x <= textBox.right(); ++x) {
            if (image.pixel(x, y) == colours.colour(23).rgb()) {
                textColourSeen = true;
                break;
            }
        }
    }
    QVERIFY(textColourSeen);
}

void TestToastLayer::iconFontHasTheToastGlyphs() {
    // The icon font has to be registered before the family can be found or its glyphs checked.
    QVERIFY(ThemeContext::loadIconFont());
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("KorvaneIcons")));
    const QFontMetrics metrics(QFont(QStringLiteral("KorvaneIcons")));
    // Each code point is checked on its own; the failure message names it in hex.
    for (char32_t glyph : {U'\uE805', U'\uE808', U'\uE801'})
        QVERIFY2(metrics.inFontUcs4(glyph), qPrintable(QString::number(glyph, 16)));
}

void TestToastLayer::toastScreenShowsToastsOverItsContent() {
    // The page's layer listens to the application's services by itself.
    appContext()->setToastService(m_service.get());
    appContext()->setTranslationService(m_translations.get());
    QQmlComponent component(m_engine.get());
    component.setData(R"(
import QtQuick
import Fenwa

ToastScreen {
    width: 400
    height: 480
    Rectangle { objectName: "body"; anchors.fill: parent; color: "white" }
}
)",
                      QUrl(QStringLiteral("qrc:/test/Screen.qml")));
    // The screen is owned here and deleted when the test returns, before cleanup resets the window
    // it is drawn in.
    std::unique_ptr<QQuickItem> screen(
        qobject_cast<QQuickItem *>(component.createWithInitialProperties({})));
    QVERIFY2(screen, qPrintable(component.errorString()));
    QQuickItem *provider = screen->property("toastProvider").value<QQuickItem *>();
    QVERIFY(provider);
    screen->setParentItem(m_window->contentItem());
    // z of 1 stacks the screen above the two-layer root, which also sits at the window's origin.
    screen->setZ(1);

    QQuickItem *body = screen->findChild<QQuickItem *>(QStringLiteral("body"));
    QVERIFY(body);
    QVERIFY(body->isVisible());
    // The content keeps its full height of 480; the toast layer does not shrink it.
    QCOMPARE(body->height(), 480.0);

    m_service->add(layerLocalWarning);
    // The screen's own provider state is polled, because publication is asynchronous.
    QTRY_COMPARE(provider->property("toasts").value<ToastProviderState *>()->count(), 1);
    QQuickItem *card = nullptr;
    for (QQuickItem *item : provider->childItems()) {
        if (item->objectName() == u"toastCard")
            card = item;
    }
    QVERIFY(card);
    QCOMPARE(card->property("text").toString(),
             QStringLiteral("Could not establish a local connection."));
    QCOMPARE(card->width(), 400.0);
    // The card's bottom edge sits at the bottom of the 480 px screen, as on the two-layer pages.
    QCOMPARE(card->mapToScene(QPointF(0, card->height())).y(), 480.0);
    // The card lies over the content.
    QVERIFY(card->mapToScene(QPointF(0, 0)).y() < 480.0);
}

QTEST_MAIN(TestToastLayer)
#include "tst_toast_layer.moc"
