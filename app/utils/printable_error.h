#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// Base of the system's typed exceptions. Each has one fixed printed form,
// which is what toString() returns and what a diagnostic line shows.
class PrintableError : public std::exception {
public:
    explicit PrintableError(QString text)
        : m_text(std::move(text))
        , m_utf8(m_text.toUtf8()) {}

    const QString &toString() const noexcept { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};
