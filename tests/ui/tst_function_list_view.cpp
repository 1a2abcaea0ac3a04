// Function cards on screen, on the real core and a fake central unit: the
// cells a window width gives, the badge and icon colours as drawn in a light
// and a dark palette, what a tap on a read-only card does, a long-press
// reorder that keeps every card's own FunctionBloc, the icon tap's frame at
// the unit, and the sheets the presenter opens and closes.

#include "ui/app_stage.h"

#include "function_bloc_adaptor.h"
#include "function_filter_model.h"

#include "support/fake_central_unit.h"
#include "theme/app_palette_variant.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>

using functiontest::commandsReceived;
using functiontest::makeFunction;

namespace {

const QString ListViewUnitHost = QStringLiteral("127.0.0.141");

VexoFunction listViewKitchen() {
    return makeFunction(QStringLiteral("Kitchen light"), FunctionType::RELAY, 5);
}
VexoFunction listViewGarden() {
    return makeFunction(QStringLiteral("Garden socket"), FunctionType::RELAY, 6);
}
VexoFunction listViewLivingRoom() {
    return makeFunction(QStringLiteral("Living room"), FunctionType::DIMMER, 1);
}
// Behind the code of group 3, on the second central unit.
VexoFunction listViewGarage() {
    VexoFunction function = makeFunction(QStringLiteral("Garage door"), FunctionType::RELAY, 300,
                                         FunctionCategory::DEVICES);
    function.address.centralUnit = 2;
    function.passWordProtectedInt = 3;
    return function;
}
VexoFunction readOnlyKitchen() {
    VexoFunction function = listViewKitchen();
    function.readOnly = true;
    return function;
}

AppPalette paletteNamed(const QString &name) {
    return AppPalette::fromVariant(*appPaletteVariantFromName(name));
}

bool listViewNear(QColor a, QColor b, int tolerance = 3) {
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

const QByteArray Page = R"(
import QtQuick
import Fenwa

Item {
    id: root
    width: 1040
    height: 786

    property alias list: list
    property alias presenter: presenter
    property alias favourites: favouritesModel

    Rectangle {
        anchors.fill: parent
        color: Theme.palette.background
    }

    FunctionList {
        id: list
        objectName: "list"
        width: root.width
        reorderable: true
        showRoom: true
        model: FunctionFilterModel {
            id: favouritesModel
            favoritesOnly: true
        }
    }

    SheetPresenter {
        id: presenter
        anchors.fill: parent
    }

    Connections {
        target: AppContext.sheets

        function onSheetRequested(card, view, request) {
            presenter.showFunctionSheet(card, view, request);
        }
        function onCloseAllRequested() {
            presenter.closeAll();
        }
    }
}
)";

} // namespace

class TestFunctionListView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void cellsFollowTheWindow_data();
    void cellsFollowTheWindow();
    void badgeAndIconColours_data();
    void badgeAndIconColours();
    void iconShowsTheFirstThatApplies_data();
    void iconShowsTheFirstThatApplies();
    void readOnlyIconTapDoesNothing();
    void iconTapSendsTheToggleFrame();
    void longPressReorderKeepsEachCardsBloc();
    void sheetsOpenAndClose();

private:
    bool show(const QList<VexoFunction> &functions, int reports,
              const AppPalette &palette = AppPalette(), QSize size = {1040, 786});
    QList<QQuickItem *> cells() const;
    QQuickItem *cellOf(int functionId) const;
    static QQuickItem *child(QQuickItem *from, const QString &name);
    QPoint centreOf(QQuickItem *item) const;
    bool laidOut() const;
    void showFavourites(const QList<int> &ids);

    testsupport::FakeCentralUnit unit_;
    std::unique_ptr<uitest::AppStage> stage_;
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem *root_ = nullptr;
};

void TestFunctionListView::initTestCase() {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QVERIFY2(unit_.start(ListViewUnitHost), qPrintable(unit_.errorString()));
}

void TestFunctionListView::cleanup() {
    if (root_)
        root_->setParentItem(nullptr);
    root_ = nullptr;
    if (stage_)
        stage_->stop();
    stage_.reset();
    window_.reset();
}

