// The frame every function sheet shares: on the sheet's surface, 20 px
// above and 32 below (or what the sheet asks for), the header of the
// function, 32 px, then the sheet's own control centred below it. A
// sheet's file is a FunctionSheetFrame holding its control; the presenter
// gives it the card's adaptor (whose bloc the sheet sends through), the
// request and the sheet it is shown in.
import QtQuick
import Fenwa

Item {
    id: frame
    objectName: "functionSheetFrame"

    property FunctionBlocAdaptor card: null
    property functionSheetRequest request
    // The sheet that shows this body: sheet.close() closes it.
    property BottomSheet sheet: null
    // Whether the header's icon performs the function's quick action.
    property bool headerIconActs: true
    // The header's icon drawn active and never loading, whatever the state says.
    property bool headerAlwaysActive: false
    // Space between the header and the control, and below the control.
    property real bodySpacing: 32
    property real bottomSpacing: 32
    // The control, centred under the header.
    default property alias content: body.data
    readonly property alias header: header

    implicitWidth: 400
    implicitHeight: 20 + header.implicitHeight + bodySpacing + body.implicitHeight + bottomSpacing

    HeaderBottomSheet {
        id: header
        y: 20
        width: frame.width
        card: frame.card
        iconActs: frame.headerIconActs
        alwaysActive: frame.headerAlwaysActive
    }

    Item {
        id: body
        objectName: "functionSheetBody"
        y: header.y + header.height + frame.bodySpacing
        width: frame.width
        implicitHeight: childrenRect.height
        height: implicitHeight
    }
}
