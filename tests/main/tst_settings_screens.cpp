// The locations, settings and about screens in the real root view, on the
// real composition (store in a temporary directory, every server on a
// loopback address where nothing listens), 1040 x 786 and drawn in software.
// With FENWA_SCREENS_DIR set, the screenshots test saves each screen there.
#include "about_adaptor.h"
#include "app_context.h"
#include "app_navigator.h"
#include "build_settings.h"
#include "data/changelog.h"
#include "main/composition.h"
#include "modules/about/about_content.h"
#include "modules/setup/link_launcher.h"
#include "services/toast_service.h"
#include "settings_adaptors.h"
#include "support/app_store.h"
#include "support/test_metatypes.h"
#include "support/wait_for_task.h"
#include "theme/app_palette.h"
#include "translations/src/translation_service.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using testsupport::waitForTask;

namespace {

// A loopback address used for every server host and URL in these tests.
const QString Nowhere = QStringLiteral("127.0.0.95");

// Starts from the defaults and points the cloud API, the broker, the status feed and the demo host
// at Nowhere, so every connection the composition starts fails on this machine.
AppSettings settingsScreensSettings() {
    AppSettings settings = AppSettings::defaults();
    settings.cloudApiBaseUrl = QUrl(QStringLiteral("https://127.0.0.95:9/api"));
    settings.brokerHost = Nowhere;
    settings.statusFeedUrl = QUrl(QStringLiteral("https://127.0.0.95:9/brelvo.json"));
    settings.demoHost = Nowhere;
    return settings;
}

// daysAgo places lastUsed that many days back, so a smaller value means more recently used.
// dateAdded is 100 - daysAgo days back; for example, daysAgo 3 gives 97 days. The local connection
// options point at Nowhere.
Location location(qint64 id, const QString &name, int daysAgo) {
    const QDateTime now = QDateTime::currentDateTime();
    Location made;
    made.id = id;
    made.name = name;
    made.configName = QStringLiteral("house-2024");
    made.lastUsed = now.addDays(-daysAgo);
    made.dateAdded = now.addDays(-100 + daysAgo);
    made.tarnelXmlConfigParsed = now;
    made.localConnectionOptions = LocalConnectionOptions{Nowhere, now, QStringLiteral("1")};
    return made;
}

// Starts from a local location, then drops the local options and sets cloud options in their
// place, so the location connects only through the cloud.
Location cloudLocation(qint64 id, const QString &name, int daysAgo) {
    Location made = location(id, name, daysAgo);
    made.localConnectionOptions.reset();
    made.cloudConnectionOptions = CloudConnectionOptions{QStringLiteral("ui_40731_17"),
                                                         QStringLiteral("pw"),
                                                         QStringLiteral("anna@example.org"),
                                                         4242,
                                                         901,
                                                         QDateTime::currentDateTime(),
                                                         QStringLiteral("1")};
    return made;
}

// Records each URL it is asked to open and reports success without opening anything, so link tests
// can check what would have been launched.
class RecordingLauncher : public LinkLauncher {
public:
    QList<QUrl> launched;
    QCoro::Task<bool> launch(QUrl url) override {
        launched.append(url);
        co_return true;
    }
};

} // namespace

class TestSettingsScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void settingsCloseReturnsToTheOneMainShell_data();
    void settingsCloseReturnsToTheOneMainShell();
    void languageSaveAppliesEverywhereAtOnce();
    void languageDefaultIsWorkedOutFromTheSystem();
    void paletteSaveRecoloursTheScreens();
    void roomSortingSwitchIsStoredAtOnce();
    void editorBackKeepsTheAliasAndSaveStoresIt();
    void deletingAfterTheConfirmation();
    void reloadOnlyForTheActiveLocation();
    void addButtonsOpenTheSetups();
    void aboutVersionChangelogAndLinks();
    void screenshots_data();
    void screenshots();

