// Where the sheets of the application are shown, above every page: the
// root view hands it what AppContext.sheets asks for. Sheets stack in the
// order they were opened; closeAll() closes every one.
pragma ComponentBehavior: Bound
import QtQuick
import Fenwa

Item {
    id: presenter
    objectName: "sheetPresenter"

    // The sheets on show, oldest first.
    property var sheets: []
    readonly property int count: sheets.length

    Component {
        id: sheetComponent

        BottomSheet {
            anchors.fill: parent
            onFinished: presenter.forget(this)
        }
    }

    // A function card's sheet over the window. A sheet the module has no
    // body for yet shows its header alone.
    function showFunctionSheet(card: FunctionBlocAdaptor, view: QtObject, request: functionSheetRequest): BottomSheet {
        let source = AppContext.sheets.sheetSource(request.sheet);
        if (("" + source).length === 0)
            source = AppContext.sheets.sheetSource(Sheets.FunctionSheet.readOnly);
        return open(source, {
            card: card,
            request: request
        }, {
            dismissable: true,
            scrollControlled: request.scrollControlled,
            draggable: request.isDraggable,
            draggableOptions: request.draggable
        });
    }

    // The PIN sheet of a request. A tap outside or a drag dismisses the
    // function sheet; the installation sheet ignores both. The request's
    // answer closes the sheet; a sheet closed some other way (closeAll)
    // answers it with false, so that nothing waits for it.
    function showPincode(request: PincodeRequest): BottomSheet {
        const sheet = open(AppContext.sheets.pincodeSheetSource(request), {
            request: request
        }, {
            dismissable: request.dismissable,
            scrollControlled: true,
            pincodeRequest: request
        });
        if (!sheet) {
            request.close();
            return null;
        }
        sheet.dismissed.connect(() => request.dismiss());
        request.finished.connect(() => sheet.close());
        return sheet;
    }

    // A sheet of any body: `properties` go to the body (which also gets
    // `sheet`, so every body declares it), `options` to the sheet.
    function open(source: url, properties: var, options: var): BottomSheet {
        const sheet = sheetComponent.createObject(presenter, Object.assign({
            bodySource: source,
            bodyProperties: properties
        }, options)) as BottomSheet;
        if (!sheet)
            return null;
        sheets = sheets.concat([sheet]);
        return sheet;
    }

    function closeAll() {
        for (let i = 0; i < sheets.length; ++i)
            (sheets[i] as BottomSheet).close();
    }

    function forget(sheet: BottomSheet) {
        if (sheet.pincodeRequest && sheet.pincodeRequest.open)
            sheet.pincodeRequest.close();
        const kept = [];
        for (let i = 0; i < sheets.length; ++i) {
            if (sheets[i] !== sheet)
                kept.push(sheets[i]);
        }
        sheets = kept;
        sheet.destroy();
    }
}
