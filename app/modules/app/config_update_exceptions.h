#pragma once

// Failures of the configuration update check; `error` is the printed form of
// the failure that ended it.

#include "utils/printable_error.h"

#include <QString>

class CheckLocalConfigUpdateException : public PrintableError {
public:
    explicit CheckLocalConfigUpdateException(const QString &error)
        : PrintableError(QStringLiteral("CheckLocalConfigUpdateException {error: ") + error + u'}')
        , m_error(error) {}

    const QString &error() const noexcept { return m_error; }

private:
    QString m_error;
};

class CheckCloudConfigUpdateException : public PrintableError {
public:
    explicit CheckCloudConfigUpdateException(const QString &error)
        : PrintableError(QStringLiteral("CheckCloudConfigUpdateException{error: ") + error + u'}')
        , m_error(error) {}

    const QString &error() const noexcept { return m_error; }

private:
    QString m_error;
};
