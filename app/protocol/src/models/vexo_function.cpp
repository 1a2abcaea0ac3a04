#include "protocol/src/models/vexo_function.h"

#include "protocol/src/models/text_hash.h"

int VexoFunction::id() const {
    return textHash(u'{' + address.toString() + QStringLiteral(".id}-") + room);
}

FunctionCategory VexoFunction::category() const {
    if (!categoryNumber)
        return vexoFunctionCategory;
    return functionCategoryFromCategoryNumber(*categoryNumber).value_or(FunctionCategory::UNKNOWN);
}
