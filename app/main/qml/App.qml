// The root view: one navigator stack for every screen, and the cross-fade
// from the old look to the new one when the palette changes.
import QtQuick
import QtQuick.Controls
import Fenwa

Item {
    id: app
    objectName: "app"

    // The application's title; the host program names the window itself.
    readonly property string title: "FENWA 3"

    StackView {
        id: stack
        objectName: "navigatorStack"
        anchors.fill: parent
    }

    // The function sheets and PIN sheets, above every page.
    SheetPresenter {
        id: sheetPresenter
        anchors.fill: parent
    }

    Connections {
        target: AppContext.sheets

        function onSheetRequested(card, view, request) {
            sheetPresenter.showFunctionSheet(card, view, request);
        }
        function onPincodeRequested(request) {
            sheetPresenter.showPincode(request);
        }
        function onCloseAllRequested() {
            sheetPresenter.closeAll();
        }
    }

    PaletteSnapshot {
        id: paletteFade
        objectName: "paletteFade"
        anchors.fill: parent
        opacity: 0
        visible: opacity > 0

        NumberAnimation {
            id: fadeOut
            target: paletteFade
            property: "opacity"
            from: 1
            to: 0
            duration: AppContext.paletteFadeDuration
            onFinished: paletteFade.clear()
        }
    }

    Connections {
        target: AppContext

        function onPaletteAboutToChange() {
            fadeOut.stop();
            if (paletteFade.capture()) {
                paletteFade.opacity = 1;
                fadeOut.start();
            }
        }
    }

    Connections {
        target: AppContext.navigator

        function onPushRequested(source, properties) {
            stack.push(source, properties);
        }
        function onReplaceRequested(source, properties) {
            stack.replace(source, properties);
        }
        function onResetRequested(source, properties) {
            stack.replace(null, source, properties, stack.depth === 0 ? StackView.Immediate : StackView.ReplaceTransition);
        }
        function onPopRequested(depth) {
            stack.pop(stack.get(depth - 1));
        }
    }

    Component.onCompleted: AppContext.navigator.attachView()
}