bool TestFunctionListView::show(const QList<VexoFunction> &functions, int reports,
                                const AppPalette &palette, QSize size) {
    // The location shows the devices' errors.
    if (!unit_.reset())
        return false;
    stage_ = std::make_unique<uitest::AppStage>();
    if (!stage_->start(unit_, functions, reports, true))
        return false;
    stage_->context.setPalette(QVariant::fromValue(palette));
    QObject *object = stage_->load(Page);
    if (!object) {
        qWarning().noquote() << stage_->error;
        return false;
    }
    root_ = qobject_cast<QQuickItem *>(object);
    window_ = std::make_unique<QQuickWindow>();
    window_->resize(size);
    root_->setSize(size);
    root_->setParentItem(window_->contentItem());
    window_->show();
    return QTest::qWaitForWindowExposed(window_.get());
}

QQuickItem *TestFunctionListView::child(QQuickItem *from, const QString &name) {
    for (QQuickItem *item : from->childItems()) {
        if (item->objectName() == name)
            return item;
        if (QQuickItem *found = child(item, name))
            return found;
    }
    return nullptr;
}

// The cells in the order the list shows them.
QList<QQuickItem *> TestFunctionListView::cells() const {
    QList<QQuickItem *> found;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        for (QQuickItem *c : item->childItems()) {
            if (c->objectName() == QLatin1String("functionCell"))
                found.append(c);
            else
                walk(c);
        }
    };
    walk(root_);
    std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->property("index").toInt() < b->property("index").toInt();
    });
    return found;
}

QQuickItem *TestFunctionListView::cellOf(int functionId) const {
    for (QQuickItem *cell : cells()) {
        if (cell->property("functionId").toInt() == functionId)
            return cell;
    }
    return nullptr;
}

