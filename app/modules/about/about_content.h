#pragma once

// What the about screen shows and does beyond its fixed texts: the version
// line, the about text with the licence notices of the third-party parts the
// program ships, and what a tapped link in that text leads to.

#include <QList>
#include <QString>
#include <QUrl>

namespace aboutcontent {

// "v" + version + "+" + build number, from a product version such as
// "1.0.96+116"; without a "+" the build number is empty.
QString versionLine(const QString &productVersion);

// A third-party part whose licence text ships inside the program.
struct LicenceNotice {
    QString id;      // as named by its link
    QString part;    // "Bootstrap Icons"
    QString licence; // "MIT License"
    QString file;    // where the text is read from
};

// The icon set the icons and pictures are drawn from, and the font.
QList<LicenceNotice> licenceNotices();

// The about text with one line per notice appended, each linking to it.
QString withLicenceNotices(const QString &markdown, const QList<LicenceNotice> &notices);

// The link of a notice inside the about text.
QString licenceLink(const LicenceNotice &notice);

struct LinkTarget {
    enum Kind { Nothing, Licence, Browser };
    Kind kind = Nothing;
    QString licenceId; // Licence
    QUrl url;          // Browser
};

// What a tap on `link` does: a notice's link opens the notice; an http,
// https or mailto address goes to the browser; anything else (no address,
// another scheme) does nothing.
LinkTarget linkTarget(const QString &link);

// The text of a notice; empty when it cannot be read.
QString readNotice(const LicenceNotice &notice);

} // namespace aboutcontent
