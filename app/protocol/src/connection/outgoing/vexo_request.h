#pragma once

// One command for the central unit. Requests are immutable values shared as
// VexoRequestPtr, so events carry them without copying; two requests are
// equal when they are of the same class and hold the same fields.

#include "protocol/src/utils/byte_writer.h"

#include <QByteArray>

#include <memory>
#include <typeinfo>

class VexoRequest {
public:
    virtual ~VexoRequest() = default;

    // Appends this request's bytes to writer; returns everything written so far.
    virtual QByteArray toRequest(ByteWriter &writer) const = 0;

    // This request's bytes on their own.
    QByteArray toRequest() const {
        ByteWriter writer;
        return toRequest(writer);
    }

    friend bool operator==(const VexoRequest &a, const VexoRequest &b) {
        return typeid(a) == typeid(b) && a.sameFields(b);
    }

protected:
    VexoRequest() = default;
    VexoRequest(const VexoRequest &) = default;
    VexoRequest &operator=(const VexoRequest &) = delete;

    // Called with a request of the same class only.
    virtual bool sameFields(const VexoRequest &other) const = 0;
};

using VexoRequestPtr = std::shared_ptr<const VexoRequest>;

// Equal when both are absent or both hold equal requests.
inline bool sameRequest(const VexoRequestPtr &a, const VexoRequestPtr &b) {
    if (!a || !b)
        return !a && !b;
    return a == b || *a == *b;
}
