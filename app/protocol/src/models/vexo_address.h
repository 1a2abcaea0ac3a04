#pragma once

// Where a function lives on the bus.

#include <QHashFunctions>
#include <QString>

struct VexoAddress {
    int centralUnit = 0;      // -1 for camera entries
    int vexoFunctionType = 0; // the FunctionType number, not the enum
    int load = 0;

    // Hash of "centralUnit-vexoFunctionType-load"; stored, so the text is fixed.
    int id() const;

    // "VexoAddress{centralUnit: 1, vexoFunctionType: 1, load: 5}"
    QString toString() const;

    // Two addresses are the same when their ids are.
    friend bool operator==(const VexoAddress &a, const VexoAddress &b) { return a.id() == b.id(); }
};

inline size_t qHash(const VexoAddress &address, size_t seed = 0) {
    return qHash(address.id(), seed);
}