QPoint TestFunctionListView::centreOf(QQuickItem *item) const {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// Whether every cell stands at its place in the columns. New cells are
// placed when the list is next polished, before the frame that shows them:
// until then they all stand at the list's origin, one over the other.
bool TestFunctionListView::laidOut() const {
    const QList<QQuickItem *> shown = cells();
    const auto *list = root_->property("list").value<QQuickItem *>();
    const int cellWidth = list->property("cellWidth").toInt();
    const int columns = std::max(1, int(list->width()) / cellWidth);
    for (int i = 0; i < shown.size(); ++i) {
        if (shown[i]->x() != (i % columns) * cellWidth || (shown[i]->y() > 0) != (i >= columns))
            return false;
    }
    return true;
}

void TestFunctionListView::showFavourites(const QList<int> &ids) {
    stage_->context.appBlocAdaptor()->favoritesOrderChanged(ids);
    QTRY_COMPARE(int(cells().size()), int(ids.size()));
    for (const int id : ids)
        QTRY_VERIFY(cellOf(id) && cellOf(id)->property("bloc").value<FunctionBlocAdaptor *>() &&
                    cellOf(id)->property("bloc").value<FunctionBlocAdaptor *>()->isReady());
    // A press goes where the user sees the card, not where it was made.
    QTRY_VERIFY(laidOut());
}

void TestFunctionListView::cellsFollowTheWindow_data() {
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("cellWidth");
    QTest::addColumn<int>("perRow");
    QTest::newRow("400") << 400 << 197 << 2;
    QTest::newRow("1000") << 1000 << 196 << 5;
    QTest::newRow("the product's 1040") << 1040 << 204 << 5;
}

void TestFunctionListView::cellsFollowTheWindow() {
    QFETCH(int, windowWidth);
    QFETCH(int, cellWidth);
    QFETCH(int, perRow);
    const QList<VexoFunction> functions = {listViewKitchen(), listViewGarden(),
                                           listViewLivingRoom()};
    QVERIFY(show(functions, 3, AppPalette(), {windowWidth, 600}));
    showFavourites({listViewKitchen().id(), listViewGarden().id(), listViewLivingRoom().id()});
    const QList<QQuickItem *> shown = cells();
    for (QQuickItem *cell : shown) {
        QCOMPARE(cell->width(), qreal(cellWidth));
        // At least half the width less 10, at text scale 1.
        QVERIFY(cell->height() >= cellWidth / 2.0 - 10);
    }
    QTRY_COMPARE(shown[1]->y(), shown[0]->y());
    // Three cards: the third wraps only where two fit a row.
    QTRY_COMPARE(shown[2]->y() > shown[0]->y(), perRow == 2);
    QTRY_COMPARE(shown[1]->x(), qreal(cellWidth));
}

void TestFunctionListView::badgeAndIconColours_data() {
    QTest::addColumn<QString>("palette");
    QTest::newRow("BrelvoLight") << QStringLiteral("BrelvoLight");
    QTest::newRow("BrelvoDark") << QStringLiteral("BrelvoDark");
}

void TestFunctionListView::badgeAndIconColours() {
    QFETCH(QString, palette);
    const AppPalette colours = paletteNamed(palette);
    // The kitchen reports an error; the garage is locked; the garden is on.
    QVERIFY(show({listViewKitchen(), listViewGarden(), listViewGarage()}, 3, colours));
    showFavourites({listViewKitchen().id(), listViewGarden().id(), listViewGarage().id()});
    QVERIFY(unit_.push(1, 1, 5, QByteArray::fromHex("00"), 3));
    auto adaptor = [&](const VexoFunction &f) {
        return cellOf(f.id())->property("bloc").value<FunctionBlocAdaptor *>();
    };
    QTRY_COMPARE(adaptor(listViewKitchen())->card().errorCodeOrNone(), 3);
    QTRY_VERIFY(!adaptor(listViewGarden())->card().loading &&
                adaptor(listViewGarden())->card().active);
    QTRY_VERIFY(!adaptor(listViewKitchen())->card().loading);
    QTest::qWait(300);
    const QImage image = window_->grabWindow();
    const QString dir = qEnvironmentVariable("FENWA_SCREENS_DIR");
    if (!dir.isEmpty())
        image.save(dir + QStringLiteral("/cards-") + palette + QStringLiteral(".png"));
    auto pixelIn = [&](QQuickItem *cell, qreal x, qreal y) {
        return image.pixelColor(cell->mapToScene(QPointF(x, y)).toPoint());
    };
    // How much of a badge's 16 px box (12 px in from the cell's corner) is
    // drawn in `colour`: its disc, less the glyph on it.
    auto badgeShare = [](const QImage &picture, QQuickItem *cell, QColor colour) {
        const QPoint corner = cell->mapToScene(QPointF(12, 12)).toPoint();
        int found = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                found += listViewNear(picture.pixelColor(corner + QPoint(x, y)), colour) ? 1 : 0;
        }
        return found;
    };

    // The icon circle's centre is 4 + 8 + 24 px in from the left, on the
    // card's middle line.
    QQuickItem *error = cellOf(listViewKitchen().id());
    // The error badge: its white glyph covers nearly all of its disc.
    QQuickItem *errorBadge = child(error, QStringLiteral("functionCardErrorBadge"));
    QVERIFY(errorBadge && errorBadge->isVisible());
    QCOMPARE(errorBadge->property("color").value<QColor>(), colours.colour(32));
    QQuickItem *locked = cellOf(listViewGarage().id());
    QVERIFY(badgeShare(image, locked, colours.colour(34)) >= 20);
    QVERIFY(!child(cellOf(listViewGarden().id()), QStringLiteral("functionCardErrorBadge"))
                 ->isVisible());
    // The on garden: the highlighted circle (away from its glyph).
    QQuickItem *on = cellOf(listViewGarden().id());
    QVERIFY(listViewNear(pixelIn(on, 36, on->height() / 2 + 20), colours.colour(29)));
    // The off kitchen: the plain circle.
    QVERIFY(listViewNear(pixelIn(error, 36, error->height() / 2 + 20), colours.colour(22)));
    // The card itself.
    QVERIFY(listViewNear(pixelIn(on, on->width() - 12, on->height() / 2), colours.colour(31)));

    // Unlocked: the lock badge turns green (and still covers the error badge).
    adaptor(listViewGarage())->bloc()->add(FunctionUnlocked{true});
    QTRY_VERIFY(adaptor(listViewGarage())->card().unlocked);
    QTest::qWait(100);
    const QImage unlocked = window_->grabWindow();
    QVERIFY(badgeShare(unlocked, locked, colours.colour(33)) >= 20);
    QCOMPARE(badgeShare(unlocked, locked, colours.colour(34)), 0);
}

void TestFunctionListView::iconShowsTheFirstThatApplies_data() {
    QTest::addColumn<bool>("loading");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");

    const QString bulb = QStringLiteral("2-Lights/bulb-on.svg");
    QTest::newRow("loading, over a text") << true << "21.5°" << bulb << "functionCardIconLoader";
    QTest::newRow("a text, over a picture") << false << "21.5°" << bulb << "functionCardIconText";
    QTest::newRow("the picture") << false << QString() << bulb << "functionCardIconPicture";
    QTest::newRow("a picture the bundle does not have")
        << false << QString() << "2-Lights/nothing-on.svg"
        << "functionCardIconGlyph";
    QTest::newRow("a path that leaves the icon folder")
        << false << QString() << "../cardicons/" + bulb << "functionCardIconGlyph";
    QTest::newRow("no picture") << false << QString() << QString() << "functionCardIconGlyph";
}

