/*
 * Maps each toast kind to its circle's palette position and its icon-font glyph; a value outside
 * the three kinds gets the info values.
 */
#include "models/toast_message.h"

int toastIconColourPosition(ToastIcon icon) {
    switch (icon) {
    case ToastIcon::warning:
        return 34;
    case ToastIcon::error:
        return 32;
    case ToastIcon::info:
        return 35;
    }
    return 35;
}

char16_t toastIconGlyph(ToastIcon icon) {
    switch (icon) {
    case ToastIcon::warning:
        return u'\uE805';
    case ToastIcon::error:
        return u'\uE808';
    case ToastIcon::info:
        return u'\uE801';
    }
    return u'\uE801';
}
