#pragma once

// The border, shadow and button styles of a palette, and `AppStyle`, which
// groups them with the text styles. Lengths are in pixels.

#include "theme/app_palette.h"
#include "theme/app_text_style.h"

#include <QColor>
#include <QObject>
#include <QPointF>

// A shadow: its colour, how far it is moved and how far it is blurred.
class AppBoxShadow {
    Q_GADGET
    Q_PROPERTY(QColor color MEMBER colour)
    Q_PROPERTY(QPointF offset MEMBER offset)
    Q_PROPERTY(qreal blurRadius MEMBER blurRadius)

public:
    QColor colour;
    QPointF offset;
    qreal blurRadius = 0;

    friend bool operator==(const AppBoxShadow &, const AppBoxShadow &) = default;
};

// An outline around an input field: corner radius and one side of `width`.
class AppInputBorder {
    Q_GADGET
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(qreal width MEMBER width)
    Q_PROPERTY(QColor color MEMBER colour)

public:
    qreal radius = 0;
    qreal width = 0;
    QColor colour;

    friend bool operator==(const AppInputBorder &, const AppInputBorder &) = default;
};

class AppBorderStyle {
    Q_GADGET
    // A circular radius.
    Q_PROPERTY(qreal radius MEMBER radius)
    // The radius of all corners of a rounded box.
    Q_PROPERTY(qreal borderRadius MEMBER borderRadius)
    Q_PROPERTY(AppBoxShadow boxShadow MEMBER boxShadow)
    Q_PROPERTY(AppInputBorder inputBorder MEMBER inputBorder)
    // The corners of the rounded-rectangle shape.
    Q_PROPERTY(qreal roundedShapeRadius MEMBER roundedShapeRadius)

public:
    static AppBorderStyle fromPalette(const AppPalette &palette);

    qreal radius = 18;
    qreal borderRadius = 8;
    AppBoxShadow boxShadow;
    AppInputBorder inputBorder;
    qreal roundedShapeRadius = 10;

    friend bool operator==(const AppBorderStyle &, const AppBorderStyle &) = default;
};

// The outlined-button style.
class AppButtonStyle {
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(TextStyle textStyle MEMBER textStyle)
    Q_PROPERTY(qreal horizontalPadding MEMBER horizontalPadding)
    Q_PROPERTY(qreal verticalPadding MEMBER verticalPadding)
    Q_PROPERTY(qreal radius MEMBER radius)

public:
    static AppButtonStyle fromPalette(const AppPalette &palette);

    QColor background;
    QColor foreground;
    TextStyle textStyle;
    qreal horizontalPadding = 20;
    qreal verticalPadding = 16;
    qreal radius = 14;

    friend bool operator==(const AppButtonStyle &, const AppButtonStyle &) = default;
};

class AppStyle {
    Q_GADGET
    Q_PROPERTY(AppBorderStyle border MEMBER border)
    Q_PROPERTY(AppButtonStyle button MEMBER button)
    Q_PROPERTY(AppTextStyle text MEMBER text)

public:
    static AppStyle fromPalette(const AppPalette &palette);

    AppBorderStyle border;
    AppButtonStyle button;
    AppTextStyle text;

    friend bool operator==(const AppStyle &, const AppStyle &) = default;
};
