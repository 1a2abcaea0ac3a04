#pragma once

// Base of the decoded status messages: what a function was doing when the
// unit last told us. Never modified after decoding and passed around as
// std::shared_ptr<const Report>; an update is always a fresh object.

#include "protocol/src/models/vexo_address.h"
#include "protocol/src/utils/report_texts.h"
#include "utils/printable_error.h"

#include <QString>

#include <memory>
#include <optional>

enum class ReportKind { Relay, Mood, Dimmer, Ventilation, Rgb, TunableWhite, Motor, Sensor, Audio };

class Report {
public:
    virtual ~Report() = default;

    ReportKind kind() const noexcept { return m_kind; }
    const VexoAddress &address() const noexcept { return m_address; }
    // 0 = no error; any other value is the error code the function shows.
    int status() const noexcept { return m_status; }
    // The key under which the connection state keeps the newest report.
    int id() const { return m_address.id(); }

    // The state as the card's status line.
    virtual QString getDisplayValue(const ReportTexts &texts) const = 0;
    // Whether the function counts as on.
    virtual bool active() const = 0;
    // The short value shown beside the icon; only sensors have one.
    virtual std::optional<QString> actionValue() const { return std::nullopt; }

    // The same report with another status byte (the reader takes a report's
    // final status from behind its body).
    std::shared_ptr<const Report> withStatus(int status) const;

    // Same kind, address, status and body.
    friend bool operator==(const Report &a, const Report &b);

protected:
    Report(ReportKind kind, const VexoAddress &address, int status)
        : m_kind(kind)
        , m_address(address)
        , m_status(status) {}
    Report(const Report &) = default;
    Report &operator=(const Report &) = delete;

    virtual std::shared_ptr<Report> clone() const = 0;
    // Called with a report of the same kind only.
    virtual bool sameBody(const Report &other) const = 0;

private:
    ReportKind m_kind;
    VexoAddress m_address;
    int m_status = 0;
};

// A report body that cannot be read: too short, or a coded value outside its table.
class ReportParseException : public PrintableError {
public:
    explicit ReportParseException(const QString &message)
        : PrintableError(QStringLiteral("ReportParseException: ") + message)
        , m_message(message) {}

    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

// A function type that has no report class.
class ReportHandlerNotImplementedException : public PrintableError {
public:
    explicit ReportHandlerNotImplementedException(int vexoFunctionType)
        : PrintableError(QStringLiteral("ReportHandlerNotImplementedException{vexoFunctionType: ") +
                         QString::number(vexoFunctionType) + u'}')
        , m_vexoFunctionType(vexoFunctionType) {}

    int vexoFunctionType() const noexcept { return m_vexoFunctionType; }

private:
    int m_vexoFunctionType;
};

// A function type number that no FunctionType has.
class ReportVexoTypeParseException : public PrintableError {
public:
    ReportVexoTypeParseException()
        : PrintableError(QStringLiteral("ReportVexoTypeParseException")) {}
};
