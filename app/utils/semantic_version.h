#pragma once

// Version texts ordered the way Semantic Versioning 2.0.0 orders them:
// major, minor and patch as numbers, a pre-release below its release (its
// dot-separated identifiers compared one by one, numbers as numbers and
// below words), build metadata ignored. Lenient in one way: a missing minor
// or patch counts as 0, so "2" and "2.1" are versions too.

#include <QString>
#include <QStringList>

#include <compare>
#include <optional>

struct SemanticVersion {
    qint64 major = 0;
    qint64 minor = 0;
    qint64 patch = 0;
    QStringList preRelease; // empty for a release

    // None for a text that is not a version ("", "1.x", "1.2.3.4", "1.0-").
    static std::optional<SemanticVersion> parse(const QString &text);

    // Precedence; two versions that differ only in build metadata are equal.
    friend std::strong_ordering operator<=>(const SemanticVersion &a, const SemanticVersion &b);
    friend bool operator==(const SemanticVersion &a, const SemanticVersion &b) {
        return (a <=> b) == std::strong_ordering::equal;
    }
};