// An active icon with the inputs of the row, alone on the page.
void TestFunctionListView::iconShowsTheFirstThatApplies() {
    QFETCH(bool, loading);
    QFETCH(QString, text);
    QFETCH(QString, path);
    QFETCH(QString, shown);
    const AppPalette palette;
    QVERIFY(show({}, 0, palette));
    QQuickItem *icon = qobject_cast<QQuickItem *>(stage_->load(R"(
import QtQuick
import Fenwa
FunctionCardIcon {
    x: 500
    y: 600
    active: true
    glyph: 0xe80c
}
)"));
    QVERIFY2(icon, qPrintable(stage_->error));
    icon->setProperty("loading", loading);
    icon->setProperty("hasIconText", !text.isEmpty());
    icon->setProperty("iconText", text);
    icon->setProperty("customIconPath", path);
    icon->setParentItem(root_);
    QStringList visible;
    for (const char *content : {"functionCardIconLoader", "functionCardIconText",
                                "functionCardIconPicture", "functionCardIconGlyph"}) {
        if (child(icon, QString::fromLatin1(content))->isVisible())
            visible.append(QString::fromLatin1(content));
    }
    QCOMPARE(visible, QStringList{shown});

    if (shown == QLatin1String("functionCardIconPicture")) {
        // The drawing takes the foreground colour within its own shape: the
        // circle's colour around it, the foreground's on its lines, none of
        // the drawing's own black.
        QTest::qWait(100);
        const QImage image = window_->grabWindow();
        const QRect box = child(icon, QStringLiteral("functionCardIconPicture"))
                              ->mapRectToScene(QRectF(0, 0, 24, 24))
                              .toRect();
        int foreground = 0, black = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                foreground += listViewNear(pixel, palette.colour(3)) ? 1 : 0;
                black += listViewNear(pixel, Qt::black, 40) ? 1 : 0;
            }
        }
        QVERIFY2(foreground >= 30, qPrintable(QString::number(foreground)));
        QCOMPARE(black, 0);
        QVERIFY(listViewNear(image.pixelColor(box.topLeft()), palette.colour(29)));
    }
}

void TestFunctionListView::readOnlyIconTapDoesNothing() {
    QVERIFY(show({readOnlyKitchen()}, 1));
    showFavourites({listViewKitchen().id()});
    QQuickItem *cell = cellOf(listViewKitchen().id());
    QTRY_VERIFY(!cell->property("bloc").value<FunctionBlocAdaptor *>()->card().loading);
    QVERIFY(unit_.clearFrames());
    QQuickItem *icon = child(cell, QStringLiteral("functionCardIcon"));
    QVERIFY(icon);
    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centreOf(icon));
    QCOMPARE(commandsReceived(unit_, 1, 400), QStringList());
    auto *presenter = root_->property("presenter").value<QQuickItem *>();
    QCOMPARE(presenter->property("count").toInt(), 0);

    // The name opens the read-only sheet.
    QQuickItem *name = child(cell, QStringLiteral("functionCardName"));
    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centreOf(name));
    QTRY_COMPARE(presenter->property("count").toInt(), 1);
    QTRY_VERIFY(child(presenter, QStringLiteral("readOnlySheet")));
    QCOMPARE(commandsReceived(unit_, 1, 200), QStringList());
}

void TestFunctionListView::iconTapSendsTheToggleFrame() {
    QVERIFY(show({listViewKitchen()}, 1));
    showFavourites({listViewKitchen().id()});
    QQuickItem *cell = cellOf(listViewKitchen().id());
    QTRY_VERIFY(!cell->property("bloc").value<FunctionBlocAdaptor *>()->card().loading);
    QVERIFY(unit_.clearFrames());
    QTest::mouseClick(window_.get(), Qt::LeftButton, {},
                      centreOf(child(cell, QStringLiteral("functionCardIcon"))));
    QCOMPARE(commandsReceived(unit_, 1), QStringList{QStringLiteral("01 01 00 05 67")});
    // The unit applies it and reports the relay on.
    QTRY_VERIFY(cell->property("bloc").value<FunctionBlocAdaptor *>()->card().active);
}

