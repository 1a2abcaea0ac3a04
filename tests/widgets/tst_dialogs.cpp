// The four dialogs as the user sees them in an offscreen window: titles and
// texts, the status picture by the message's icon text and by window size,
// a long changelog scrolling under a visible "OK", and closing.

#include "screen_part_fixture.h"

#include "data/changelog.h"
#include "dialogs/changelog_entries.h"

#include <QQuickItem>

// Each test opens its dialog on a stage of its own, so no window, palette or locale carries over
// from one test or data row to the next. The only test without a stage is
// wholeChangelogNewestFirst, which checks the changelog data alone.
class TestDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void statusPictureByIconText_data();
    void statusPictureByIconText();
    void statusPictureSizeByWindow_data();
    void statusPictureSizeByWindow();
    void statusMessageTextCentred();
    void longChangelogScrollsUnderVisibleOk();
    void changelogShowsVersionsInGivenOrder();
    // Each _data function feeds its matching test one row at a time, and the test reads the row's
    // columns with QFETCH.
    void reportErrorShowsTheCodeUnderTheText_data();
    void reportErrorShowsTheCodeUnderTheText();
    void permissionsNoticeShowsTheAnimation();
    void okAndOutsideTapClose_data();
    void okAndOutsideTapClose();
    void textsFollowTheLocale();
    void wholeChangelogNewestFirst();
};

// Opens `dialog` (a dialog type with its properties) on a stage.
static QObject *openDialog(ScreenPartStage &stage, const QByteArray &dialog,
                           const QVariantMap &properties = {}) {
    // The dialog sits inside an Item whose alias exposes it, so the C++ side reaches it through
    // the root's "dialog" property. The fixed objectName gives every dialog type the same name.
    // For example, "ReportErrorDialog" becomes "ReportErrorDialog { id: d; objectName:
    // "dialogUnderTest" }" inside the Item.
    const QByteArray qml = "import QtQuick\nimport Fenwa\nItem {\n  property alias dialog: d\n  " +
                           dialog + " { id: d; objectName: \"dialogUnderTest\" }\n}\n";
    // A null root means the QML did not load; callers then print stage.error in their QVERIFY2.
    QQuickItem *root = stage.load(qml);
    if (!root)
        return nullptr;
    QObject *opened = root->property("dialog").value<QObject *>();
    // Properties are set after loading but before open, so the dialog lays out with them already
    // in place. Keys pass through toLatin1, so property names must be Latin-1.
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        opened->setProperty(it.key().toLatin1(), it.value());
    // The dialog type must offer an invokable open(), since it is called by name.
    QMetaObject::invokeMethod(opened, "open");
    return opened;
}

// Until the dialog is open and laid out (columns settle when a frame is drawn).
static bool waitOpened(QObject *dialog) {
    // Polls the dialog's opened property for up to 2000 ms. Returning false lets the caller's
    // QVERIFY fail instead of going on with a closed dialog.
    if (!QTest::qWaitFor([dialog] { return dialog->property("opened").toBool(); }, 2000))
        return false;
    // The window is reached through the dialog's contentItem.
    auto *window =
        qobject_cast<QQuickItem *>(dialog->property("contentItem").value<QObject *>())->window();
    // grabWindow renders a frame straight away; the 20 ms wait then processes the events that
    // frame queued, before any sizes are read.
    window->grabWindow();
    QTest::qWait(20);
    return true;
}

// The items named `name` under `item`, in the order they are drawn.
static QList<QQuickItem *> itemsNamed(QQuickItem *item, QStringView name) {
    // Depth first: a matching child is appended before the matches inside it, siblings follow
    // childItems order, and the search also goes on below matched items.
    QList<QQuickItem *> found;
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == name)
            found.append(child);
        found.append(itemsNamed(child, name));
    }
    return found;
}

