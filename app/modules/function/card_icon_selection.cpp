/*
 * Stateless helpers for the card settings and icon selection screens. They take the catalogue that
 * CardIconsService sorts and the function being edited, and they share no state. sections builds
 * the listed cells with selectionValue, and selectedIconPath and previewFile turn a function's
 * picture or a stored selection into a file path through the same service.
 */
#include "modules/function/card_icon_selection.h"

#include <cmath>

namespace cardicons {

bool onlyMotorIcons(const VexoFunction &function) {
    return function.category() == FunctionCategory::MOTORS &&
           function.vexoFunctionType == FunctionType::MOTOR;
}

QList<IconSection> sections(const CardIconCatalogue &catalogue, bool onlyMotors) {
    QList<IconSection> result;
    for (const auto &[type, files] : CardIconsService::sortIcons(catalogue)) {
        if (onlyMotors && type != CardIconType::MOTORS)
            continue;
        IconSection section;
        section.folder = cardIconFolder(type);
        // Takes the text between the first and second hyphen: "2-Lights" gives "Lights", and a
        // folder with no hyphen gives an empty title.
        section.title = section.folder.section(u'-', 1, 1);
        section.files = files;
        for (const QString &file : files)
            section.values.append(selectionValue(section.folder, file));
        result.append(section);
    }
    return result;
}

QString selectionValue(const QString &folder, const QString &file) {
    // Keeps what comes before the first hyphen; a file name without a hyphen is kept whole,
    // extension included.
    return folder + u'/' + file.section(u'-', 0, 0);
}

int gridColumns(qreal width, qreal height) {
    // A zero or negative height and any upright or square screen give 7. Lying at 1600 by 900, 7 ×
    // 1600 / 900 ≈ 12.44 rounds to 12 columns.
    if (height <= 0 || width <= height)
        return 7;
    return int(std::lround(7 * width / height));
}

std::optional<QString> selectedIconPath(const std::optional<QString> &stored,
                                        const VexoFunction &function,
                                        const CardIconCatalogue &catalogue) {
    // An empty stored string counts as no pick, so the function's configured picture is tried
    // next.
    if (stored && !stored->isEmpty())
        return stored;
    if (function.picture && !function.picture->isEmpty())
        return CardIconsService::generateIconPathBasedOnActiveAndShortName(false, *function.picture,
                                                                           catalogue);
    return std::nullopt;
}

QString previewFile(const QString &selection) {
    return CardIconsService::generateIconPathBasedOnActive(false, selection);
}

} // namespace cardicons