private:
    void start(const QList<Location> &locations, const Preferences &preferences = {});
    void open(const QStringList &routes);
    QQuickItem *top() const;
    QQuickItem *find(const char *name) const;
    QList<QQuickItem *> findAll(const char *name) const;
    void click(const QQuickItem *item);
    QString text(const char *name) const;
    QImage grab();
    void screenshot(const QString &name);

    // Opened in init and closed in cleanup. start also closes it after seeding, so the composition
    // can open the same directory.
    testsupport::AppStore store_;
    RecordingLauncher launcher_;
    std::unique_ptr<QQuickView> view_;
    std::unique_ptr<Composition> composition_;
};

// Qt Quick's graphics API has to be chosen before the first window is created, so software
// rendering is set once for the whole run here.
void TestSettingsScreens::initTestCase() {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void TestSettingsScreens::init() {
    QVERIFY2(store_.open(), qPrintable(store_.errorString()));
    launcher_.launched.clear();
}

// Teardown order: the composition first, since it was built on the view, then the view, then the
// store.
void TestSettingsScreens::cleanup() {
    composition_.reset();
    view_.reset();
    store_.close();
}

// Seeds the store, closes it, and builds a composition that reopens the same directory through the
// openStore seam and opens links through the recording launcher. The palette fade is cut to 1 ms
// so that palette changes settle almost at once for pixel checks.
void TestSettingsScreens::start(const QList<Location> &locations, const Preferences &preferences) {
    waitForTask(store_.location().saveAll(locations));
    waitForTask(store_.preferences().save(preferences));
    const QString directory = store_.directory();
    store_.close();
    view_ = std::make_unique<QQuickView>();
    view_->setResizeMode(QQuickView::SizeRootObjectToView);
    view_->resize(1040, 786);
    Composition::Seams seams;
    seams.openStore = [directory](Store &store) { store.init(directory); };
    seams.linkLauncher = &launcher_;
    composition_ =
        std::make_unique<Composition>(settingsScreensSettings(), *view_, std::move(seams));
    composition_->context().setPaletteFadeDuration(std::chrono::milliseconds(1));
    // run is awaited before the view's status is checked, so the root QML has been loaded by then.
    waitForTask(composition_->run());
    QCOMPARE(view_->status(), QQuickView::Ready);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
}

// Resets the stack to the first route, pushes the rest, then waits for the stack to stop moving so
// that top() is the last route's page.
void TestSettingsScreens::open(const QStringList &routes) {
    AppNavigator *navigator = composition_->navigator();
    navigator->pushAndRemoveAll(routes.first());
    for (qsizetype i = 1; i < routes.size(); ++i)
        navigator->push(routes.at(i));
    auto *stack = view_->rootObject()->findChild<QQuickItem *>("navigatorStack");
    QTRY_VERIFY(!stack->property("busy").toBool());
}

QQuickItem *TestSettingsScreens::top() const {
    auto *stack = view_->rootObject()->findChild<QQuickItem *>("navigatorStack");
    return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

namespace {
// Depth-first search that keeps only visible items with the given object name. It still descends
// into every child, whatever that child's own name or visibility.
void collect(QQuickItem *item, QLatin1String name, QList<QQuickItem *> &found) {
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == name && child->isVisible())
            found.append(child);
        collect(child, name, found);
    }
}
} // namespace

// Visible items of that name on the top page and in the popups' overlay.
QList<QQuickItem *> TestSettingsScreens::findAll(const char *name) const {
    // Besides the top page, every child of the window's content item other than the root object is
    // searched. This reaches items shown above the root, such as popups.
    QList<QQuickItem *> found;
    if (QQuickItem *page = top())
        collect(page, QLatin1String(name), found);
    for (QQuickItem *child : view_->contentItem()->childItems()) {
        if (child != view_->rootObject())
            collect(child, QLatin1String(name), found);
    }
    return found;
}

// The first match in search order, with the top page's items coming before any overlay items.
QQuickItem *TestSettingsScreens::find(const char *name) const {
    const QList<QQuickItem *> found = findAll(name);
    return found.isEmpty() ? nullptr : found.first();
}

