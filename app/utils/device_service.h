#pragma once

// The computer's name, as the cloud set-up gives it to the device it creates.

#include "utils/printable_error.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>

class DeviceNameRetrievalException : public PrintableError {
public:
    // `error` is the underlying failure's printed form.
    explicit DeviceNameRetrievalException(const QString &error)
        : PrintableError(QLatin1String("DeviceNameRetrievalException{error: ") + error + u'}')
        , m_error(error) {}

    const QString &error() const noexcept { return m_error; }

private:
    QString m_error;
};

class DeviceService {
public:
    // Answers the name or throws; a test hands in its own.
    using NameLookup = std::function<QString()>;

    // Looks the name up in the host's network configuration.
    DeviceService();
    explicit DeviceService(NameLookup lookup);

    // The computer's fully qualified DNS name. Any failure, an empty name
    // included, comes back as DeviceNameRetrievalException.
    QCoro::Task<QString> getName() const;

    // The host name joined with the DNS domain when there is one.
    static QString systemName();

private:
    NameLookup m_lookup;
};
