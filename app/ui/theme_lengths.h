#pragma once

// The lengths that recur across the screens, by what they are for, in
// logical pixels: `Theme.length.iconSize`, `Theme.length.gap`. One-off sizes
// stay where they are used.

#include <QObject>

struct ThemeLengths {
    Q_GADGET
    // A glyph in a bar, a field or a button.
    Q_PROPERTY(int iconSize MEMBER iconSize CONSTANT)
    // A glyph at the start of a list row, or beside a slider.
    Q_PROPERTY(int rowIconSize MEMBER rowIconSize CONSTANT)
    // A round button, and the height of a pill button.
    Q_PROPERTY(int roundButtonSize MEMBER roundButtonSize CONSTANT)
    // An icon button: its glyph and the padding around it.
    Q_PROPERTY(int iconButtonSize MEMBER iconButtonSize CONSTANT)
    Q_PROPERTY(int iconButtonPadding MEMBER iconButtonPadding CONSTANT)
    // The circular progress indicator.
    Q_PROPERTY(int loaderSize MEMBER loaderSize CONSTANT)
    // Between a glyph and its text, or between lines that belong together.
    Q_PROPERTY(int gap MEMBER gap CONSTANT)
    // Between the parts of a row or a dialog's content.
    Q_PROPERTY(int wideGap MEMBER wideGap CONSTANT)
    // Around and between the parts of an empty-state view or a toast.
    Q_PROPERTY(int largeGap MEMBER largeGap CONSTANT)
    // Left and right of a list row.
    Q_PROPERTY(int rowMargin MEMBER rowMargin CONSTANT)
    // Around a dialog's title and content.
    Q_PROPERTY(int dialogPadding MEMBER dialogPadding CONSTANT)

public:
    int iconSize = 24;
    int rowIconSize = 20;
    int roundButtonSize = 44;
    int iconButtonSize = 48;
    int iconButtonPadding = 12;
    int loaderSize = 20;
    int gap = 8;
    int wideGap = 12;
    int largeGap = 20;
    int rowMargin = 16;
    int dialogPadding = 24;
};
