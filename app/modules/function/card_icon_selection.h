#pragma once

// The rules of the card settings and icon selection screens: which icon a
// function has chosen (stored, or derived from its configured picture), the
// catalogue's sections as the selection screen lists them, a cell's
// selection value and the grid's column count.

#include "protocol/src/models/vexo_function.h"
#include "services/card_icons_service.h"

#include <QString>
#include <QStringList>

#include <optional>

class CardIconRepository;

namespace cardicons {

struct IconSection {
    QString title;      // "Lights" for "2-Lights"
    QString folder;     // "2-Lights"
    QStringList files;  // the "off" drawings, "bulb-off.svg"
    QStringList values; // what a pick stores, "2-Lights/bulb"

    friend bool operator==(const IconSection &, const IconSection &) = default;
};

// A motor function of the motors category is offered the motor icons only.
bool onlyMotorIcons(const VexoFunction &function);

// The catalogue's sections in its order, only the motors' when asked.
QList<IconSection> sections(const CardIconCatalogue &catalogue, bool onlyMotors);

// "2-Lights" and "bulb-off.svg" give "2-Lights/bulb".
QString selectionValue(const QString &folder, const QString &file);

// 7 columns upright; lying, 7 scaled by the screen's width over its height.
int gridColumns(qreal width, qreal height);

// The function's icon as the card settings screen starts with it: the
// stored pick, else the icon its configured picture names, else none.
std::optional<QString> selectedIconPath(const std::optional<QString> &stored,
                                        const VexoFunction &function,
                                        const CardIconCatalogue &catalogue);

// The drawing the preview shows for a selection: its "off" (or "closed") file.
QString previewFile(const QString &selection);

} // namespace cardicons