// Rows cover lower, upper and mixed case, an unknown word and no icon at all. They expect case to
// be ignored, and both "alert" and a missing icon to fall back to the info picture.
void TestDialogs::statusPictureByIconText_data() {
    QTest::addColumn<QVariant>("icon");
    QTest::addColumn<QString>("picture");
    QTest::newRow("info") << QVariant("info") << "assets/images/Info_240px.png";
    QTest::newRow("error") << QVariant("error") << "assets/images/Error_240px.png";
    QTest::newRow("warning") << QVariant("warning") << "assets/images/Warning_240px.png";
    QTest::newRow("WARNING") << QVariant("WARNING") << "assets/images/Warning_240px.png";
    QTest::newRow("Error") << QVariant("Error") << "assets/images/Error_240px.png";
    QTest::newRow("alert") << QVariant("alert") << "assets/images/Info_240px.png";
    // An invalid QVariant marks the row where no icon property is set at all.
    QTest::newRow("none") << QVariant() << "assets/images/Info_240px.png";
}

void TestDialogs::statusPictureByIconText() {
    QFETCH(QVariant, icon);
    QFETCH(QString, picture);
    ScreenPartStage stage;
    QVariantMap properties{{"message", "Maintenance tonight"}};
    // Only a valid icon is inserted, so the "none" row leaves the dialog's own default in place.
    if (icon.isValid())
        properties.insert("icon", icon);
    QObject *dialog = openDialog(stage, "StatusMessageDialog", properties);
    QVERIFY2(dialog, qPrintable(stage.error));
    QVERIFY(waitOpened(dialog));
    // picture holds a bundle-relative path; the Image's source must be that same path under qrc:/.
    QCOMPARE(dialog->property("picture").toString(), picture);

    // The picture on screen is the generated one, loaded from the bundle:
    // its middle has the picture's own colour.
    auto *image = stage.find("statusMessagePicture");
    QVERIFY(image);
    QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
    QCOMPARE(image->property("source").toUrl(), QUrl("qrc:/" + picture));
    const QImage shown = stage.grab();
    // The expected colour is chosen from the path: "Error" first, then "Warning", otherwise the
    // info colour. For example, "assets/images/Warning_240px.png" expects #FFB300.
    const QColor expected = picture.contains(u"Error")     ? QColor("#E53935")
                            : picture.contains(u"Warning") ? QColor("#FFB300")
                                                           : QColor("#1E88E5");
    // More than 200 pixels of that exact colour inside the image's scene rectangle count as the
    // picture being drawn.
    QVERIFY(ScreenPartStage::count(shown, stage.sceneRect(image), expected) > 200);
    // One screenshot per row, named by its tag, such as status_message_WARNING.
    stage.screenshot(QStringLiteral("status_message_%1").arg(QTest::currentDataTag()));
}

// The rows put the boundary at a shorter window side of 550 px. 549x900 gives 60 and 550x900 gives
// 240. 1280x500 is wide, but its shorter side of 500 still gives 60.
void TestDialogs::statusPictureSizeByWindow_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("size");
    QTest::newRow("phone") << QSize(400, 800) << 60;
    QTest::newRow("549 shorter side") << QSize(549, 900) << 60;
    QTest::newRow("550 shorter side") << QSize(550, 900) << 240;
    QTest::newRow("landscape tablet") << QSize(1024, 700) << 240;
    QTest::newRow("wide but low") << QSize(1280, 500) << 60;
}

void TestDialogs::statusPictureSizeByWindow() {
    QFETCH(QSize, window);
    QFETCH(int, size);
    ScreenPartStage stage(window);
    QObject *dialog =
        openDialog(stage, "StatusMessageDialog", {{"icon", "info"}, {"message", "Hello"}});
    QVERIFY2(dialog, qPrintable(stage.error));
    QVERIFY(waitOpened(dialog));
    auto *image = stage.find("statusMessagePicture");
    // The picture is square, with a side equal to the row's size.
    QCOMPARE(stage.sceneRect(image).size(), QSize(size, size));
    // The picture sits above the text.
    auto *text = stage.find("statusMessageText");
    // QRect::bottom is the last pixel row, so the strict comparison means the picture and the text
    // do not overlap.
    QVERIFY(stage.sceneRect(image).bottom() < stage.sceneRect(text).top());
}

