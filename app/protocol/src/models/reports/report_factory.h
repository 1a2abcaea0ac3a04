#pragma once

// Makes the report that fits a function's type and lets it read its body.

#include "protocol/src/models/function_type.h"
#include "protocol/src/models/reports/report.h"
#include "protocol/src/utils/byte_reader.h"
#include "protocol/src/utils/monotonic_clock.h"

#include <memory>
#include <optional>

class ReportFactory {
public:
    // `reader` is positioned right after the status byte. Throws
    // ReportVexoTypeParseException when no FunctionType has the address's
    // type number, ReportHandlerNotImplementedException when the type has no
    // report class and ReportParseException when the body cannot be read.
    // A motor report's Motor counts as made at `now`.
    static std::shared_ptr<const Report> read(const VexoAddress &address, int status,
                                              ByteReader &reader, qint64 now = monotonicNowMs());

    // The kind of report a function type sends; none for types without one.
    static std::optional<ReportKind> kindForType(FunctionType type);
};
