// One named value of a Form, with its validators. A validator is an object:
//   { type: "required" }                 a non-empty value
//   { type: "email" }                    an e-mail address (or empty)
//   { type: "minLength", length: 6 }     at least that many characters
//   { type: "maxLength", length: 64 }    at most that many characters
//   { type: "pattern", pattern: "^[0-9]*$" }
//   { name: "sameAsPassword", test: value => ... }   true when valid
// `errors` names the failing validators (type, or name for a test) in order.
import QtQuick

QtObject {
    id: control

    property string name
    property string value
    property var validators: []
    // Set once the user has left the field after editing it, or by
    // Form.markAllAsTouched(); the field shows its messages from then on.
    property bool touched: false

    readonly property var errors: {
        const failing = [];
        const list = validators || [];
        for (let i = 0; i < list.length; ++i) {
            const validator = list[i];
            if (!control.passes(validator, value))
                failing.push(validator.name || validator.type);
        }
        return failing;
    }
    readonly property bool valid: errors.length === 0

    function passes(validator, text) {
        switch (validator.type) {
        case "required":
            return text.trim().length > 0;
        case "email":
            return text.length === 0 || /^[^@\s]+@[^@\s]+\.[^@\s]+$/.test(text);
        case "minLength":
            return text.length === 0 || text.length >= validator.length;
        case "maxLength":
            return text.length <= validator.length;
        case "pattern":
            return new RegExp(validator.pattern).test(text);
        default:
            return typeof validator.test === "function" ? validator.test(text) === true : true;
        }
    }
}
