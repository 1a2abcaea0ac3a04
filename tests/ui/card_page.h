#pragma once

// A window like the application's, on the real core and a fake central unit:
// a navigator stack whose first page holds the active location's functions
// as cards (twice over when asked, so that two cards show each function),
// the sheet presenter over it, answering the cards' sheet and PIN requests,
// and the routes the navigator pushes (card settings, icon selection) shown
// above the page. It stands in for the main screen, which is not what these
// tests are about.

#include "ui/app_stage.h"

#include "function_bloc_adaptor.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <functional>
#include <memory>

namespace uitest {

inline const QByteArray CardPageQml = R"(
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Item {
    id: root
    width: 1040
    height: 786

    property bool twoLists: false
    readonly property alias presenter: presenter
    readonly property alias stack: stack

    Rectangle {
        anchors.fill: parent
        color: Theme.palette.background
    }

    StackView {
        id: stack
        objectName: "navigatorStack"
        anchors.fill: parent

        initialItem: Flickable {
            objectName: "cardPage"
            contentWidth: width
            contentHeight: lists.implicitHeight + 16
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: lists
                x: 1
                y: 8
                width: parent.width - 2
                spacing: 12

                FunctionList {
                    objectName: "firstList"
                    width: parent.width
                    model: AppContext.functions
                    showRoom: true
                }

                FunctionList {
                    objectName: "secondList"
                    visible: root.twoLists
                    width: parent.width
                    model: root.twoLists ? AppContext.functions : null
                }
            }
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
        function onPincodeRequested(request) {
            presenter.showPincode(request);
        }
        function onCloseAllRequested() {
            presenter.closeAll();
        }
    }

    // The stack below the first page follows the navigator, as the root view's does.
    Connections {
        target: AppContext.navigator

        function onPushRequested(source, properties) {
            stack.push(source, properties);
        }
        function onReplaceRequested(source, properties) {
            stack.replace(source, properties);
        }
        function onPopRequested(depth) {
            stack.pop(stack.get(depth - 1));
        }
    }
}
)";

class CardPage {
public:
    CardPage() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }
    ~CardPage() { close(); }

    // Starts the core (see AppStage::start) on a location that shows the
    // devices' errors, and shows the page in a window of `size` drawn in
    // `palette`.
    bool open(testsupport::FakeCentralUnit &unit, const QList<VexoFunction> &functions, int reports,
              const AppPalette &palette = AppPalette(), QSize size = {1040, 786},
              const QList<CardIcon> &storedIcons = {},
              const std::function<void(AppStage &)> &beforeStart = {}) {
        stage = std::make_unique<AppStage>();
        if (beforeStart)
            beforeStart(*stage);
        if (!stage->start(unit, functions, reports, true, storedIcons))
            return false;
        stage->context.setPalette(QVariant::fromValue(palette));
        root = qobject_cast<QQuickItem *>(stage->load(CardPageQml));
        if (!root) {
            qWarning().noquote() << stage->error;
            return false;
        }
        window = std::make_unique<QQuickWindow>();
        window->resize(size);
        root->setSize(size);
        root->setParentItem(window->contentItem());
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    void close() {
        if (root)
            root->setParentItem(nullptr);
        root = nullptr;
        if (stage)
            stage->stop();
        stage.reset();
        window.reset();
    }

    // The first item of that name, depth first along the visual tree (the
    // items a Repeater or a Loader makes have no QObject parent); the visible
    // ones alone unless `hidden` too.
    static QQuickItem *find(QQuickItem *from, const QString &name, bool hidden = false) {
        const QList<QQuickItem *> found = findAll(from, name, hidden);
        return found.isEmpty() ? nullptr : found.first();
    }
    static QList<QQuickItem *> findAll(QQuickItem *from, const QString &name, bool hidden = false) {
        QList<QQuickItem *> found;
        if (!from)
            return found;
        for (QQuickItem *item : from->childItems()) {
            if (!hidden && !item->isVisible())
                continue;
            if (item->objectName() == name)
                found.append(item);
            found.append(findAll(item, name, hidden));
        }
        return found;
    }
    QQuickItem *find(const QString &name) const { return find(root, name); }

    QQuickItem *presenter() const { return root->property("presenter").value<QQuickItem *>(); }
    int sheetCount() const { return presenter()->property("count").toInt(); }
    QQuickItem *stackView() const { return root->property("stack").value<QQuickItem *>(); }
    QQuickItem *topPage() const {
        return stackView()->property("currentItem").value<QQuickItem *>();
    }
    bool stackIdle() const { return !stackView()->property("busy").toBool(); }

    // The cells of a list (firstList, secondList) by function id, also
    // while a page above hides them.
    QQuickItem *cellOf(int functionId, const QString &list = QStringLiteral("firstList")) const {
        for (QQuickItem *cell :
             findAll(find(root, list, true), QStringLiteral("functionCell"), true)) {
            if (cell->property("functionId").toInt() == functionId)
                return cell;
        }
        return nullptr;
    }
    FunctionBlocAdaptor *cardOf(int functionId,
                                const QString &list = QStringLiteral("firstList")) const {
        QQuickItem *cell = cellOf(functionId, list);
        return cell ? cell->property("bloc").value<FunctionBlocAdaptor *>() : nullptr;
    }
    // Whether the card shows its report (it is not waiting for an answer).
    bool settled(int functionId) const {
        FunctionBlocAdaptor *card = cardOf(functionId);
        return card && card->isReady() && card->state().hasReport() && !card->card().loading;
    }

    static QPoint centre(const QQuickItem *item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    void click(const QQuickItem *item) { click(item ? centre(item) : QPoint()); }
    void click(QPoint at) { QTest::mouseClick(window.get(), Qt::LeftButton, {}, at); }
    void key(int key) { QTest::keyClick(window.get(), Qt::Key(key)); }

    // A tap on the card's name: the card's own gesture (its sheet, or its PIN code first).
    // The cell can still be on its way to its place (a list that has just
    // changed width lays its cells out again, a reorder animates them), so
    // the tap waits until the name stays where it is for a few frames.
    void tapCard(int functionId, const QString &list = QStringLiteral("firstList")) {
        QPoint last(-1, -1);
        int steady = 0;
        // Tapped even if it never settles: the test then fails on what the
        // tap should have done.
        (void)QTest::qWaitFor(
            [&] {
                const QQuickItem *name =
                    find(cellOf(functionId, list), QStringLiteral("functionCardName"));
                const QPoint at = name ? centre(name) : QPoint(-1, -1);
                steady = (at == last && name) ? steady + 1 : 0;
                last = at;
                return steady >= 3;
            },
            2000);
        click(find(cellOf(functionId, list), QStringLiteral("functionCardName")));
    }

    // The sheet's body once it has risen, none while no sheet is on show.
    QQuickItem *sheetBody(const QString &name) const {
        QQuickItem *body = find(presenter(), name);
        QQuickItem *sheet = body;
        while (sheet && sheet->objectName() != QLatin1String("bottomSheet"))
            sheet = sheet->parentItem();
        return sheet && sheet->property("shown").toReal() == 1 ? body : nullptr;
    }

    QImage grab() const {
        QTest::qWait(30);
        return window->grabWindow();
    }

    std::unique_ptr<AppStage> stage;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem *root = nullptr;
};

} // namespace uitest