void TestSettingsScreens::click(const QQuickItem *item) {
    QVERIFY(item);
    // A page takes no input while the stack moves.
    auto *stack = view_->rootObject()->findChild<QQuickItem *>("navigatorStack");
    QTRY_VERIFY(!stack->property("busy").toBool());
    // Clicks at the item's centre mapped into scene coordinates, so the click lands wherever the
    // item is drawn.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(view_.get(), Qt::LeftButton, {}, centre.toPoint());
}

// A missing item yields "(no name)" rather than an empty string, so a failed comparison shows
// which item was absent.
QString TestSettingsScreens::text(const char *name) const {
    const QQuickItem *item = find(name);
    return item ? item->property("text").toString() : QStringLiteral("(no %1)").arg(name);
}

QImage TestSettingsScreens::grab() {
    // A short wait before grabbing gives the window a chance to redraw after the last change.
    QTest::qWait(50);
    return view_->grabWindow();
}

// Does nothing unless FENWA_SCREENS_DIR is set. Otherwise it waits for the stack to settle,
// creates the directory if needed and saves the window as name.png.
void TestSettingsScreens::screenshot(const QString &name) {
    const QByteArray dir = qgetenv("FENWA_SCREENS_DIR");
    if (dir.isEmpty())
        return;
    auto *stack = view_->rootObject()->findChild<QQuickItem *>("navigatorStack");
    QTRY_VERIFY(!stack->property("busy").toBool());
    QDir().mkpath(QString::fromLocal8Bit(dir));
    grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + QStringLiteral(".png")));
}

// Three ways the settings screen can sit on the stack. Closing it must leave just "/main" in every
// case.
void TestSettingsScreens::settingsCloseReturnsToTheOneMainShell_data() {
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("from the main shell") << QStringList{"/main", "/settings"};
    QTest::newRow("from a screen above the shell") << QStringList{"/main", "/about", "/settings"};
    QTest::newRow("opened on its own") << QStringList{"/settings"};
}

void TestSettingsScreens::settingsCloseReturnsToTheOneMainShell() {
    QFETCH(QStringList, opened);
    start({location(1, QStringLiteral("Home"), 0)});
    open(opened);
    click(find("settingsTitleBarLeading"));
    QTRY_COMPARE(composition_->navigator()->stack(), QStringList{"/main"});
    auto *stack = view_->rootObject()->findChild<QQuickItem *>("navigatorStack");
    QTRY_COMPARE(stack->property("depth").toInt(), 1);
}

void TestSettingsScreens::languageSaveAppliesEverywhereAtOnce() {
    start({location(1, QStringLiteral("Home"), 0)});
    open({"/main", "/locations", "/settings", "/setLanguage"});
    // The language screen lists twelve choices, and the fifth (index 4) is German.
    const QList<QQuickItem *> rows = findAll("settingsChoiceLabel");
    QCOMPARE(rows.size(), 12);
    QCOMPARE(rows.at(4)->property("text").toString(), QStringLiteral("German (DE)"));
    click(rows.at(4));
    QTRY_COMPARE(findAll("settingsChoiceMarked").size(), 1);
    // Nothing is stored before Save.
    QCOMPARE(composition_->preferencesRepository()->getLocale(), TranslationLocale::en_US);
    click(find("settingsTitleBarAction"));

    // Save pops back to the settings screen and stores the locale in the repository and in the
    // translation service.
    QTRY_COMPARE(composition_->navigator()->stack(),
                 (QStringList{"/main", "/locations", "/settings"}));
    QCOMPARE(composition_->preferencesRepository()->getLocale(), TranslationLocale::de_DE);
    QCOMPARE(composition_->translationService()->locale(), TranslationLocale::de_DE);
    const TranslationService &german = *composition_->translationService();
    // A fresh settings screen in German...
    QTRY_COMPARE(text("settingsTitleBarTitle"), german.translate(TranslationKey::settingsTitle));
    QCOMPARE(find("settingsLanguageRow")->property("subtitle").toString(),
             QStringLiteral("German (DE)"));
    QVERIFY(german.translate(TranslationKey::settingsTitle) != QStringLiteral("App Settings"));
    // ... and the screen below it follows too.
    composition_->navigator()->pop();
    auto *stack = view_->rootObject()->findChild<QQuickItem *>("navigatorStack");
    QTRY_VERIFY(!stack->property("busy").toBool());
    QCOMPARE(text("settingsTitleBarTitle"), german.translate(TranslationKey::locationsTitle));
}

