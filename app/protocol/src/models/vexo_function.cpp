#include "protocol/src/models/vexo_function.h"

#include "protocol/src/models/text_hash.h"

int VexoFunction::id() const {
    // "{" + address.toString() + ".id}-" + room, hashed as it is written
    // rather than built: every list of functions looks their ids up.
    TextHasher hasher;
    hasher.add(u"{VexoAddress{centralUnit: ");
    hasher.addDecimal(address.centralUnit);
    hasher.add(u", vexoFunctionType: ");
    hasher.addDecimal(address.vexoFunctionType);
    hasher.add(u", load: ");
    hasher.addDecimal(address.load);
    hasher.add(u"}.id}-");
    hasher.add(room);
    return hasher.result();
}

FunctionCategory VexoFunction::category() const {
    if (!categoryNumber)
        return vexoFunctionCategory;
    return functionCategoryFromCategoryNumber(*categoryNumber).value_or(FunctionCategory::UNKNOWN);
}
