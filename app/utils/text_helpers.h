#pragma once

#include <QString>

// The first character in upper case and the rest in lower case: "lIGHTS"
// gives "Lights". An empty text stays empty.
QString capitalizeFirst(const QString &text);