// With Default stored, the language screen preselects index 11, the last of twelve. Setting the
// system tag "nl-BE" and saving without choosing stores nl_NL, which the row then shows as Dutch
// (NL).
void TestSettingsScreens::languageDefaultIsWorkedOutFromTheSystem() {
    start({location(1, QStringLiteral("Home"), 0)},
          Preferences{RoomSortingOptions::asc, TranslationLocale::Default,
                      AppPaletteVariant::BrelvoLight});
    open({"/main", "/settings", "/setLanguage"});
    auto *language = top()->findChild<SettingsLanguageAdaptor *>();
    QVERIFY(language);
    QCOMPARE(language->selectedIndex(), 11);
    language->setSystemLanguageTag(QStringLiteral("nl-BE"));
    // Saved without a tap: the stored Default, worked out.
    click(find("settingsTitleBarAction"));
    QTRY_COMPARE(composition_->navigator()->stack(), (QStringList{"/main", "/settings"}));
    QCOMPARE(composition_->preferencesRepository()->getLocale(), TranslationLocale::nl_NL);
    QTRY_COMPARE(find("settingsLanguageRow")->property("subtitle").toString(),
                 QStringLiteral("Dutch (NL)"));
}

void TestSettingsScreens::paletteSaveRecoloursTheScreens() {
    start({location(1, QStringLiteral("Home"), 0)});
    open({"/main", "/settings", "/setTheme"});
    const QList<QQuickItem *> rows = findAll("settingsChoiceLabel");
    // The theme screen lists nine choices, and the fifth (index 4) is Green.
    QCOMPARE(rows.size(), 9);
    QCOMPARE(rows.at(4)->property("text").toString(), QStringLiteral("Green"));
    click(rows.at(4));
    click(find("settingsTitleBarAction"));

    QTRY_COMPARE(composition_->navigator()->stack(), (QStringList{"/main", "/settings"}));
    QCOMPARE(composition_->preferencesRepository()->getPaletteVariant(),
             AppPaletteVariant::VimoDark);
    QTRY_COMPARE(find("settingsThemeRow")->property("subtitle").toString(),
                 QStringLiteral("Green"));
    const AppPalette green = AppPalette::fromVariant(AppPaletteVariant::VimoDark);
    // After saving, both the stored variant and the palette bloc's state must move to the palette
    // the test expects for Green.
    QTRY_COMPARE(composition_->paletteBloc()->state().palette, green);
    // The page is drawn in the new palette's background.
    QTRY_COMPARE(grab().pixelColor(1030, 700), green.background());
}

// The sorting switch stores each change at once, with no Save. Switching it back off must leave a
// value other than alphabetical.
void TestSettingsScreens::roomSortingSwitchIsStoredAtOnce() {
    start({location(1, QStringLiteral("Home"), 0)});
    open({"/main", "/settings"});
    QQuickItem *toggle = find("settingsSortingSwitch");
    QVERIFY(toggle);
    QCOMPARE(toggle->property("checked").toBool(), false);
    click(toggle);
    QCOMPARE(toggle->property("checked").toBool(), true);
    QTRY_COMPARE(composition_->preferencesRepository()->get().roomSortingOptions,
                 RoomSortingOptions::alphabetical);
    click(toggle);
    QCOMPARE(toggle->property("checked").toBool(), false);
    QTRY_VERIFY(composition_->preferencesRepository()->get().roomSortingOptions !=
                RoomSortingOptions::alphabetical);
}

