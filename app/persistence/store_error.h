#pragma once

#include "utils/printable_error.h"

// The store's error: one message text, printed as it stands.
class StoreError : public PrintableError {
public:
    explicit StoreError(QString message)
        : PrintableError(std::move(message)) {}
};

// A stored value read as a kind it is not (a box holding another record type).
class StoreTypeError : public PrintableError {
public:
    explicit StoreTypeError(QString message)
        : PrintableError(std::move(message)) {}
};

// A position outside 0 to length - 1.
class StoreRangeError : public PrintableError {
public:
    StoreRangeError(qsizetype position, qsizetype length)
        : PrintableError(QStringLiteral("Position %1 is out of range for a box of %2 entries.")
                             .arg(position)
                             .arg(length)) {}
};