void TestFunctionListView::longPressReorderKeepsEachCardsBloc() {
    QVERIFY(show({listViewKitchen(), listViewGarden(), listViewLivingRoom()}, 3));
    const QList<int> ids = {listViewKitchen().id(), listViewGarden().id(),
                            listViewLivingRoom().id()};
    showFavourites(ids);
    QHash<int, FunctionBloc *> blocs;
    for (const int id : ids)
        blocs.insert(id, cellOf(id)->property("bloc").value<FunctionBlocAdaptor *>()->bloc());
    QSignalSpy reorders(root_->property("list").value<QObject *>(), SIGNAL(reorder(int, int)));

    // A short press and drag moves nothing.
    const QPoint first = centreOf(cellOf(listViewKitchen().id()));
    const QPoint third = centreOf(cellOf(listViewLivingRoom().id()));
    QTest::mousePress(window_.get(), Qt::LeftButton, {}, first);
    QTest::mouseMove(window_.get(), first + QPoint(30, 0), 20);
    QTest::mouseMove(window_.get(), third, 20);
    QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, third, 20);
    QCOMPARE(reorders.size(), 0);

    // Held for 500 ms, it is picked up and dropped on the third place (a
    // pause first, so that the press is no double click).
    QTest::qWait(800);
    QTest::mousePress(window_.get(), Qt::LeftButton, {}, first);
    QTRY_VERIFY(cellOf(listViewKitchen().id())->property("pickedAt").toInt() == 0);
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(window_.get(), first + (third - first) * step / 8, 30);
    QTest::qWait(250);
    QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, third, 20);
    QTRY_COMPARE(reorders.size(), 1);
    QCOMPARE(reorders.first(), (QVariantList{0, 2}));
    // Shown at once in the new order, before anything was stored.
    QList<int> shown;
    for (QQuickItem *cell : cells())
        shown.append(cell->property("functionId").toInt());
    QCOMPARE(shown, (QList<int>{listViewGarden().id(), listViewLivingRoom().id(),
                                listViewKitchen().id()}));

    // The owner stores it; every card keeps its bloc throughout.
    stage_->context.appBlocAdaptor()->favoritesOrderChanged(shown);
    QTest::qWait(100);
    for (const int id : ids)
        QCOMPARE(cellOf(id)->property("bloc").value<FunctionBlocAdaptor *>()->bloc(), blocs[id]);
}

void TestFunctionListView::sheetsOpenAndClose() {
    QVERIFY(show({readOnlyKitchen(), listViewGarden()}, 2));
    showFavourites({listViewKitchen().id(), listViewGarden().id()});
    auto *presenter = root_->property("presenter").value<QQuickItem *>();
    QQuickItem *cell = cellOf(listViewKitchen().id());
    QTRY_VERIFY(!cell->property("bloc").value<FunctionBlocAdaptor *>()->card().loading);
    const QPoint card = centreOf(child(cell, QStringLiteral("functionCardName")));

    // Escape dismisses a sheet.
    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, card);
    QTRY_COMPARE(presenter->property("count").toInt(), 1);
    QTest::qWait(300);
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    QTRY_COMPARE(presenter->property("count").toInt(), 0);

    // A tap above the panel dismisses it.
    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, card);
    QTRY_COMPARE(presenter->property("count").toInt(), 1);
    QTest::qWait(300);
    QQuickItem *panel = child(presenter, QStringLiteral("bottomSheetPanel"));
    QVERIFY(panel);
    QVERIFY(panel->height() <= 786 * 9 / 16.0);
    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, QPoint(500, 20));
    QTRY_COMPARE(presenter->property("count").toInt(), 0);

    // Closing every sheet is one call.
    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, card);
    QTRY_COMPARE(presenter->property("count").toInt(), 1);
    QTest::qWait(300);
    // The read-only sheet's header icon does nothing.
    QVERIFY(unit_.clearFrames());
    QQuickItem *headerIcon = child(presenter, QStringLiteral("sheetHeaderIcon"));
    QVERIFY(headerIcon);
    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centreOf(headerIcon));
    QCOMPARE(commandsReceived(unit_, 1, 300), QStringList());
    stage_->context.sheets()->closeAll();
    QTRY_COMPARE(presenter->property("count").toInt(), 0);
}

QTEST_MAIN(TestFunctionListView)
#include "tst_function_list_view.moc"