// Two passes over the edit screen. The first types "Dropped" and leaves with Back, which must keep
// the old alias. The second types "Saved" and presses Save. Home was used most recently, so it is
// both the first list item and getLastUsed.
void TestSettingsScreens::editorBackKeepsTheAliasAndSaveStoresIt() {
    Location home = location(1, QStringLiteral("Home"), 0);
    home.alias = QStringLiteral("Old alias");
    start({home, cloudLocation(2, QStringLiteral("Office"), 3)});
    open({"/main", "/locations"});
    QTRY_COMPARE(findAll("locationListItemName").size(), 2);
    QCOMPARE(text("locationListItemName"), QStringLiteral("Old alias"));

    for (const bool save : {false, true}) {
        click(find("locationListItemEdit"));
        QTRY_COMPARE(composition_->navigator()->currentRoute(), QStringLiteral("/editLocation"));
        QTRY_VERIFY(find("inputFieldText"));
        click(find("inputFieldText"));
        // Sends one key click per character; iterating a QByteArray does not include its
        // terminating zero.
        for (const char c : QByteArray(save ? "Saved" : "Dropped"))
            QTest::keyClick(view_.get(), c);
        click(find(save ? "settingsTitleBarAction" : "settingsTitleBarLeading"));
        QTRY_COMPARE(composition_->navigator()->currentRoute(), QStringLiteral("/locations"));
        const QString shown = save ? QStringLiteral("Saved") : QStringLiteral("Old alias");
        QTRY_COMPARE(text("locationListItemName"), shown);
        QCOMPARE(composition_->locationRepository()->getLastUsed()->getName(), shown);
    }
}

// The second row is Cabin, the location used less recently. Its confirmation names it. The second
// button cancels, and the main button deletes and returns to the list.
void TestSettingsScreens::deletingAfterTheConfirmation() {
    start({location(1, QStringLiteral("Home"), 0), location(2, QStringLiteral("Cabin"), 3)});
    open({"/main", "/locations"});
    QTRY_COMPARE(findAll("locationListItemEdit").size(), 2);
    click(findAll("locationListItemEdit").at(1));
    QTRY_VERIFY(find("editLocationDelete"));

    // Cancel keeps it.
    click(find("editLocationDelete"));
    QTRY_VERIFY(find("customPopupMessage"));
    QCOMPARE(text("customPopupMessage"), QStringLiteral("Are you sure you want to delete Cabin"));
    click(find("customPopupSecondButton"));
    QTRY_VERIFY(!find("customPopupMessage"));
    QCOMPARE(composition_->navigator()->currentRoute(), QStringLiteral("/editLocation"));

    click(find("editLocationDelete"));
    QTRY_VERIFY(find("customPopupMainButton"));
    click(find("customPopupMainButton"));
    QTRY_COMPARE(composition_->navigator()->stack(), (QStringList{"/main", "/locations"}));
    QTRY_COMPARE(findAll("locationListItemName").size(), 1);
    QCOMPARE(composition_->locationRepository()->getAllAndSortViaLastUsed(true).size(), 1);
}

void TestSettingsScreens::reloadOnlyForTheActiveLocation() {
    start({location(1, QStringLiteral("Home"), 0), location(2, QStringLiteral("Cabin"), 3)});
    open({"/main", "/locations"});
    QTRY_COMPARE(findAll("locationListItemEdit").size(), 2);
    // The second row (Cabin) is checked first and left with Back, then the first row (Home) is
    // opened and left open. Only Home's edit screen offers a reload.
    for (int row : {1, 0}) {
        click(findAll("locationListItemEdit").at(row));
        QTRY_VERIFY(find("editLocationDelete"));
        QCOMPARE(find("editLocationReload") != nullptr, row == 0);
        if (row == 1) {
            click(find("settingsTitleBarLeading"));
            QTRY_COMPARE(composition_->navigator()->currentRoute(), QStringLiteral("/locations"));
        }
    }
    // The spinner shows for two seconds, whatever the refresh does.
    QQuickItem *reload = find("editLocationReload");
    click(reload);
    QTRY_VERIFY(reload->property("loading").toBool());
    // The spinner must still be on after 1.5 s and must end within a further 1.5 s.
    QTest::qWait(1500);
    QVERIFY(reload->property("loading").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!reload->property("loading").toBool(), 1500);
}

