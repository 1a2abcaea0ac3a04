#pragma once

#include "utils/printable_error.h"

// A function was handed a value it cannot work with. The printed form names
// the argument and says what is wrong with it.
class ArgumentError : public PrintableError {
public:
    ArgumentError(const QString &name, const QString &message)
        : PrintableError(QStringLiteral("Invalid argument (%1): %2").arg(name, message))
        , m_name(name)
        , m_message(message) {}

    const QString &name() const noexcept { return m_name; }
    const QString &message() const noexcept { return m_message; }

private:
    QString m_name;
    QString m_message;
};
