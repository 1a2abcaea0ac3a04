#pragma once

#include <QString>

#include <optional>

// False only for a configuration tool older than 4.0.1.6, read from a text
// like "TARNEL SUITE V4.0.2.0" and compared field by field. Anything that
// cannot be read (missing, no "TARNEL SUITE V" prefix, a non-numeric field)
// passes, since an unreadable version is no reason to warn the user.
bool checkVersion(const std::optional<QString> &version);