// Each pass reopens the locations screen and clears toasts before clicking. Both buttons push a
// third route. With no account, the cloud button ends on "/setupCloudSignIn".
void TestSettingsScreens::addButtonsOpenTheSetups() {
    start({location(1, QStringLiteral("Home"), 0)});
    for (const char *button : {"locationsAddLocal", "locationsAddCloud"}) {
        open({"/main", "/locations"});
        // The unreachable test location's connection toast lies over the buttons.
        composition_->toastService()->removeAll();
        QTest::qWait(300);
        click(find(button));
        QTRY_COMPARE(composition_->navigator()->stack().size(), 3);
    }
    QCOMPARE(composition_->navigator()->currentRoute(), QStringLiteral("/setupCloudSignIn"));
    open({"/main", "/locations"});
    QVERIFY(find("locationsAddLocal"));
    click(find("locationsAddLocal"));
    QTRY_COMPARE(composition_->navigator()->currentRoute(), QStringLiteral("/setupLocalSignIn"));

    // With an account in use, the cloud set-up lists its installations instead.
    composition_->appBloc()->add(AppCloudAccountCreated{
        CloudAccount{QStringLiteral("anna@example.org"), QStringLiteral("Anna"),
                     QStringLiteral("de Vries"), true, 17, QStringLiteral("Xr4kq9Lm2Wp7Zt1B")}});
    // Waits until the app state has an active account after the account-created event.
    QTRY_VERIFY(composition_->appBloc()->state().activeAccount);
    open({"/main", "/locations"});
    // With an account active, the cloud button must emit the page's fetchInstallationsRequested
    // signal instead of navigating, so the stack stays at two routes.
    QSignalSpy fetch(top(), SIGNAL(fetchInstallationsRequested()));
    click(find("locationsAddCloud"));
    QTRY_COMPARE(fetch.count(), 1);
    QCOMPARE(composition_->navigator()->stack(), (QStringList{"/main", "/locations"}));
}

void TestSettingsScreens::aboutVersionChangelogAndLinks() {
    start({location(1, QStringLiteral("Home"), 0)});
    open({"/main", "/about"});
    QCOMPARE(text("aboutVersionLine"),
             aboutcontent::versionLine(QString::fromUtf8(BuildSettings::productVersion)));

    // The version line opens the release notes, newest first.
    click(find("aboutVersionLine"));
    QTRY_VERIFY(find("changelogVersion"));
    // The changelog opens on the newest release, which the test takes to be the last entry of
    // versioning(), shown with a "v" prefix.
    QCOMPARE(text("changelogVersion"), QStringLiteral("v") + versioning().values().last().version);
    QTest::keyClick(view_.get(), Qt::Key_Escape);
    QTRY_VERIFY(!find("changelogVersion"));

    // The about text's first link is the privacy statement: one launch of its address.
    QQuickItem *about = find("aboutText");
    QVERIFY(about);
    QPointF privacy;
    QPointF licence;
    // Probes the about text's linkAt on a grid of 4 px across and 3 px down until both links are
    // found. The privacy link is any link containing "privacy"; the licence link is an exact
    // match.
    for (int y = 0; y < int(about->height()) && (privacy.isNull() || licence.isNull()); y += 3) {
        for (int x = 0; x < int(about->width()); x += 4) {
            QString link;
            QMetaObject::invokeMethod(about, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x),
                                      Q_ARG(qreal, y));
            if (privacy.isNull() && link.contains(QLatin1String("privacy")))
                privacy = QPointF(x, y);
            if (licence.isNull() && link == QLatin1String("fenwa-licence:bootstrap-icons"))
                licence = QPointF(x, y);
        }
    }
    QVERIFY(!privacy.isNull() && !licence.isNull());
    // When the point lies within 10 px of the page's bottom edge, the page is scrolled so the
    // point sits mid-page. The click position is mapped after the scroll.
    auto tapAt = [&](QPointF at) {
        auto *page = find("aboutPage");
        const QPointF inPage = about->mapToItem(page, at);
        if (inPage.y() > page->height() - 10)
            page->setProperty("contentY", inPage.y() - page->height() / 2);
        QTest::qWait(50);
        QTest::mouseClick(view_.get(), Qt::LeftButton, {}, about->mapToScene(at).toPoint());
    };
    tapAt(privacy);
    QTRY_COMPARE(launcher_.launched.size(), 1);
    QCOMPARE(launcher_.launched.first().scheme(), QStringLiteral("https"));
    QVERIFY(launcher_.launched.first().path().endsWith(QLatin1String("/privacy-statement/")));

    // The icon set's licence is shown from the program's own copy.
    tapAt(licence);
    QTRY_VERIFY(find("aboutLicenceText"));
    QVERIFY(text("aboutLicenceText").contains(QLatin1String("MIT")));
    // The licence is shown inside the program, so the launcher still holds only the privacy URL.
    QCOMPARE(launcher_.launched.size(), 1);
}

