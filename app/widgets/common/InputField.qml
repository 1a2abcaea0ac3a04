// A single-line text field with 12 px of room above and below, in the
// application's input look (filled with the surface colour).
//
// Unbound (no `formControlName`), every edit emits changed(text) and the
// return key submitted(text). Bound to the control of that name in `form`,
// it shows and sets the control's value and, once the control is touched,
// the message of `validationMessages` for its first failing validator; it
// emits neither signal.
//
// With `hideable`, the text starts obscured and a toggle at the right end
// shows and hides it again.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Item {
    id: field
    objectName: "inputField"

    property string formControlName
    property Form form: null
    property string hint
    property bool hideable: false
    // What the show-and-hide switch of a hideable field does, for assistive
    // technology.
    property string hideToggleName
    // A glyph of the icon font at the right end (not with `hideable`: the
    // toggle is there).
    property string suffixIcon
    property color suffixIconColor: Theme.palette.onSurfaceVariant
    property real suffixIconSize: Theme.length.iconSize
    // Messages by validator: { required: "...", email: "..." }.
    property var validationMessages: ({})

    readonly property FormControl control: form && formControlName.length > 0
                                           ? form.control(formControlName) : null
    readonly property bool hidden: hideable && toggle.isEnabled
    readonly property string text: input.text
    // The message shown under the field; empty while none is.
    readonly property string validationMessage: {
        if (!control || !control.touched)
            return "";
        const errors = control.errors;
        for (let i = 0; i < errors.length; ++i) {
            const message = validationMessages ? validationMessages[errors[i]] : undefined;
            if (typeof message === "string")
                return message;
        }
        return "";
    }

    signal changed(string text)
    signal submitted(string text)

    implicitWidth: 320
    implicitHeight: Theme.length.wideGap + input.implicitHeight + (message.visible ? message.implicitHeight + 4 : 0) + Theme.length.wideGap

    TextField {
        id: input
        objectName: "inputFieldText"

        readonly property var decoration: Theme.theme.inputDecoration

        y: Theme.length.wideGap
        width: field.width
        text: field.control ? field.control.value : ""
        placeholderText: field.hint
        placeholderTextColor: decoration.hintStyle.color
        echoMode: field.hidden ? TextInput.Password : TextInput.Normal
        // A text keyboard; nothing of a hidden text is learnt or suggested.
        inputMethodHints: field.hidden ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : Qt.ImhNone
        font: Theme.text.regularLarge.font
        color: Theme.text.regularLarge.color
        selectionColor: Theme.palette.primary
        selectedTextColor: Theme.palette.onPrimary
        leftPadding: decoration.horizontalPadding
        rightPadding: decoration.horizontalPadding + (trailing.visible ? trailing.width : 0)
        topPadding: decoration.verticalPadding
        bottomPadding: decoration.verticalPadding

        onTextEdited: {
            if (field.control)
                field.control.value = text;
            else
                field.changed(text);
        }
        onAccepted: {
            if (!field.control)
                field.submitted(text);
        }
        onActiveFocusChanged: {
            if (!activeFocus && field.control && text.length > 0)
                field.control.touched = true;
        }

        cursorDelegate: Rectangle {
            objectName: "inputFieldCursor"
            width: 2
            color: Theme.palette.primary
            visible: input.cursorVisible
        }

        background: Rectangle {
            objectName: "inputFieldBackground"
            readonly property var look: input.activeFocus ? input.decoration.focusedBorder
                                                              : input.decoration.enabledBorder
            radius: look.radius
            color: input.decoration.fillColor
            border.width: look.width
            border.color: look.color
        }
    }

    Item {
        id: trailing
        visible: field.hideable || field.suffixIcon.length > 0
        anchors.right: input.right
        anchors.rightMargin: 4
        anchors.verticalCenter: input.verticalCenter
        width: Theme.length.iconButtonSize
        height: Theme.length.iconButtonSize

        IconGlyph {
            objectName: "inputFieldSuffixIcon"
            anchors.centerIn: parent
            visible: !field.hideable
            size: field.suffixIconSize
            text: field.suffixIcon
            color: field.suffixIconColor
        }

        ToggleIconButton {
            id: toggle
            objectName: "inputFieldToggle"
            anchors.fill: parent
            visible: field.hideable
            initialValue: true
            trueGlyph: "\ue867"
            accessibleName: field.hideToggleName
            falseGlyph: "\ue866"
        }
    }

    Text {
        id: message
        objectName: "inputFieldMessage"
        visible: text.length > 0
        anchors.top: input.bottom
        anchors.topMargin: 4
        x: input.leftPadding
        width: field.width - input.leftPadding
        text: field.validationMessage
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Theme.fontFamily
        font.pixelSize: 12
        color: Theme.palette.error
    }
}
