/*
 * Validates JSON answers and reads their values with exact types, and reports each mismatch as a
 * JsonTypeError that names where in the answer it happened. parseStrictJson has Qt parse the text,
 * then scans the raw bytes again to refuse whole numbers from 2^53 on that are written with a
 * fraction or an exponent. JsonFields wraps one object together with its path, so each accessor
 * checks the value's JSON type and can build messages such as `user.language is missing`. A nested
 * object gets its own JsonFields with the longer path, and array elements are named through
 * jsonIndexPath.
 */
#include "protocol/src/api/strict_json.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QVariant>

#include <cmath>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isNumberChar(char c) {
    return isDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

// A well-formed JSON number written with a fraction or an exponent.
bool isNonIntegerNumber(QByteArrayView token) {
    qsizetype i = 0;
    const qsizetype n = token.size();
    // Advances i over a run of digits and tells whether the run held at least one digit.
    auto digits = [&] {
        const qsizetype from = i;
        while (i < n && isDigit(token[i]))
            ++i;
        return i > from;
    };
    if (i < n && token[i] == '-')
        ++i;
    // A leading zero stands alone: "01" leaves i at 1 of 2 bytes, so the final check refuses it.
    // Any other integer part needs at least one digit.
    if (i < n && token[i] == '0')
        ++i;
    else if (!digits())
        return false;
    bool fractionOrExponent = false;
    if (i < n && token[i] == '.') {
        ++i;
        if (!digits())
            return false;
        fractionOrExponent = true;
    }
    if (i < n && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < n && (token[i] == '+' || token[i] == '-'))
            ++i;
        if (!digits())
            return false;
        fractionOrExponent = true;
    }
    // Both malformed text and plain integers give false. "-0.5e+3" gives true, while "12" gives
    // false because it has neither a fraction nor an exponent.
    return i == n && fractionOrExponent;
}

// Qt stores a whole number as a 64-bit integer even when it is written with a
// fraction or an exponent, after reading it as a double: from 2^53 on that
// value may already be rounded. Such a literal makes the whole text suspect,
// since nothing tells which key it belongs to.
void checkNoRoundedIntegers(QByteArrayView json) {
    constexpr double exactLimit = 9007199254740992.0;    // 2^53
    constexpr double int64Limit = 9223372036854775808.0; // 2^63
    const qsizetype n = json.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = json[i];
        // Strings are skipped whole, with an escape taking two bytes, so digits inside keys or
        // text are never read as numbers.
        if (c == '"') {
            ++i;
            while (i < n && json[i] != '"')
                i += json[i] == '\\' ? 2 : 1;
            ++i;
        } else if (c == '-' || isDigit(c)) {
            qsizetype j = i + 1;
            // The token takes every byte that may appear in a number and is then judged as a
            // whole; a malformed run simply does not count as a non-integer literal.
            while (j < n && isNumberChar(json[j]))
                ++j;
            const QByteArrayView token = json.sliced(i, j - i);
            if (isNonIntegerNumber(token)) {
                const double value = qAbs(token.toByteArray().toDouble());
                // "1e16" is whole and above 2^53 (about 9.007e15), so the text is refused. "1e3"
                // passes because it is below the limit, and "2.5e20" passes because it is at or
                // above 2^63.
                if (value >= exactLimit && value < int64Limit && value == std::floor(value))
                    throw JsonTypeError(
                        QStringLiteral("a whole number from 2^53 on is not written as an integer"));
            }
            i = j;
        } else {
            ++i;
        }
    }
}

QString joinedPath(const QString &path, QStringView key) {
    // An empty path leaves keys bare: path "" with key "user" gives "user", and path "user" with
    // key "language" gives "user.language".
    return path.isEmpty() ? key.toString() : path + u'.' + key.toString();
}

// An empty path names the whole answer, giving for example "the answer must be an object".
[[noreturn]] void typeError(const QString &path, const char *expected) {
    throw JsonTypeError((path.isEmpty() ? QStringLiteral("the answer") : path) +
                        QStringLiteral(" must be ") + QLatin1StringView(expected));
}

} // namespace

QJsonValue parseStrictJson(QByteArrayView json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
        throw JsonTypeError(QStringLiteral("the answer is not JSON (") + error.errorString() +
                            u')');
    // Runs only after Qt has accepted the text, so the byte scan can rely on well-formed strings
    // and numbers.
    checkNoRoundedIntegers(json);
    if (document.isArray())
        return document.array();
    return document.object();
}

qint64 jsonInteger(const QJsonValue &value, const QString &path) {
    // Whole numbers within 64 bits are the values Qt stores as integers.
    if (!value.isDouble() || value.toVariant().typeId() != QMetaType::LongLong)
        typeError(path, "an int");
    return value.toInteger();
}

QJsonArray jsonArray(const QJsonValue &value, const QString &path) {
    if (!value.isArray())
        typeError(path, "an array");
    return value.toArray();
}

QString jsonIndexPath(const QString &path, qsizetype index) {
    return path + u'[' + QString::number(index) + u']';
}

JsonFields::JsonFields(const QJsonValue &value, QString path)
    : m_path(std::move(path)) {
    if (!value.isObject())
        typeError(m_path, "an object");
    m_object = value.toObject();
}

QString JsonFields::pathOf(QStringView key) const {
    return joinedPath(m_path, key);
}

QJsonValue JsonFields::required(QStringView key) const {
    const auto found = m_object.constFind(key);
    // A key that is present with a null value is returned here, not treated as missing; only
    // optionalInteger treats null as absent.
    if (found == m_object.constEnd())
        throw JsonTypeError(pathOf(key) + QStringLiteral(" is missing"));
    return *found;
}

qint64 JsonFields::integer(QStringView key) const {
    return jsonInteger(required(key), pathOf(key));
}

std::optional<qint64> JsonFields::optionalInteger(QStringView key) const {
    const QJsonValue value = m_object.value(key);
    // A missing key reads as undefined here, so no missing-key error is raised; any other value
    // must still be an exact int.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return jsonInteger(value, pathOf(key));
}

QString JsonFields::text(QStringView key) const {
    const QJsonValue value = required(key);
    if (!value.isString())
        typeError(pathOf(key), "text");
    return value.toString();
}

bool JsonFields::flag(QStringView key) const {
    const QJsonValue value = required(key);
    if (!value.isBool())
        typeError(pathOf(key), "true or false");
    return value.toBool();
}

JsonFields JsonFields::object(QStringView key) const {
    // The nested object's failures carry this object's path plus the key, for example `user` and
    // then `user.language`.
    return {required(key), pathOf(key)};
}

QJsonArray JsonFields::array(QStringView key) const {
    return jsonArray(required(key), pathOf(key));
}
