// The setup flows in the real application, loaded and shown the way the
// Linux host program does it, driven by pointer and keyboard against the
// peers: the demonstration unit, fake central units with one and with two
// configurations, and the HTTPS fake of the cloud. With FENWA_SCREENS_DIR
// set, every screen is also saved as a picture there, in BrelvoLight and in
// TavorBlackDark.
#include "engine_library.h"
#include "host_window.h"

#include "data/demo_installation.h"
#include "persistence/store.h"
#include "repositories/boxes.h"
#include "repositories/preferences_repository.h"
#include "support/fake_central_unit.h"
#include "support/fake_cloud_api.h"
#include "support/gui_file.h"
#include "support/test_certificates.h"
#include "support/wait_for_task.h"
#include "theme/app_palette.h"
#include "theme/system_theme_source.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using testsupport::FakeCentralUnit;
using testsupport::FakeCloudApi;
using namespace Qt::StringLiterals;

namespace {

// The fakes and the client all live on loopback, each peer on its own address so that connections
// and requests can be told apart by host; DemoHost also reaches the client in init as --demo-host.
const QString DemoHost = u"127.0.0.180"_s;
const QString OneConfigurationHost = u"127.0.0.181"_s;
const QString TwoConfigurationsHost = u"127.0.0.182"_s;
const QString CloudHost = u"127.0.0.183"_s;
// Nothing listens there: a cloud location's connection stays pending.
const QString BrokerHost = u"127.0.0.184"_s;

// Serializes a JSON value compactly for a fake's response body; anything that is not an array goes
// through toObject, so a scalar or null ends up as an empty object, "{}".
QByteArray json(const QJsonValue &value) {
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// Every item below `root`, depth first, through the visual tree.
QList<QQuickItem *> allItems(QQuickItem *root) {
    // A null root gives an empty list; otherwise the root comes first, then each child's subtree
    // in childItems order, which is the order find and findAll see items in and so the order in
    // which picker rows and messages are compared.
    QList<QQuickItem *> items;
    if (!root)
        return items;
    items.append(root);
    for (QQuickItem *child : root->childItems())
        items += allItems(child);
    return items;
}

// An item counts as shown only if it is visible, not fully transparent and has both a width and a
// height, so a button faded out or collapsed to zero size is treated as absent by find and
// findAll.
bool shownOnScreen(const QQuickItem *item) {
    return item->isVisible() && item->opacity() > 0 && item->width() > 0 && item->height() > 0;
}

} // namespace

// Each case starts a fresh client against the same peers: initTestCase starts the fakes once, init
// gives every case a new data folder and resets the fakes, and cleanup closes the client, so
// nothing a case stores reaches the next one.
class TestSetupFlows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void welcomeScreenAndItsBackRule_data();
    void welcomeScreenAndItsBackRule();
    void theDemoIsLiveAtOnceAndNeverStored();
    void localSetupWithOneConfiguration_data();
    void localSetupWithOneConfiguration();
    void localSetupWithTwoConfigurations_data();
    void localSetupWithTwoConfigurations();
    void cloudSignInAndPickers_data();
    void cloudSignInAndPickers();

private:
    void paletteColumn();
    bool storePalette(AppPaletteVariant variant);
    bool startClient();
    void stopClient();

    QQuickItem *stack() const;
    QString currentPage() const;
    QString currentRoute() const;
    int depth() const;
    QQuickItem *find(const QString &objectName, QQuickItem *below = nullptr) const;
    QList<QQuickItem *> findAll(const QString &objectName) const;
    bool click(QQuickItem *item);
    bool click(const QString &objectName);
    bool typeInto(const QString &fieldName, const QString &text, bool clear = true);
    QString shownText(const QString &objectName) const;
    QColor colourAt(QQuickItem *item, QPointF point) const;
    void shot(const QString &name);

    // Loaded once in initTestCase from FENWA_APP_LIBRARY; its api() is what every HostWindow is
    // built on.
    std::unique_ptr<EngineLibrary> m_library;
    // Started with --demo; the other two units serve the GUI folders m_guiOne and m_guiTwo.
    FakeCentralUnit m_demo;
    FakeCentralUnit m_oneConfiguration;
    FakeCentralUnit m_twoConfigurations;
    FakeCloudApi m_cloud;
    // Made for CloudHost; the cloud fake serves its certificate and key, and the client gets its
    // CA file through --extra-ca.
    testsupport::TestCertificates m_certificates;
    QTemporaryDir m_guiOne;
    QTemporaryDir m_guiTwo;
    // Replaced in each init, which deletes the previous case's folder together with everything the
    // client stored in it.
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<HostWindow> m_host;
    // Only names the screenshots; set by storePalette, so a case that never calls it keeps
    // whatever an earlier case set.
    AppPaletteVariant m_palette = AppPaletteVariant::BrelvoLight;
    // Command line for every HostWindow, rebuilt in init.
    QStringList m_arguments;
};

