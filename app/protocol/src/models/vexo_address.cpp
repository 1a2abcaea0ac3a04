#include "protocol/src/models/vexo_address.h"

#include "protocol/src/models/text_hash.h"

int VexoAddress::id() const {
    // "<centralUnit>-<vexoFunctionType>-<load>", hashed as it is written:
    // ids are looked up on every report and hash lookup.
    TextHasher hasher;
    hasher.addDecimal(centralUnit);
    hasher.add(u"-");
    hasher.addDecimal(vexoFunctionType);
    hasher.add(u"-");
    hasher.addDecimal(load);
    return hasher.result();
}

QString VexoAddress::toString() const {
    return QStringLiteral("VexoAddress{centralUnit: %1, vexoFunctionType: %2, load: %3}")
        .arg(centralUnit)
        .arg(vexoFunctionType)
        .arg(load);
}
