#pragma once

// The card rules of the application core for QML, as the singleton
// CardRules: `CardRules.cellWidth(Window.width)`,
// `CardRules.minimumHeight(width, 1)`, `CardRules.iconBackground(...)`.

#include "modules/function/function_card_layout.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What the round icon shows: `CardIcon.FunctionCardIconContent.picture`.
namespace FunctionCardIconForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(FunctionCardIconMeta)
QML_NAMED_ELEMENT(CardIcon)
} // namespace FunctionCardIconForeign

class CardRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The cells of every function list of a window that wide.
    Q_INVOKABLE int columns(qreal windowWidth) const {
        return functioncard::listGeometry(windowWidth).columns;
    }
    Q_INVOKABLE int cellWidth(qreal windowWidth) const {
        return functioncard::listGeometry(windowWidth).cellWidth;
    }
    Q_INVOKABLE qreal minimumHeight(qreal width, qreal textScale) const {
        return functioncard::minimumHeight(width, textScale);
    }
    // Palette positions of the round icon (`category` and `type` are
    // FunctionCategory and FunctionType values).
    Q_INVOKABLE int iconBackground(int category, int type, bool active) const {
        return functioncard::iconColours(FunctionCategory(category), FunctionType(type), active)
            .background;
    }
    Q_INVOKABLE int iconForeground(int category, int type, bool active) const {
        return functioncard::iconColours(FunctionCategory(category), FunctionType(type), active)
            .foreground;
    }
    Q_INVOKABLE int lockBadgeColour(bool unlocked) const {
        return functioncard::lockBadgeColour(unlocked);
    }
    // A FunctionCardIconContent value.
    Q_INVOKABLE int iconContent(bool loading, bool hasText, bool pictureDrawn) const {
        return int(functioncard::iconContent(loading, hasText, pictureDrawn));
    }
};