void TestSetupFlows::initTestCase() {
    // Every case needs the application library; a failed load stops the whole run and reports the
    // library's own error text.
    m_library = std::make_unique<EngineLibrary>(QStringLiteral(FENWA_APP_LIBRARY));
    QVERIFY2(m_library->load(), qPrintable(m_library->errorString()));

    QVERIFY2(m_demo.start(DemoHost, {u"--demo"_s}), qPrintable(m_demo.errorString()));

    // The index files list one configuration for m_guiOne and two for m_guiTwo, each name matching
    // a .gui file written beside it; the configuration picker later shows the names in this index
    // order.
    const QByteArray house = testsupport::guiFileOfFixture(u"house.xml"_s);
    // True only if the file opened and every byte was written.
    auto write = [](const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(write(m_guiOne, u"Fenwa_V2.txt"_s, "KV\nHouse;1718000000000;5\nKV\n"));
    QVERIFY(write(m_guiOne, u"House.gui"_s, house));
    QVERIFY(write(m_guiTwo, u"Fenwa_V2.txt"_s,
                  "KV\nHouse;1718000000000;5\nGarden house;1718000000001;6\nKV\n"));
    QVERIFY(write(m_guiTwo, u"House.gui"_s, house));
    QVERIFY(
        write(m_guiTwo, u"Garden house.gui"_s, testsupport::guiFileOfFixture(u"demo_house.xml"_s)));
    QVERIFY2(m_oneConfiguration.start(OneConfigurationHost, {u"--gui-dir"_s, m_guiOne.path()}),
             qPrintable(m_oneConfiguration.errorString()));
    QVERIFY2(m_twoConfigurations.start(TwoConfigurationsHost, {u"--gui-dir"_s, m_guiTwo.path()}),
             qPrintable(m_twoConfigurations.errorString()));

    QString error;
    // The certificates name CloudHost, the address the cloud fake is started on right after.
    QVERIFY2(m_certificates.make({CloudHost}, &error), qPrintable(error));
    QVERIFY2(m_cloud.start(CloudHost, m_certificates.certificateFile(), m_certificates.keyFile()),
             qPrintable(m_cloud.error()));
}

void TestSetupFlows::init() {
    // Assigning the new folder destroys the previous case's folder.
    m_home = std::make_unique<QTemporaryDir>();
    // The application's store goes in the per-user data folder: here, a new
    // one for every case.
    qputenv("XDG_DATA_HOME", m_home->filePath(u"data"_s).toLocal8Bit());
    // Reset before each case so that the request paths, connections, frames and routes checked
    // later come from this case alone.
    QVERIFY(m_demo.reset() && m_oneConfiguration.reset() && m_twoConfigurations.reset());
    QVERIFY(m_cloud.reset());
    // Points the client at the fakes; the status feed sits on BrokerHost, port 9, where nothing
    // answers.
    m_arguments = {u"--demo-host"_s,   DemoHost,
                   u"--cloud-api"_s,   m_cloud.baseUrl(),
                   u"--extra-ca"_s,    m_certificates.caFile(),
                   u"--broker-host"_s, BrokerHost,
                   u"--status-feed"_s, u"https://%1:9/brelvo.json"_s.arg(BrokerHost)};
}

void TestSetupFlows::cleanup() {
    // QtTest calls cleanup after every case, failed ones included, so a client left open by a
    // failed check is closed too.
    stopClient();
}

void TestSetupFlows::paletteColumn() {
    // The palette column shared by every _data function: one row per palette, so each of those
    // cases runs twice.
    QTest::addColumn<AppPaletteVariant>("palette");
    QTest::newRow("BrelvoLight") << AppPaletteVariant::BrelvoLight;
    QTest::newRow("TavorBlackDark") << AppPaletteVariant::TavorBlackDark;
}

bool TestSetupFlows::storePalette(AppPaletteVariant variant) {
    m_palette = variant;
    // Writes into the same data folder that init pointed XDG_DATA_HOME at, before any client runs,
    // so the path has to be created here.
    const QString directory = m_home->filePath(u"data/Korvane/fenwa_3"_s);
    if (!QDir().mkpath(directory))
        return false;
    Store store;
    store.init(directory);
    const Boxes boxes = openBoxes(store);
    PreferencesRepository preferences(boxes.preferences);
    // Blocks until the save task ends, then reads the value back; false means the folder could not
    // be made or the stored palette differs.
    testsupport::waitForTask(preferences.savePalette(variant));
    return preferences.getPaletteVariant() == variant;
}

bool TestSetupFlows::startClient() {
    m_host = std::make_unique<HostWindow>(m_library->api(), m_arguments);
    if (!m_host->open(u"KORVANE BRELVO"_s, QPoint(10, 10), QSize(1280, 720)))
        return false;
    // Polls every 20 ms for up to 15 s until a frame has been drawn and the stack shows a named
    // page; drawn is captured by reference, so only a callback fired while this loop runs counts.
    bool drawn = false;
    m_host->afterNextFrame([&drawn] { drawn = true; });
    QElapsedTimer timer;
    timer.start();
    while (!(drawn && stack() && !currentPage().isEmpty()) && timer.elapsed() < 15000)
        QTest::qWait(20);
    // Success needs only the drawn frame and a window of 1040 by 786, whatever size open was asked
    // for; a page that never appeared does not by itself make this return false.
    return drawn && m_host->window()->size() == QSize(1040, 786);
}

void TestSetupFlows::stopClient() {
    // Does nothing without a client, so cleanup can call it after a case that never started one or
    // already stopped it.
    if (m_host)
        m_host->close();
    m_host.reset();
}

QQuickItem *TestSetupFlows::stack() const {
    // Null at any missing link: no host, a window that is not a QQuickView, no root object, or no
    // item named navigatorStack.
    auto *view = m_host ? qobject_cast<QQuickView *>(m_host->window()) : nullptr;
    QQuickItem *root = view ? view->rootObject() : nullptr;
    return root ? root->findChild<QQuickItem *>(u"navigatorStack"_s) : nullptr;
}

QString TestSetupFlows::currentPage() const {
    QQuickItem *view = stack();
    // currentItem is read as a property, so this works with whatever item type the QML stack is.
    auto *page = view ? qvariant_cast<QQuickItem *>(view->property("currentItem")) : nullptr;
    if (!page)
        return {};
    // Routes without a screen show a page with the route's name.
    if (page->objectName() == u"routePlaceholder"_s)
        return page->property("routeName").toString();
    // Otherwise the page's objectName, so an unnamed page reads as an empty string, which
    // startClient treats as no page yet.
    return page->objectName();
}

// The navigator's top route and depth, as AppContext.navigator has them.
QString TestSetupFlows::currentRoute() const {
    QQuickItem *view = stack();
    QQmlEngine *engine = view ? qmlEngine(view) : nullptr;
    if (!engine)
        return {};
    // Looks the singleton up by its QML registration, module Fenwa 1.0, type AppContext; an empty
    // string comes back if the engine, singleton, navigator or route is missing.
    auto *context = engine->singletonInstance<QObject *>(qmlTypeId("Fenwa", 1, 0, "AppContext"));
    auto *navigator = context ? qvariant_cast<QObject *>(context->property("navigator")) : nullptr;
    return navigator ? navigator->property("currentRoute").toString() : QString();
}

int TestSetupFlows::depth() const {
    QQuickItem *view = stack();
    // -1 means there is no stack at all, a value none of the depth comparisons accept.
    return view ? view->property("depth").toInt() : -1;
}

// The first shown item of that name on the current page (or below `below`).
QQuickItem *TestSetupFlows::find(const QString &objectName, QQuickItem *below) const {
    QQuickItem *view = stack();
    // Without below, the search starts at the stack's current page, so items on pages underneath
    // are never found.
    QQuickItem *root =
        below ? below
              : (view ? qvariant_cast<QQuickItem *>(view->property("currentItem")) : nullptr);
    // Hidden items of the same name are skipped, so a button that exists but is hidden counts as
    // not found, which is how the cases check that Next is not offered yet.
    for (QQuickItem *item : allItems(root)) {
        if (item->objectName() == objectName && shownOnScreen(item))
            return item;
    }
    return nullptr;
}

QList<QQuickItem *> TestSetupFlows::findAll(const QString &objectName) const {
    QQuickItem *view = stack();
    QList<QQuickItem *> found;
    // Collects every shown match on the current page in depth-first order; the cases rely on that
    // order, for example the email message before the password message.
    for (QQuickItem *item :
         allItems(view ? qvariant_cast<QQuickItem *>(view->property("currentItem")) : nullptr)) {
        if (item->objectName() == objectName && shownOnScreen(item))
            found.append(item);
    }
    return found;
}

bool TestSetupFlows::click(QQuickItem *item) {
    if (!item)
        return false;
    QTest::qWait(300); // what moved or appeared a moment ago comes to rest
    // Presses at the item's centre mapped to scene coordinates, so whatever lies on top at that
    // point receives the press.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mousePress(m_host->window(), Qt::LeftButton, {}, centre.toPoint());
    QTest::qWait(30);
    QTest::mouseRelease(m_host->window(), Qt::LeftButton, {}, centre.toPoint());
    QTest::qWait(50);
    // True only means a press and release were sent, not that anything reacted; the cases check
    // the outcome themselves.
    return true;
}

bool TestSetupFlows::click(const QString &objectName) {
    // A page pushed a moment ago may still be on its way in.
    QElapsedTimer timer;
    timer.start();
    QQuickItem *item = nullptr;
    // Waits up to 5 s for a shown item; if none appears, click(nullptr) returns false.
    while (!(item = find(objectName)) && timer.elapsed() < 5000)
        QTest::qWait(20);
    QTest::qWait(400); // the push transition
    return click(item);
}

bool TestSetupFlows::typeInto(const QString &fieldName, const QString &text, bool clear) {
    QElapsedTimer timer;
    timer.start();
    QQuickItem *field = nullptr;
    while (!(field = find(fieldName)) && timer.elapsed() < 5000)
        QTest::qWait(20);
    QTest::qWait(400); // the push transition
    // The keys go to the inputFieldText item inside the named field; a missing field or input
    // makes click fail and this return false.
    QQuickItem *input = field ? find(u"inputFieldText"_s, field) : nullptr;
    if (!click(input))
        return false;
    // Select all and Backspace empty the field first; with clear false the text is appended, as
    // the refused-credentials step does with "!".
    if (clear) {
        QTest::keyClick(m_host->window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_host->window(), Qt::Key_Backspace);
    }
    // Each character is sent as a single key click of its Latin-1 code.
    for (const QChar c : text)
        QTest::keyClick(m_host->window(), c.toLatin1());
    // Checks only the end of the field's text, so appending "!" to "correct horse" passes even
    // though the field holds both.
    return input->property("text").toString().endsWith(text);
}

QString TestSetupFlows::shownText(const QString &objectName) const {
    // An empty string both when nothing of that name is shown and when its text is empty.
    QQuickItem *item = find(objectName);
    return item ? item->property("text").toString() : QString();
}

QColor TestSetupFlows::colourAt(QQuickItem *item, QPointF point) const {
    // Grabs the whole window on each call and maps the point out of item coordinates: a row whose
    // top-left sits at scene (100, 300) is read at pixel (104, 324) for the point (4, 24).
    const QImage picture = qobject_cast<QQuickWindow *>(m_host->window())->grabWindow();
    const QPoint at = item->mapToScene(point).toPoint();
    return picture.pixelColor(at);
}

void TestSetupFlows::shot(const QString &name) {
    // Without FENWA_SCREENS_DIR no picture is taken and no time is spent waiting.
    const QString keep = qEnvironmentVariable("FENWA_SCREENS_DIR");
    if (keep.isEmpty())
        return;
    QTest::qWait(450); // transitions and spinners settle
    QVERIFY(QDir().mkpath(keep));
    const QImage picture = qobject_cast<QQuickWindow *>(m_host->window())->grabWindow();
    // The file name joins the screen name and appPaletteVariantName's name for the palette, so
    // shot("welcome") writes setup-welcome-<palette name>.png and both palette runs of a case land
    // side by side.
    QVERIFY(picture.save(
        QDir(keep).filePath(u"setup-%1-%2.png"_s.arg(name, appPaletteVariantName(m_palette)))));
}

// ---------------------------------------------------------------- welcome

void TestSetupFlows::welcomeScreenAndItsBackRule_data() {
    paletteColumn();
}

void TestSetupFlows::welcomeScreenAndItsBackRule() {
    QFETCH(AppPaletteVariant, palette);
    QVERIFY(storePalette(palette));
    QVERIFY(startClient());
    QCOMPARE(currentPage(), u"welcomeScreen"_s);
    QCOMPARE(shownText(u"welcomeTitle"_s), u"Welcome!"_s);
    QVERIFY(shownText(u"welcomeText"_s).startsWith(u"Welcome to the KORVANE BRELVO app."_s));
    QQuickItem *demo = find(u"welcomeDemoButton"_s);
    QVERIFY(demo);
    QCOMPARE(demo->property("text").toString(), u"Try demo version"_s);
    QCOMPARE(find(u"welcomeNextButton"_s)->property("text").toString(), u"Next"_s);
    shot(u"welcome"_s);

    // The demo's spinner while the unit is slow to answer.
    QVERIFY(m_demo.configure({{u"http"_s, u"stall"_s}}));
    QVERIFY(click(demo));
    // The indicator has to be inside the demo button and the button's text gone, so the label is
    // swapped for the spinner rather than shown beside it.
    QTRY_VERIFY(find(u"loadingButtonIndicator"_s, demo));
    QVERIFY(!find(u"loadingButtonText"_s, demo));
    shot(u"welcome-loading"_s);
    // Back to serving before moving on, so later steps do not meet a stalled unit.
    QVERIFY(m_demo.configure({{u"http"_s, u"serve"_s}}));

    // On to the choice and back again.
    QVERIFY(click(u"welcomeNextButton"_s));
    QTRY_COMPARE(currentPage(), u"setupLocalCloudPickerScreen"_s);
    QCOMPARE(shownText(u"setupLocalCloudTitle"_s),
             u"Do you have an active KORVANE Cloud account?"_s);
    QCOMPARE(find(u"setupLocalButton"_s)->property("text").toString(),
             u"I have a local installation."_s);
    QCOMPARE(find(u"setupCloudButton"_s)->property("text").toString(),
             u"Sign in with KORVANE cloud"_s);
    shot(u"local-cloud-picker"_s);
    // Welcome and the choice are both on the stack; back pops to one page.
    QCOMPARE(depth(), 2);
    QVERIFY(click(u"setupBackButton"_s));
    QTRY_COMPARE(currentPage(), u"welcomeScreen"_s);
    QCOMPARE(depth(), 1);
}

void TestSetupFlows::theDemoIsLiveAtOnceAndNeverStored() {
    // No palette row and no storePalette here: nothing is stored before the start.
    QVERIFY(startClient());
    QVERIFY(click(u"welcomeDemoButton"_s));
    // Up to 10 s for the demo connection to leave the main route alone on the stack.
    QTRY_COMPARE_WITH_TIMEOUT(currentRoute(), u"/main"_s, 10000);
    QCOMPARE(depth(), 1);

    // The client hears from the unit as soon as it connects and subscribes
    // at once, long before its first connection test (10 s in).
    QVERIFY(m_demo.waitForConnections(1, 5000));
    // Time the first connection opened, the reference for the deadline below.
    const double opened = m_demo.connections().first().openedMs;
    // The rest of the functions follow one delay apart, so more may be in
    // by the time the frames are read.
    const qsizetype favourites = demoFavoriteAddresses.size();
    // Frames with command 0x03 are the ones this test counts as subscriptions; it waits up to 6 s
    // for at least as many as there are demo favourites.
    const QList<testsupport::ReceivedFrame> subscriptions =
        m_demo.waitForFrames(int(favourites), 0x03, 6000);
    QVERIFY2(subscriptions.size() >= favourites, qPrintable(QString::number(subscriptions.size())));
    // The favourites-th such frame is timed against openedMs and must come within 5 s.
    const double lastFavourite = subscriptions.at(favourites - 1).timeMs;
    QVERIFY2(lastFavourite - opened < 5000, qPrintable(QString::number(lastFavourite - opened)));
    QList<QByteArray> subscribed;
    // Scans every recorded frame, not only those waited for, and keeps payload bytes 1 to 4 of
    // each 0x03 frame as an address.
    for (const testsupport::ReceivedFrame &frame : m_demo.frames()) {
        if (frame.command() == 0x03)
            subscribed.append(frame.payload.mid(1, 4));
    }
    // Each favourite must be among them, packed as central unit, function type, then load high
    // byte and low byte: a load of 0x0102 gives bytes 01 02. A miss prints that address in hex.
    for (const VexoAddress &favourite : demoFavoriteAddresses) {
        QByteArray address;
        address.append(char(favourite.centralUnit));
        address.append(char(favourite.vexoFunctionType));
        address.append(char(favourite.load >> 8));
        address.append(char(favourite.load & 0xff));
        QVERIFY2(subscribed.contains(address), qPrintable(QString::fromLatin1(address.toHex())));
    }

    // The demo lives in memory only: the next start is a first start again.
    stopClient();
    // The data folder is the same as before within this case, so landing on the welcome screen
    // shows nothing was written for the demo.
    QVERIFY(startClient());
    QCOMPARE(currentPage(), u"welcomeScreen"_s);
}

// ---------------------------------------------------------------- local

void TestSetupFlows::localSetupWithOneConfiguration_data() {
    paletteColumn();
}

void TestSetupFlows::localSetupWithOneConfiguration() {
    QFETCH(AppPaletteVariant, palette);
    QVERIFY(storePalette(palette));
    QVERIFY(startClient());
    QVERIFY(click(u"welcomeNextButton"_s));
    QVERIFY(click(u"setupLocalButton"_s));
    QTRY_COMPARE(currentPage(), u"setupLocalSignInScreen"_s);
    QCOMPARE(shownText(u"setupLocalSignInTitle"_s),
             u"Connect to your local KORVANE installation"_s);
    QCOMPARE(shownText(u"setupLocalSignInLabel"_s), u"IP address:"_s);
    // The address field starts filled with the 192.168.0. prefix and shows no message.
    QCOMPARE(find(u"inputFieldText"_s)->property("text").toString(), u"192.168.0."_s);
    QVERIFY(!find(u"inputFieldMessage"_s));
    shot(u"local-sign-in"_s);

    // Neither an empty field nor a half-typed or malformed address is sent.
    for (const QString &typed : {u""_s, u"192.168.0."_s, u"127.0.0.181:80"_s}) {
        QVERIFY(typeInto(u"setupLocalSignInAddress"_s, typed));
        QVERIFY(click(u"setupLocalSignInConnectButton"_s));
        QTRY_COMPARE(shownText(u"inputFieldMessage"_s), u"Please enter the IP address."_s);
        QCOMPARE(currentPage(), u"setupLocalSignInScreen"_s);
    }
    shot(u"local-sign-in-error"_s);
    // None of the three attempts reached the unit over HTTP.
    QVERIFY(m_oneConfiguration.httpRequestPaths().isEmpty());

    // Surrounding blanks do not count; the message goes with a good address.
    QVERIFY(typeInto(u"setupLocalSignInAddress"_s, u" 127.0.0.181 "_s));
    // The message disappears on editing, before Connect is pressed.
    QTRY_VERIFY(!find(u"inputFieldMessage"_s));
    QVERIFY(click(u"setupLocalSignInConnectButton"_s));
    QTRY_COMPARE_WITH_TIMEOUT(currentPage(), u"setupCompleteScreen"_s, 10000);
    // Exactly two downloads, the index and then its single configuration, in that order.
    QCOMPARE(m_oneConfiguration.httpRequestPaths(),
             (QStringList{u"/gui_files/Fenwa_V2.txt"_s, u"/gui_files/House.gui"_s}));
    QCOMPARE(shownText(u"setupCompleteTitle"_s), u"Done!"_s);
    QCOMPARE(shownText(u"setupCompleteText"_s), u"Your configuration has been saved."_s);
    shot(u"complete"_s);

    // Complete: only the main screen is left, connected to the new location.
    QVERIFY(click(u"setupCompleteNext"_s));
    QTRY_COMPARE(currentRoute(), u"/main"_s);
    QCOMPARE(depth(), 1);
    // The client connects to the new unit and sends at least one 0x03 frame within 15 s.
    QVERIFY(m_oneConfiguration.waitForConnections(1, 5000));
    QVERIFY(!m_oneConfiguration.waitForFrames(1, 0x03, 15000).isEmpty());
}

void TestSetupFlows::localSetupWithTwoConfigurations_data() {
    paletteColumn();
}

void TestSetupFlows::localSetupWithTwoConfigurations() {
    QFETCH(AppPaletteVariant, palette);
    QVERIFY(storePalette(palette));
    // Expected colours come from the same variant that was stored, so the pixel checks hold for
    // both palette rows.
    const AppPalette colours = AppPalette::fromVariant(palette, SystemThemeSource::platform());
    QVERIFY(startClient());
    QVERIFY(click(u"welcomeNextButton"_s));
    QVERIFY(click(u"setupLocalButton"_s));
    QVERIFY(typeInto(u"setupLocalSignInAddress"_s, TwoConfigurationsHost));
    QVERIFY(click(u"setupLocalSignInConnectButton"_s));
    QTRY_COMPARE_WITH_TIMEOUT(currentPage(), u"setupConfigurationPickerScreen"_s, 10000);
    QCOMPARE(shownText(u"setupConfigurationsPickerTitle"_s), u"Select your configuration."_s);
    // Lets the picker's push transition finish before rows are read and pixels sampled.
    QTest::qWait(400);

    // Next shows only once an entry is picked; the picked row is colour 22,
    // the others colour 20.
    QList<QQuickItem *> rows = findAll(u"setupPickerRow"_s);
    // Two rows, in the order of the index file.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0)->property("text").toString(), u"House"_s);
    QCOMPARE(rows.at(1)->property("text").toString(), u"Garden house"_s);
    QVERIFY(!find(u"setupConfigurationPickerNext"_s));
    const QPointF inRow(4, 24); // the row's left margin, away from its text
    // Nothing is picked yet, so the first row is in colour 20.
    QCOMPARE(colourAt(rows.at(0), inRow).rgb(), colours.colour(20).rgb());
    // The picks go row 1, row 0, row 1 again; each time only the picked row turns 22, and the last
    // pick leaves Garden house chosen.
    QVERIFY(click(rows.at(1)));
    QTRY_VERIFY(find(u"setupConfigurationPickerNext"_s));
    QTRY_COMPARE(colourAt(rows.at(1), inRow).rgb(), colours.colour(22).rgb());
    QCOMPARE(colourAt(rows.at(0), inRow).rgb(), colours.colour(20).rgb());
    QVERIFY(click(rows.at(0)));
    QTRY_COMPARE(colourAt(rows.at(0), inRow).rgb(), colours.colour(22).rgb());
    QCOMPARE(colourAt(rows.at(1), inRow).rgb(), colours.colour(20).rgb());
    QVERIFY(click(rows.at(1)));
    shot(u"configuration-picker"_s);

    QVERIFY(click(u"setupConfigurationPickerNext"_s));
    QTRY_COMPARE_WITH_TIMEOUT(currentPage(), u"setupCompleteScreen"_s, 10000);
    // The space in the configuration's name reaches the unit percent-encoded.
    QVERIFY(m_twoConfigurations.httpRequestPaths().contains(u"/gui_files/Garden%20house.gui"_s));

    // Add another after a local setup leaves the choice alone on the stack;
    // its back button then falls back to the welcome screen.
    QVERIFY(click(u"setupCompleteAddAnother"_s));
    QTRY_COMPARE(currentPage(), u"setupLocalCloudPickerScreen"_s);
    QCOMPARE(depth(), 1);
    QVERIFY(click(u"setupBackButton"_s));
    QTRY_COMPARE(currentPage(), u"welcomeScreen"_s);
    // Depth is 1 both before and after back, so the welcome screen takes the picker's place rather
    // than being uncovered beneath it.
    QCOMPARE(depth(), 1);
}

// ---------------------------------------------------------------- cloud

void TestSetupFlows::cloudSignInAndPickers_data() {
    paletteColumn();
}

void TestSetupFlows::cloudSignInAndPickers() {
    QFETCH(AppPaletteVariant, palette);
    QVERIFY(storePalette(palette));
    const AppPalette colours = AppPalette::fromVariant(palette, SystemThemeSource::platform());
    QVERIFY(startClient());
    QVERIFY(click(u"welcomeNextButton"_s));
    QVERIFY(click(u"setupCloudButton"_s));
    QTRY_COMPARE(currentPage(), u"setupCloudSignInScreen"_s);
    QCOMPARE(shownText(u"setupCloudSignInTitle"_s), u"KORVANE Cloud sign in"_s);
    shot(u"cloud-sign-in"_s);

    // Empty fields: their messages, nothing sent.
    QVERIFY(click(u"setupCloudSignInButton"_s));
    // Two messages in visual order: email first, password second.
    QTRY_COMPARE(findAll(u"inputFieldMessage"_s).size(), qsizetype(2));
    QCOMPARE(findAll(u"inputFieldMessage"_s).at(0)->property("text").toString(),
             u"A valid email address is required"_s);
    QCOMPARE(findAll(u"inputFieldMessage"_s).at(1)->property("text").toString(),
             u"Password is required"_s);
    // A half-typed address still gets the email message.
    QVERIFY(typeInto(u"setupCloudSignInEmail"_s, u"anna@"_s));
    QVERIFY(click(u"setupCloudSignInButton"_s));
    QCOMPARE(findAll(u"inputFieldMessage"_s).at(0)->property("text").toString(),
             u"A valid email address is required"_s);
    shot(u"cloud-sign-in-errors"_s);

    // Valid fields without the terms: the terms box, nothing sent; a change
    // of the form takes it away.
    QVERIFY(typeInto(u"setupCloudSignInEmail"_s, u"anna@example.org"_s));
    QVERIFY(typeInto(u"setupCloudSignInPassword"_s, u"correct horse"_s));
    QVERIFY(click(u"setupCloudSignInButton"_s));
    QTRY_VERIFY(find(u"setupCloudInvalidTos"_s));
    QCOMPARE(shownText(u"setupMessageBoxText"_s), u"Terms and conditions agreement required"_s);
    QQuickItem *box = find(u"setupCloudInvalidTos"_s);
    // Samples 6 px in from the box's right edge at mid height and expects palette colour 32.
    QCOMPARE(colourAt(box, QPointF(box->width() - 6, box->height() / 2)).rgb(),
             colours.colour(32).rgb());
    shot(u"cloud-sign-in-terms"_s);
    // None of the attempts so far sent anything to the cloud fake.
    QVERIFY(m_cloud.requests().isEmpty());
    QVERIFY(click(u"setupCloudSignInTerms"_s));
    QTRY_VERIFY(!find(u"setupCloudInvalidTos"_s));

    // Refused credentials: the credentials box until the form changes.
    QVERIFY(m_cloud.route(u"GET"_s, u"/api/user/"_s, 401, "{}"));
    QVERIFY(click(u"setupCloudSignInButton"_s));
    QTRY_VERIFY_WITH_TIMEOUT(find(u"setupCloudInvalidCredentials"_s), 10000);
    QCOMPARE(shownText(u"setupMessageBoxText"_s), u"Invalid email or password"_s);
    // The spinner is gone once the refusal is shown.
    QVERIFY(!find(u"loadingButtonIndicator"_s));
    shot(u"cloud-sign-in-refused"_s);
    // Appends a single "!" without clearing, the smallest change to the form.
    QVERIFY(typeInto(u"setupCloudSignInPassword"_s, u"!"_s, false));
    QTRY_VERIFY(!find(u"setupCloudInvalidCredentials"_s));

    // An account with three installations.
    const QJsonObject user{{u"userID"_s, 9},
                           {u"firstName"_s, u"Anna"_s},
                           {u"surName"_s, u"de Vries"_s},
                           {u"email"_s, u"anna@example.org"_s},
                           {u"language"_s, u"en"_s}};
    // Every installation has one central unit; the names suit the search below, two containing
    // "kit" in different cases and one not.
    auto installation = [](int id, const QString &name) {
        return QJsonObject{{u"installationID"_s, id},
                           {u"name"_s, name},
                           {u"centralUnits"_s, QJsonArray{QJsonObject{{u"centralUnitID"_s, 1}}}}};
    };
    // Each configuration carries the same kmrNumber and timestamp; only id, name and idInTarnel
    // differ.
    auto configuration = [](int id, const QString &name, int idInTarnel) {
        return QJsonObject{{u"configurationID"_s, id},
                           {u"name"_s, name},
                           {u"kmrNumber"_s, 40730},
                           {u"tarnelTimestamp"_s, qint64(1718000000000)},
                           {u"idInTarnel"_s, idInTarnel}};
    };
    // The user endpoint now answers 200 with the account.
    QVERIFY(m_cloud.route(u"GET"_s, u"/api/user/"_s, 200, json(user), {}, 600));
    QVERIFY(m_cloud.route(
        u"GET"_s, u"/api/installation/"_s, 200,
        json(QJsonArray{installation(4242, u"Kitchen panel"_s), installation(4343, u"my kit"_s),
                        installation(4444, u"Holiday home"_s)})));
    // Only installation 4343, "my kit", has a configuration route, and only configuration 32,
    // "Garden house", has a data route, so the picks below must be exactly those.
    QVERIFY(m_cloud.route(u"GET"_s, u"/api/installation/4343/configuration/"_s, 200,
                          json(QJsonArray{configuration(31, u"House"_s, 5),
                                          configuration(32, u"Garden house"_s, 6)})));
    QVERIFY(m_cloud.route(u"GET"_s, u"/api/configuration/32/data/"_s, 200,
                          testsupport::guiFileOfFixture(u"demo_house.xml"_s)));
    // Device registration and the installation channel answer 201; the channel links installation
    // 4343 to device 17 from the device response.
    QVERIFY(m_cloud.route(u"POST"_s, u"/api/device/"_s, 201,
                          json(QJsonObject{{u"deviceID"_s, 17},
                                           {u"name"_s, u"this computer"_s},
                                           {u"user"_s, user},
                                           {u"installations"_s, QJsonArray()},
                                           {u"kmrNumber"_s, 40731},
                                           {u"created"_s, QJsonValue::Null}})));
    QVERIFY(m_cloud.route(
        u"POST"_s, u"/api/installation_channel/"_s, 201,
        json(QJsonObject{{u"installationChannelID"_s, 78},
                         {u"installation"_s, QJsonObject{{u"installationID"_s, 4343}}},
                         {u"device"_s, QJsonObject{{u"deviceID"_s, 17}}},
                         {u"enabled"_s, true}})));
    QVERIFY(click(u"setupCloudSignInButton"_s));
    QQuickItem *signIn = find(u"setupCloudSignInButton"_s);
    // The spinner must show inside the sign-in button while the requests run.
    QTRY_VERIFY(find(u"loadingButtonIndicator"_s, signIn));
    shot(u"cloud-sign-in-loading"_s);
    QTRY_COMPARE_WITH_TIMEOUT(currentPage(), u"setupCloudInstallationPickerScreen"_s, 10000);
    QCOMPARE(shownText(u"setupCloudInstallationPickerTitle"_s), u"Choose your installation"_s);
    QTest::qWait(400);
    // All three installations before any search.
    QCOMPARE(findAll(u"setupPickerRow"_s).size(), qsizetype(3));
    QVERIFY(!find(u"setupCloudInstallationPickerNext"_s));

    // The search ignores case and matches anywhere in the name.
    QVERIFY(typeInto(u"setupCloudInstallationPickerSearch"_s, u"KIT"_s));
    // "KIT" keeps Kitchen panel and my kit and drops Holiday home.
    QTRY_COMPARE(findAll(u"setupPickerRow"_s).size(), qsizetype(2));
    QList<QQuickItem *> rows = findAll(u"setupPickerRow"_s);
    QCOMPARE(rows.at(0)->property("text").toString(), u"Kitchen panel"_s);
    QCOMPARE(rows.at(1)->property("text").toString(), u"my kit"_s);
    QVERIFY(click(rows.at(1)));
    QTRY_VERIFY(find(u"setupCloudInstallationPickerNext"_s));
    const QPointF inRow(4, 24);
    QTRY_COMPARE(colourAt(rows.at(1), inRow).rgb(), colours.colour(22).rgb());
    QCOMPARE(colourAt(rows.at(0), inRow).rgb(), colours.colour(20).rgb());
    shot(u"installation-picker"_s);

    QVERIFY(click(u"setupCloudInstallationPickerNext"_s));
    QTRY_COMPARE_WITH_TIMEOUT(currentPage(), u"setupConfigurationPickerScreen"_s, 10000);
    QTest::qWait(400);
    rows = findAll(u"setupPickerRow"_s);
    QCOMPARE(rows.size(), 2);
    // The second row, Garden house, configuration 32, whose data route is set.
    QVERIFY(click(rows.at(1)));
    QVERIFY(click(u"setupConfigurationPickerNext"_s));
    QTRY_COMPARE_WITH_TIMEOUT(currentPage(), u"setupCompleteScreen"_s, 10000);

    // The new location's device password was drawn here, never typed: it is
    // what the device was registered with.
    QString devicePassword;
    // The last POST /api/device/ wins; its password field must be 16 characters long.
    for (const testsupport::RecordedRequest &request : m_cloud.requests()) {
        if (request.method == u"POST"_s && request.path == u"/api/device/"_s)
            devicePassword =
                QJsonDocument::fromJson(request.body).object()[u"password"_s].toString();
    }
    QCOMPARE(devicePassword.size(), 16);

    // Add another after a cloud setup: the installation picker on top of the
    // setup's screens, without the installation just added.
    const int below = depth();
    QVERIFY(click(u"setupCompleteAddAnother"_s));
    QTRY_COMPARE(currentPage(), u"setupCloudInstallationPickerScreen"_s);
    QCOMPARE(depth(), below + 1);
    QTest::qWait(400);
    // Only the two installations not yet added, in the account's order.
    rows = findAll(u"setupPickerRow"_s);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0)->property("text").toString(), u"Kitchen panel"_s);
    QCOMPARE(rows.at(1)->property("text").toString(), u"Holiday home"_s);
}

QTEST_MAIN(TestSetupFlows)
#include "tst_setup_flows.moc"
