#pragma once

// How the function lists of the main tabs choose and group functions: the
// room-section filter, the search words, the order of categories, and the
// rooms in order of appearance.

#include "protocol/src/models/function_category.h"
#include "protocol/src/models/vexo_function.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace functiongrouping {

// Where a category goes among the others, 1 (lights) to 13 (unknown); every
// category has its own.
int categoryWeight(FunctionCategory category);

// Whether the function passes the screens' room-section filter: every
// function does for "0" or an empty filter; otherwise those of that section
// and those of section "0".
bool passesSectionFilter(const VexoFunction &function, const QString &sectionFilter);

// Whether the function matches the typed search text: the text, in lower
// case, is cut at every single blank, and every piece must be part of the
// function's name or room in lower case (an empty piece is part of
// anything, so an empty text matches every function).
bool matchesSearch(const VexoFunction &function, const QString &text);

// The room names of `functions`, each once, in order of first appearance;
// with `alphabetical`, sorted by character code (upper case before lower).
QStringList roomsInOrder(const QList<VexoFunction> &functions, bool alphabetical);

// The categories of `functions`, each once, by weight.
QList<FunctionCategory> categoriesInOrder(const QList<VexoFunction> &functions);

} // namespace functiongrouping
