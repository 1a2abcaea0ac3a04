/*
 * Parses version texts and orders them. parse first removes build metadata, then the pre-release
 * part, then reads the dot-separated core numbers. The ordering compares major, minor and patch as
 * numbers. It then compares pre-release identifiers one by one through compareIdentifiers.
 */
#include "utils/semantic_version.h"

#include <algorithm>

namespace {

bool isDigits(const QString &text) {
    // Only ASCII digits count: isDigit also accepts digits of other scripts, which the c < 0x80
    // test shuts out.
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(),
                                          [](QChar c) { return c.isDigit() && c < u'\x80'; });
}

// [0-9A-Za-z-]+
bool isIdentifier(const QString &text) {
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
               c == u'-';
    });
}

std::optional<qint64> number(const QString &text) {
    if (!isDigits(text))
        return std::nullopt;
    bool ok = false;
    // toLongLong reports failure for numbers beyond qint64, so an over-long core part makes the
    // whole text no version.
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::strong_ordering compareIdentifiers(const QString &a, const QString &b) {
    const bool aNumeric = isDigits(a);
    const bool bNumeric = isDigits(b);
    if (aNumeric && bNumeric) {
        // Compared as numbers of any length: longer (without leading zeros) is larger.
        QString x = a;
        QString y = b;
        while (x.size() > 1 && x.startsWith(u'0'))
            x.remove(0, 1);
        while (y.size() > 1 && y.startsWith(u'0'))
            y.remove(0, 1);
        if (x.size() != y.size())
            return x.size() <=> y.size();
        return QString::compare(x, y) <=> 0;
    }
    // A numeric identifier always sorts below an alphanumeric one, so "1" is below "alpha".
    if (aNumeric != bNumeric)
        return aNumeric ? std::strong_ordering::less : std::strong_ordering::greater;
    // ASCII order: every identifier character is ASCII.
    return QString::compare(a, b, Qt::CaseSensitive) <=> 0;
}

} // namespace

std::optional<SemanticVersion> SemanticVersion::parse(const QString &text) {
    // '+' is cut first because build metadata may hold dashes: in "1.0.0+build-5" the dash must
    // not start a pre-release.
    QString rest = text.trimmed();
    // Build metadata takes no part in the order, but it must be well formed.
    if (const qsizetype plus = rest.indexOf(u'+'); plus >= 0) {
        // An empty identifier, as in "1.0+" or "1.0+a..b", fails isIdentifier and rejects the
        // whole text.
        const QStringList build = rest.mid(plus + 1).split(u'.');
        if (!std::all_of(build.cbegin(), build.cend(), isIdentifier))
            return std::nullopt;
        rest.truncate(plus);
    }
    SemanticVersion version;
    // Only the first dash starts the pre-release; later dashes stay inside identifiers, so
    // "1.0.0-rc-1" has the single identifier "rc-1".
    if (const qsizetype dash = rest.indexOf(u'-'); dash >= 0) {
        version.preRelease = rest.mid(dash + 1).split(u'.');
        if (!std::all_of(version.preRelease.cbegin(), version.preRelease.cend(), isIdentifier))
            return std::nullopt;
        rest.truncate(dash);
    }
    // "2" gives one part, so minor and patch stay 0; an empty core gives one empty part, which
    // number rejects.
    const QStringList core = rest.split(u'.');
    if (core.size() > 3)
        return std::nullopt;
    // Each core part is written through these pointers into major, minor and patch, in that order.
    qint64 *parts[] = {&version.major, &version.minor, &version.patch};
    for (qsizetype i = 0; i < core.size(); ++i) {
        const std::optional<qint64> value = number(core.at(i));
        if (!value)
            return std::nullopt;
        *parts[i] = *value;
    }
    return version;
}

std::strong_ordering operator<=>(const SemanticVersion &a, const SemanticVersion &b) {
    if (const auto order = a.major <=> b.major; order != 0)
        return order;
    if (const auto order = a.minor <=> b.minor; order != 0)
        return order;
    if (const auto order = a.patch <=> b.patch; order != 0)
        return order;
    // Equal when neither has a pre-release; otherwise the side with one sorts lower, so "1.0.0-rc"
    // is below "1.0.0".
    if (a.preRelease.isEmpty() || b.preRelease.isEmpty())
        return b.preRelease.size() == 0 ? (a.preRelease.isEmpty() ? std::strong_ordering::equal
                                                                  : std::strong_ordering::less)
                                        : std::strong_ordering::greater;
    // When all shared identifiers are equal, the longer list wins: "1.0.0-alpha" is below
    // "1.0.0-alpha.1".
    const qsizetype common = std::min(a.preRelease.size(), b.preRelease.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (const auto order = compareIdentifiers(a.preRelease.at(i), b.preRelease.at(i));
            order != 0)
            return order;
    }
    return a.preRelease.size() <=> b.preRelease.size();
}
