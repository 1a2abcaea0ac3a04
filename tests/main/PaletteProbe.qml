// A page drawn in the colour the palette names, for the cross-fade test.
import QtQuick
import Fenwa

Rectangle {
    color: AppContext.palette ? AppContext.palette : "white"
}
