#pragma once

// The catalogue of card icons shipped with the application, and the rules that
// turn an icon name into the file that matches a function's state.
//
// Paths come in two forms: an asset path such as
// "assets/cardicons/2-Lights/bulb-off.svg", and a path relative to
// "assets/cardicons/" such as "2-Lights/bulb-off.svg" (what cards store).

#include "services/card_icon_type.h"
#include "utils/printable_error.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>

// The inactive-state files ("-off.svg", "-closed.svg") of each type, ordered by
// the types' sort order.
using CardIconCatalogue = QList<std::pair<CardIconType, QStringList>>;

// The asset manifest is missing or is not a JSON object.
class AssetManifestError : public PrintableError {
public:
    explicit AssetManifestError(const QString &reason)
        : PrintableError(QStringLiteral("AssetManifestError: ") + reason) {}
};

class CardIconsService {
public:
    static constexpr QSize kDefaultIconSize{24, 24};

    // Reads the catalogue from the bundle's asset manifest. Throws
    // AssetManifestError when the manifest cannot be read.
    static QCoro::Task<CardIconCatalogue> getIcons(bool onlyMotors = false);

    static CardIconCatalogue sortIcons(CardIconCatalogue map);

    // The first type whose folder name is in text (ignoring case); MISC when
    // there is none.
    static CardIconType getTypeByString(const QString &text);

    // "6-Motors/shutter-closed.svg" -> "6-Motors/shutter": drops the state
    // part once the name has a folder and a state.
    static QString removeSuffix(const QString &name);

    // The file of the icon at path for the given state: on/off, or open/closed
    // for motor icons.
    static QString generateIconPathBasedOnActive(bool active, const QString &path);

    // The file of the icon whose base name is shortName, searched in catalogue
    // order (the last match wins); none when no icon has that name.
    static std::optional<QString>
    generateIconPathBasedOnActiveAndShortName(bool active, const QString &shortName,
                                              const CardIconCatalogue &catalogue);

    static bool isIconAvailable(const QString &path, const CardIconCatalogue &catalogue);

    static QString buildAssetPath(const QString &folder, const QString &file);
    static QString buildAssetPathPartial(const QString &path);

    // The icon drawn at size and tinted with colour in source-in mode: the
    // drawing's shapes, the colour's colour. A null image when the icon cannot
    // be read. path is relative to "assets/cardicons/".
    static QImage buildIcon(const QString &folder, const QString &file, const QColor &colour,
                            const QSize &size = kDefaultIconSize);
    static QImage buildIconWithPath(const QString &path, const QColor &colour,
                                    const QSize &size = kDefaultIconSize);
};
