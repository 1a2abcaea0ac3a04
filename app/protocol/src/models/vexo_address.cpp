#include "protocol/src/models/vexo_address.h"

#include "protocol/src/models/text_hash.h"

int VexoAddress::id() const {
    return textHash(QString::number(centralUnit) + u'-' + QString::number(vexoFunctionType) + u'-' +
                    QString::number(load));
}

QString VexoAddress::toString() const {
    return QStringLiteral("VexoAddress{centralUnit: %1, vexoFunctionType: %2, load: %3}")
        .arg(centralUnit)
        .arg(vexoFunctionType)
        .arg(load);
}
