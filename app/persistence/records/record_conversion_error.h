#pragma once

#include "utils/printable_error.h"

// A stored record that cannot become its model: a number or a name that
// matches no value of its enum, or a missing element of a list.
class RecordConversionError : public PrintableError {
public:
    explicit RecordConversionError(QString message)
        : PrintableError(std::move(message)) {}
};
