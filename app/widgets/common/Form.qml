// A group of named FormControls that InputFields bind to by name
// (`formControlName`); `valid` while every control is.
import QtQuick
import Fenwa

QtObject {
    id: form

    default property list<FormControl> controls

    readonly property bool valid: {
        for (let i = 0; i < controls.length; ++i) {
            if (!controls[i].valid)
                return false;
        }
        return true;
    }

    // The control of that name; null when there is none.
    function control(name: string): FormControl {
        for (let i = 0; i < controls.length; ++i) {
            if (controls[i].name === name)
                return controls[i];
        }
        return null;
    }

    function value(name: string): string {
        const found = control(name);
        return found ? found.value : "";
    }

    // Shows the messages of every failing control, as before a submission.
    function markAllAsTouched() {
        for (let i = 0; i < controls.length; ++i)
            controls[i].touched = true;
    }
}
