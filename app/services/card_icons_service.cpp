/*
 * Builds the catalogue of inactive card icon files from the bundle's asset manifest, grouped by
 * type and ordered, and turns icon names into paths and tinted images. getIcons reads every
 * manifest key once, keeps the "-off.svg" and "-closed.svg" files, sorts each type's files and
 * then the types. The path helpers and isIconAvailable read that result, and the image builders
 * load a path relative to the card icon root from the bundle.
 */
#include "services/card_icons_service.h"

#include "services/asset_bundle.h"
#include "utils/log_categories.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace {

const QString kCardIconsRoot = QStringLiteral("assets/cardicons/");

// Any base that contains "motor" in any case takes open/closed, so every icon of the "6-Motors"
// folder does: "6-Motors/shutter" with active true gives "-open.svg".
QString stateSuffix(bool active, const QString &base) {
    const bool motor = base.toLower().contains(QLatin1String("motor"));
    if (motor)
        return active ? QStringLiteral("-open.svg") : QStringLiteral("-closed.svg");
    return active ? QStringLiteral("-on.svg") : QStringLiteral("-off.svg");
}

// A linear search, since the catalogue is a list of pairs; null when the type has no entry yet.
QStringList *listOf(CardIconCatalogue &catalogue, CardIconType type) {
    for (auto &[entryType, files] : catalogue) {
        if (entryType == type)
            return &files;
    }
    return nullptr;
}

} // namespace

QCoro::Task<CardIconCatalogue> CardIconsService::getIcons(bool onlyMotors) {
    QFile file(AssetBundle::filePath(QStringLiteral("AssetManifest.json")));
    if (!file.open(QIODevice::ReadOnly))
        throw AssetManifestError(QStringLiteral("cannot open ") + file.fileName());
    QJsonParseError error;
    const QJsonDocument manifest = QJsonDocument::fromJson(file.readAll(), &error);
    if (!manifest.isObject())
        throw AssetManifestError(error.error != QJsonParseError::NoError
                                     ? error.errorString()
                                     : QStringLiteral("not an object"));

    CardIconCatalogue catalogue;
    const QStringList keys = manifest.object().keys();
    for (const QString &key : keys) {
        if (!key.contains(QLatin1String("cardicons/")))
            continue;
        // A key such as "assets/cardicons/2-Lights/bulb-off.svg" splits into four parts: the
        // folder at index 2 gives the type and index 3 the file name.
        const QStringList parts = key.split(u'/');
        if (parts.size() < 4)
            continue; // not inside a type's folder
        const CardIconType type = getTypeByString(parts[2]);
        const QString &fileName = parts[3];
        if (!fileName.contains(QLatin1String("-off.svg")) &&
            !fileName.contains(QLatin1String("-closed.svg")))
            continue;
        if (onlyMotors && type != CardIconType::MOTORS)
            continue;
        // The first file of a type adds its entry, so types stand in the order their keys are read
        // until sortIcons reorders them.
        if (QStringList *files = listOf(catalogue, type))
            files->append(fileName);
        else
            catalogue.append({type, QStringList{fileName}});
    }

    for (auto &[type, files] : catalogue) {
        // Names are compared lower-cased, so "Bulb-off.svg" and "bulb-off.svg" tie and keep the
        // order they were added in.
        std::stable_sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
            return a.toLower() < b.toLower();
        });
    }
    co_return sortIcons(std::move(catalogue));
}

CardIconCatalogue CardIconsService::sortIcons(CardIconCatalogue map) {
    // Orders types by cardIconSortOrder: LIGHTS (1) first, MISC (128) last.
    std::stable_sort(map.begin(), map.end(), [](const auto &a, const auto &b) {
        return cardIconSortOrder(a.first) < cardIconSortOrder(b.first);
    });
    return map;
}

CardIconType CardIconsService::getTypeByString(const QString &text) {
    const QString upper = text.toUpper();
    // Types are tried in declaration order and the first folder name found inside text wins, so
    // "assets/cardicons/2-Lights" matches LIGHTS.
    for (CardIconType type : allCardIconTypes()) {
        if (upper.contains(cardIconFolder(type).toUpper()))
            return type;
    }
    qCWarning(lcUi).noquote().nospace() << "getTypeByString: no card icon type matches " << text;
    return CardIconType::MISC;
}

QString CardIconsService::removeSuffix(const QString &name) {
    // The name is cut at each dash: "6-Motors/shutter-closed.svg" gives "6", "Motors/shutter" and
    // "closed.svg", and every occurrence of a dash followed by the third piece is removed.
    const QStringList parts = name.split(u'-');
    if (parts.size() < 3)
        return name;
    QString base = name;
    return base.remove(u'-' + parts[2]);
}

QString CardIconsService::generateIconPathBasedOnActive(bool active, const QString &path) {
    const QString base = removeSuffix(path);
    return base + stateSuffix(active, base);
}

std::optional<QString>
CardIconsService::generateIconPathBasedOnActiveAndShortName(bool active, const QString &shortName,
                                                            const CardIconCatalogue &catalogue) {
    std::optional<QString> candidate;
    for (const auto &[type, files] : catalogue) {
        for (const QString &file : files) {
            // section takes the text before the first dash: "bulb-off.svg" yields "bulb". A later
            // match overwrites an earlier one.
            if (file.section(u'-', 0, 0) == shortName)
                candidate = cardIconFolder(type) + u'/' + file;
        }
    }
    if (!candidate)
        return std::nullopt;
    return generateIconPathBasedOnActive(active, *candidate);
}

bool CardIconsService::isIconAvailable(const QString &path, const CardIconCatalogue &catalogue) {
    const QStringList parts = path.split(u'/');
    if (parts.size() < 2)
        return false; // no folder in the path
    // An unknown folder falls back to MISC, so such a path can pass only when the catalogue has
    // MISC files.
    const CardIconType type = getTypeByString(parts[0]);
    const bool typeListed = std::any_of(catalogue.cbegin(), catalogue.cend(),
                                        [type](const auto &entry) { return entry.first == type; });
    if (!typeListed)
        return false;
    // The file is looked for in every type's list, and a match is by substring: "bulb" matches
    // "bulb-off.svg".
    for (const auto &[entryType, files] : catalogue) {
        for (const QString &file : files) {
            if (file.contains(parts[1]))
                return true;
        }
    }
    return false;
}

QString CardIconsService::buildAssetPath(const QString &folder, const QString &file) {
    return kCardIconsRoot + folder + u'/' + file;
}

QString CardIconsService::buildAssetPathPartial(const QString &path) {
    return kCardIconsRoot + path;
}

QImage CardIconsService::buildIcon(const QString &folder, const QString &file, const QColor &colour,
                                   const QSize &size) {
    return buildIconWithPath(folder + u'/' + file, colour, size);
}

QImage CardIconsService::buildIconWithPath(const QString &path, const QColor &colour,
                                           const QSize &size) {
    const QString fileName = AssetBundle::filePath(buildAssetPathPartial(path));
    // An empty size or a file missing from the bundle gives a null image before any renderer is
    // made.
    if (size.isEmpty() || !QFile::exists(fileName))
        return {};
    QSvgRenderer renderer(fileName);
    if (!renderer.isValid())
        return {};
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);

    // Starts fully transparent so that the source-in fill below colours only the pixels the
    // drawing covered.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // Keep the drawing's coverage, take the colour's colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
    painter.end();
    return image;
}
