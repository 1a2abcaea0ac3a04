#pragma once

// Strict reading of JSON answers: every listed key must be there with its
// JSON type, and integers are exact 64-bit values.

#include "utils/printable_error.h"

#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// An answer that is not JSON, or not of the expected shape. The message
// names the place (for example `user.language` or `installations[2]`),
// never a value.
class JsonTypeError : public PrintableError {
public:
    explicit JsonTypeError(const QString &message)
        : PrintableError(QStringLiteral("JsonTypeError: ") + message) {}
};

// Parses a JSON text; throws JsonTypeError when it is not JSON.
//
// An int is a whole number within 64 bits. Integer literals are kept
// exactly; a whole number written with a fraction or an exponent ("3.0",
// "1e3") counts as an int too, as Qt reads it. From 2^53 on, such a literal
// may have been rounded on the way, so a text holding one is refused as a
// whole (nothing tells which key it belongs to).
QJsonValue parseStrictJson(QByteArrayView json);

// Typed access to the values of one JSON object; every failure is a
// JsonTypeError naming the key's path.
class JsonFields {
public:
    // `path` names the object in failures; empty for the answer itself.
    JsonFields(const QJsonValue &value, QString path);

    qint64 integer(QStringView key) const;
    std::optional<qint64> optionalInteger(QStringView key) const; // missing or null: none
    QString text(QStringView key) const;
    bool flag(QStringView key) const;
    JsonFields object(QStringView key) const;
    QJsonArray array(QStringView key) const;

    QString pathOf(QStringView key) const;
    const QJsonObject &json() const noexcept { return m_object; }

private:
    QJsonValue required(QStringView key) const;

    QJsonObject m_object;
    QString m_path;
};

// The value as an exact int (written as an integer literal within 64 bits).
qint64 jsonInteger(const QJsonValue &value, const QString &path);
// The value as an array.
QJsonArray jsonArray(const QJsonValue &value, const QString &path);
// "path[index]" for failures inside arrays.
QString jsonIndexPath(const QString &path, qsizetype index);
