/*
 * Builds the about screen's version line and licence lines, and decides what a tapped link does.
 * licenceNotices is the one list behind both the links that withLicenceNotices writes and the ids
 * that linkTarget accepts, so a notice link opens only while its id is in that list. readNotice
 * then loads that notice's text from its file.
 */
#include "modules/about/about_content.h"

#include "services/asset_bundle.h"

#include <QFile>

namespace aboutcontent {

namespace {
// linkTarget compares this with the lower-cased scheme of a link, so it has to stay lower case to
// match.
const QString licenceScheme = QStringLiteral("fenwa-licence");
} // namespace

QString versionLine(const QString &productVersion) {
    const qsizetype plus = productVersion.indexOf(u'+');
    const QString version = plus < 0 ? productVersion : productVersion.left(plus);
    const QString build = plus < 0 ? QString() : productVersion.mid(plus + 1);
    // "1.0.96+116" gives "v1.0.96+116"; "1.0.96" gives "v1.0.96+", keeping the '+' with nothing
    // after it.
    return QStringLiteral("v") + version + u'+' + build;
}

QList<LicenceNotice> licenceNotices() {
    return {
        {QStringLiteral("bootstrap-icons"), QStringLiteral("Bootstrap Icons"),
         QStringLiteral("MIT License"),
         AssetBundle::filePath(QStringLiteral("assets/licenses/bootstrap-icons.txt"))},
        {QStringLiteral("roboto"), QStringLiteral("Roboto"), QStringLiteral("Apache License 2.0"),
         QStringLiteral(":/fenwa/licenses/roboto.txt")},
    };
}

QString licenceLink(const LicenceNotice &notice) {
    return licenceScheme + u':' + notice.id;
}

QString withLicenceNotices(const QString &markdown, const QList<LicenceNotice> &notices) {
    if (notices.isEmpty())
        return markdown;
    QString text = markdown;
    // Trailing newlines are removed first so that no blank line separates the appended notices
    // from the list they continue.
    while (text.endsWith(u'\n'))
        text.chop(1);
    // The about text ends with its list of resources and licences; the
    // notices continue that list.
    for (const LicenceNotice &notice : notices) {
        text += QStringLiteral("\n- ") + notice.part + QStringLiteral(": [") + notice.licence +
                QStringLiteral("](") + licenceLink(notice) + u')';
    }
    return text + u'\n';
}

LinkTarget linkTarget(const QString &link) {
    // In StrictMode an address with characters a URL may not hold is invalid, so tapping it does
    // nothing.
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (link.trimmed().isEmpty() || !url.isValid())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme == licenceScheme) {
        // For "fenwa-licence:roboto" the path is "roboto"; an id that is not in licenceNotices
        // does nothing.
        const QString id = url.path();
        for (const LicenceNotice &notice : licenceNotices()) {
            if (notice.id == id)
                return {LinkTarget::Licence, id, {}};
        }
        return {};
    }
    // An http or https address needs a host to go to the browser; a mailto address does not.
    if (scheme == QLatin1String("mailto") ||
        ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty()))
        return {LinkTarget::Browser, {}, url};
    return {};
}

QString readNotice(const LicenceNotice &notice) {
    // The file is either a path from AssetBundle or a Qt resource path starting with ":/"; QFile
    // opens both.
    QFile file(notice.file);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace aboutcontent