void TestDialogs::statusMessageTextCentred() {
    ScreenPartStage stage;
    // The message holds markup on purpose. With PlainText the tags must stay literal characters
    // and must not be rendered bold.
    const QString message = QStringLiteral("<b>Update</b> available");
    QObject *dialog = openDialog(stage, "StatusMessageDialog", {{"message", message}});
    QVERIFY(waitOpened(dialog));
    auto *text = stage.find("statusMessageText");
    QCOMPARE(text->property("text").toString(), message);
    QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
    QCOMPARE(text->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
    const QFont font = text->property("font").value<QFont>();
    QCOMPARE(font.pixelSize(), 14);
    QCOMPARE(font.weight(), QFont::DemiBold);

    // The text in colour 21 on screen; its ink is centred in the dialog.
    const QImage shown = stage.grab();
    const QRect box = stage.sceneRect(text);
    // No palette is chosen here, so the ink is colour 21 of the fixture's default palette.
    const QColor ink = ScreenPartStage::palette().colour(21);
    // This makes sure the text is actually drawn before its horizontal extent is measured.
    QVERIFY(ScreenPartStage::count(shown, box, ink) > 10);
    // left and right start reversed, so the first ink pixel narrows both to the ink's real extent.
    int left = box.right(), right = box.left();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            // Only exact RGB matches count, so antialiased edge pixels in blended shades do not
            // widen the extent.
            if (shown.pixel(x, y) == ink.rgb()) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // For example, ink from x 40 to 200 has its midpoint at 120; in a box centred at 121 that is
    // off by 1 and passes.
    QVERIFY2(std::abs((left + right) / 2 - box.center().x()) <= 3,
             qPrintable(QStringLiteral("%1..%2 in %3").arg(left).arg(right).arg(box.center().x())));
    stage.screenshot(QStringLiteral("status_message_text"));
}

void TestDialogs::longChangelogScrollsUnderVisibleOk() {
    // A 480x640 window is too short for twenty versions, so the notes must scroll.
    ScreenPartStage stage({480, 640});
    QList<VersionInfo> versions;
    // This builds versions 1.20.0 down to 1.1.0, newest first, each with two changes.
    // Changelog::entries turns them into the value of the versions property.
    for (int i = 20; i >= 1; --i)
        versions.append({QStringLiteral("1.%1.0").arg(i),
                         {QStringLiteral("Change A of %1").arg(i), QStringLiteral("Change B")}});
    QObject *dialog =
        openDialog(stage, "ChangelogDialog", {{"versions", Changelog::entries(versions)}});
    QVERIFY2(dialog, qPrintable(stage.error));
    QVERIFY(waitOpened(dialog));

    auto *content = stage.find("changelogContent");
    auto *ok = stage.find("dialogOkButton");
    QVERIFY(content && ok);
    // The window's own rectangle, in the same scene coordinates that sceneRect returns.
    const QRect window(QPoint(0, 0), stage.window.size());
    // The dialog stays inside the window, the OK button in view below the notes.
    QVERIFY(window.contains(stage.sceneRect(ok)));
    // The notes end at or above the top of OK, so no note is drawn under the button.
    QVERIFY(stage.sceneRect(content).bottom() <= stage.sceneRect(ok).top());
    const qreal contentHeight = content->property("contentHeight").toReal();
    // Content more than twice the viewport's height leaves room for the 250 px drag to scroll.
    QVERIFY2(contentHeight > content->height() * 2, qPrintable(QString::number(contentHeight)));
    stage.screenshot(QStringLiteral("changelog_top"));

    // A drag upwards scrolls the notes; OK does not move.
    const QRect okBefore = stage.sceneRect(ok);
    // The drag presses at the notes' centre and moves up in ten 25 px steps, 10 ms apart. It
    // releases 250 px higher, so it passes the drag threshold the way a finger would.
    const QPoint start = stage.sceneRect(content).center();
    QTest::mousePress(&stage.window, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&stage.window, start - QPoint(0, step * 25), 10);
    QTest::mouseRelease(&stage.window, Qt::LeftButton, {}, start - QPoint(0, 250), 10);
    // Polled, since the flick can go on moving after the release.
    QTRY_VERIFY(content->property("contentY").toReal() > 100);
    // An unchanged rectangle shows that OK is not part of the scrolled content.
    QCOMPARE(stage.sceneRect(ok), okBefore);

    // Scrolled to the end, the oldest version is on screen, above OK.
    content->setProperty("contentY", contentHeight - content->height());
    // Twenty matches means every version has its own item. Because itemsNamed keeps drawing order
    // and the input was newest first, the last match is the oldest.
    const QList<QQuickItem *> versionTexts = itemsNamed(content, u"changelogVersion");
    QCOMPARE(versionTexts.size(), 20);
    QQuickItem *oldest = versionTexts.last();
    // The shown text adds a "v": version "1.1.0" is shown as "v1.1.0".
    QCOMPARE(oldest->property("text").toString(), QStringLiteral("v1.1.0"));
    // contentY set to contentHeight minus the height scrolls to the very end, and the oldest
    // version must then sit between the notes' top and OK.
    QVERIFY(stage.sceneRect(oldest).bottom() < okBefore.top());
    QVERIFY(stage.sceneRect(oldest).top() >= stage.sceneRect(content).top());
    stage.screenshot(QStringLiteral("changelog_end"));
}

void TestDialogs::changelogShowsVersionsInGivenOrder() {
    ScreenPartStage stage;
    // The second change holds markup, which must be shown as literal text.
    const QList<VersionInfo> versions{{"2.1.0", {"Faster start", "<i>Cameras</i> in full screen"}},
                                      {"2.0.0", {"New look"}}};
    QObject *dialog =
        openDialog(stage, "ChangelogDialog", {{"versions", Changelog::entries(versions)}});
    QVERIFY(waitOpened(dialog));
    QCOMPARE(stage.find("dialogTitle")->property("text").toString(),
             QStringLiteral("Release notes"));

    auto *content = stage.find("changelogContent");
    QList<QQuickItem *> texts = itemsNamed(content, u"changelogVersion");
    const QList<QQuickItem *> lines = itemsNamed(content, u"changelogLine");
    // Versions and lines are found separately, so the list is merged and then sorted by screen
    // position to interleave them.
    texts.append(lines);
    // Top to bottom as on screen.
    std::sort(texts.begin(), texts.end(), [&](QQuickItem *a, QQuickItem *b) {
        return stage.sceneRect(a).top() < stage.sceneRect(b).top();
    });
    QStringList shown;
    for (QQuickItem *item : texts) {
        shown.append(item->property("text").toString());
        QCOMPARE(item->property("textFormat").toInt(), int(Qt::PlainText));
    }
    // Each change line gets a "• " prefix, and its markup stays literal.
    QCOMPARE(shown, (QStringList{"v2.1.0", "• Faster start", "• <i>Cameras</i> in full screen",
                                 "v2.0.0", "• New look"}));
    // Lines 8 px in from the version text.
    QCOMPARE(stage.sceneRect(lines.first()).left() - stage.sceneRect(texts.first()).left(), 8);
    // 16 px of room after a version's last line.
    QCOMPARE(stage.sceneRect(texts[3]).top() - stage.sceneRect(texts[2]).bottom() - 1, 16);
    // This screenshot keeps the short, unscrolled changelog for comparison.
    stage.screenshot(QStringLiteral("changelog_short"));
}

void TestDialogs::reportErrorShowsTheCodeUnderTheText_data() {
    QTest::addColumn<QString>("palette");
    QTest::newRow("light") << "BrelvoLight";
    QTest::newRow("dark") << "TavorGold";
}

void TestDialogs::reportErrorShowsTheCodeUnderTheText() {
    QFETCH(QString, palette);
    ScreenPartStage stage;
    // usePalette switches the stage and returns the palette it applied, so the expected colours
    // always match the palette on screen.
    const AppPalette colours = stage.usePalette(palette);
    // An int errorCode of 12 must appear as "(Device error code: 12)".
    QObject *dialog = openDialog(stage, "ReportErrorDialog", {{"errorCode", 12}});
    QVERIFY2(dialog, qPrintable(stage.error));
    QVERIFY(waitOpened(dialog));
    auto *title = stage.find("dialogTitle");
    auto *text = stage.find("reportErrorText");
    auto *code = stage.find("reportErrorCode");
    QCOMPARE(title->property("text").toString(), QStringLiteral("Possible error"));
    // The expected body comes from the translation table, so the test follows any change to the
    // wording there.
    QCOMPARE(text->property("text").toString(),
             stage.translations.translate(TranslationKey::reportErrorText));
    QCOMPARE(code->property("text").toString(), QStringLiteral("(Device error code: 12)"));
    // The minus one is needed because bottom() is the last pixel row. For example, text ending at
    // row 199 and a code starting at row 208 leave a gap of 8.
    QCOMPARE(stage.sceneRect(code).top() - stage.sceneRect(text).bottom() - 1, 8);

    // Title 18 px weight 600, texts 14 px weight 400, all in colour 21.
    QCOMPARE(title->property("font").value<QFont>().pixelSize(), 18);
    QCOMPARE(title->property("font").value<QFont>().weight(), QFont::DemiBold);
    QCOMPARE(code->property("font").value<QFont>().pixelSize(), 14);
    QCOMPARE(code->property("font").value<QFont>().weight(), QFont::Normal);
    const QImage shown = stage.grab();
    const QColor ink = colours.colour(21);
    // Each of the three items must show more than 10 pixels of ink; a failure names the item.
    for (QQuickItem *item : {title, text, code})
        QVERIFY2(ScreenPartStage::count(shown, stage.sceneRect(item), ink) > 10,
                 qPrintable(item->objectName()));
    // OK: 16 px, weight 600, colour 21, centred.
    auto *ok = stage.find("dialogOkButton");
    // The label is searched for by object name among the button's QObject children.
    auto *label = ok->findChild<QQuickItem *>(QStringLiteral("flatTextButtonLabel"));
    QCOMPARE(label->property("text").toString(), QStringLiteral("OK"));
    QCOMPARE(label->property("font").value<QFont>().pixelSize(), 16);
    QCOMPARE(label->property("font").value<QFont>().weight(), QFont::DemiBold);
    QVERIFY(ScreenPartStage::count(shown, stage.sceneRect(label), ink) > 5);
    auto *background = stage.find("dialogBackground");
    // OK's centre must be within 1 px of the dialog background's centre.
    QVERIFY(std::abs(stage.sceneRect(ok).center().x() - stage.sceneRect(background).center().x()) <=
            1);
    // On the dialog's surface, colour 20.
    QCOMPARE(QColor(shown.pixel(stage.sceneRect(background).center().x(),
                                stage.sceneRect(background).top() + 8)),
             colours.colour(20));
    // This gives report_error_BrelvoLight or report_error_TavorGold.
    stage.screenshot(QStringLiteral("report_error_") + palette);
}

void TestDialogs::permissionsNoticeShowsTheAnimation() {
    ScreenPartStage stage({480, 800});
    // This dialog needs no properties.
    QObject *dialog = openDialog(stage, "IOSLocalNetworkPermissionsDialog");
    QVERIFY2(dialog, qPrintable(stage.error));
    QVERIFY(waitOpened(dialog));
    QCOMPARE(stage.find("dialogTitle")->property("text").toString(),
             QStringLiteral("Network permissions"));
    auto *text = stage.find("iosLocalNetworkPermissionsText");
    QCOMPARE(text->property("text").toString(),
             stage.translations.translate(TranslationKey::iosLocalNetworkPermissionsText));
    auto *animation = stage.find("iosLocalNetworkPermissionsAnimation");
    // Status 1 is Ready. A frameCount above 1 together with playing shows an animation and not a
    // still image.
    QTRY_COMPARE(animation->property("status").toInt(), 1);
    QVERIFY(animation->property("frameCount").toInt() > 1);
    QVERIFY(animation->property("playing").toBool());
    // A gap of 12 px, counted the same way as the 8 px gap in the error dialog.
    QCOMPARE(stage.sceneRect(animation).top() - stage.sceneRect(text).bottom() - 1, 12);
    auto *background = stage.find("dialogBackground");
    QVERIFY(std::abs(stage.sceneRect(animation).center().x() -
                     stage.sceneRect(background).center().x()) <= 1);
    stage.screenshot(QStringLiteral("permissions_tall"));

    // In a low window the animation shrinks to the room left; OK stays in view.
    stage.window.resize(480, 420);
    // Polls until the dialog has laid itself out again within the 420 px height.
    QTRY_VERIFY(stage.sceneRect(stage.find("dialogBackground")).height() <= 420);
    // This extra wait lets the children follow the dialog's new height before they are measured.
    QTest::qWait(50);
    const QRect shrunk = stage.sceneRect(animation);
    QVERIFY2(shrunk.height() < 240, qPrintable(QString::number(shrunk.height())));
    QVERIFY(stage.sceneRect(stage.find("dialogOkButton")).bottom() < 420);
    // Even after shrinking, the animation must stay above OK.
    QVERIFY(shrunk.bottom() < stage.sceneRect(stage.find("dialogOkButton")).top());
    stage.screenshot(QStringLiteral("permissions_low"));
}

void TestDialogs::okAndOutsideTapClose_data() {
    // The flag picks how the dialog is closed: by the OK button or by a tap outside it.
    QTest::addColumn<bool>("outside");
    QTest::newRow("OK") << false;
    QTest::newRow("tap outside") << true;
}

void TestDialogs::okAndOutsideTapClose() {
    QFETCH(bool, outside);
    ScreenPartStage stage;
    QObject *dialog = openDialog(stage, "ReportErrorDialog", {{"errorCode", 3}});
    QVERIFY(waitOpened(dialog));
    // The point (5, 5) near the window's corner is taken as outside the dialog.
    if (outside)
        QTest::mouseClick(&stage.window, Qt::LeftButton, {}, QPoint(5, 5));
    else
        stage.click(stage.find("dialogOkButton"));
    // Polled, since closing may be animated; either path must end with the dialog hidden.
    QTRY_VERIFY(!dialog->property("visible").toBool());
}

void TestDialogs::textsFollowTheLocale() {
    ScreenPartStage stage;
    QObject *dialog = openDialog(stage, "ReportErrorDialog", {{"errorCode", 7}});
    QVERIFY(waitOpened(dialog));
    QQuickItem *title = stage.find("dialogTitle");
    QCOMPARE(title->property("text").toString(), QStringLiteral("Possible error"));
    // The locale changes while the dialog is open, and the texts are read at once with no wait, so
    // their bindings must update without reopening the dialog.
    stage.translations.setLocale(TranslationLocale::de_DE);
    QCOMPARE(title->property("text").toString(), QStringLiteral("Möglicher Fehler"));
    QCOMPARE(stage.find("reportErrorText")->property("text").toString(),
             stage.translations.translate(TranslationKey::reportErrorText));
    // The code line is expected to keep its English wording after the switch to German.
    QCOMPARE(stage.find("reportErrorCode")->property("text").toString(),
             QStringLiteral("(Device error code: 7)"));
}

void TestDialogs::wholeChangelogNewestFirst() {
    // This uses the real changelog data, not a list made up by the test.
    const QVariantList entries = Changelog().newestFirst();
    // newestFirst must yield one entry per versioning() element.
    QCOMPARE(entries.size(), versioning().size());
    const VersionInfo &newest = versioning().value(currentBuildNo());
    // Entries are maps with "version" and "changes" keys. The first must be the current build's
    // version.
    QCOMPARE(entries.first().toMap().value("version").toString(), newest.version);
    QCOMPARE(entries.first().toMap().value("changes").toStringList(), newest.changes);
    // The first element of versioning() is expected last, so newestFirst reverses the stored
    // order.
    QCOMPARE(entries.last().toMap().value("version").toString(), versioning().first().version);
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
