#pragma once

#include <QString>

#include <optional>

// Whether the configuration tool's version text ("TARNEL SUITE V4.0.2.0") is
// recent enough: at least 4.0.1.6, compared part by part. No version, a text
// without the "TARNEL SUITE V" marker or with a part that is not a whole
// number counts as recent enough, so that no warning is raised for it.
bool checkVersion(const std::optional<QString> &version);