void TestSettingsScreens::screenshots_data() {
    QTest::addColumn<AppPaletteVariant>("variant");
    QTest::newRow("BrelvoLight") << AppPaletteVariant::BrelvoLight;
    QTest::newRow("BrelvoDark") << AppPaletteVariant::BrelvoDark;
}

// Three locations with alphabetical sorting under the row's palette. The test waits until the
// palette bloc holds that palette, and the file names get "-" plus the variant's name as a suffix.
void TestSettingsScreens::screenshots() {
    QFETCH(AppPaletteVariant, variant);
    Location home = location(1, QStringLiteral("Home"), 0);
    home.alias = QStringLiteral("Home sweet home");
    start({home, cloudLocation(2, QStringLiteral("Office"), 3),
           location(3, QStringLiteral("Cabin"), 5)},
          Preferences{RoomSortingOptions::alphabetical, TranslationLocale::en_US, variant});
    const AppPalette palette = AppPalette::fromVariant(variant);
    QTRY_COMPARE(composition_->paletteBloc()->state().palette, palette);
    const QString suffix = u'-' + appPaletteVariantName(variant);

    struct Shot {
        QStringList routes;
        const char *name;
    };
    const QList<Shot> shots = {{{"/main", "/locations"}, "locations"},
                               {{"/main", "/settings"}, "settings"},
                               {{"/main", "/settings", "/setLanguage"}, "language"},
                               {{"/main", "/settings", "/setTheme"}, "theme"},
                               {{"/main", "/about"}, "about"}};
    // Opens each screen and saves a screenshot. It then checks that one fixed pixel shows the
    // palette's background.
    for (const Shot &shot : shots) {
        open(shot.routes);
        QTest::qWait(100);
        // Every screen in the palette's background, the title in its text colour.
        screenshot(QLatin1String(shot.name) + suffix);
        const QImage image = grab();
        QCOMPARE(image.pixelColor(1035, 400),
                 palette.background()); // above the test location's connection toast
    }
    // Opens the first location's edit screen and then its delete confirmation for screenshots. The
    // confirmation is never accepted, so nothing is deleted.
    open({"/main", "/locations"});
    QTRY_COMPARE(findAll("locationListItemEdit").size(), 3);
    click(find("locationListItemEdit"));
    QTRY_VERIFY(find("editLocationDelete"));
    QTest::qWait(300);
    screenshot(QStringLiteral("editLocation") + suffix);
    click(find("editLocationDelete"));
    QTRY_VERIFY(find("customPopupMainButton"));
    QTest::qWait(300);
    screenshot(QStringLiteral("deleteConfirmation") + suffix);
}

QTEST_MAIN(TestSettingsScreens)
#include "tst_settings_screens.moc"
