/*
 * Out-of-line parts of the stored-value model: readable C++ type names for messages, validation of
 * big-integer text, the two named constructors that have no implicit form, the wording of type
 * errors, and value equality. Error messages go through typeName, which prefers a record's own
 * name over the generic kind name.
 */
#include "persistence/typed_value.h"

#include <cxxabi.h>

#include <cstdlib>

// __cxa_demangle returns a malloc'd buffer, or null with a nonzero status on failure; then the raw
// mangled name is used. std::free(nullptr) does nothing, so the free is unconditional.
QString storeTypeName(const std::type_info &type) {
    int status = 0;
    char *demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString name = QString::fromUtf8(status == 0 && demangled ? demangled : type.name());
    std::free(demangled);
    return name;
}

QString StoreRecord::typeName() const {
    // typeid on the dereferenced object yields the dynamic type, so subclasses report their own
    // name.
    return storeTypeName(typeid(*this));
}

// Accepts an optional leading "-" followed by at least one ASCII digit: "-12" and "007" pass,
// while "", "-", "+5" and "1.0" fail.
static bool isDecimal(const QString &text) {
    const qsizetype start = text.startsWith(u'-') ? 1 : 0;
    if (text.size() == start)
        return false;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    }
    return true;
}

BigInteger::BigInteger(const QString &decimal)
    : m_decimal(decimal) {
    // The text is stored before it is checked; on failure the exception propagates and no object
    // exists.
    if (!isDecimal(decimal))
        throw StoreError(QStringLiteral("Not a decimal integer: \"%1\".").arg(decimal));
}

BigInteger::BigInteger(qint64 value)
    : m_decimal(QString::number(value)) {}

TypedValue TypedValue::bytes(QByteArray bytes) {
    TypedValue value;
    value.m_data = std::move(bytes);
    return value;
}

TypedValue TypedValue::map(TypedMap map) {
    TypedValue value;
    value.m_data = std::move(map);
    return value;
}

QString TypedValue::kindName(Kind kind) {
    switch (kind) {
    case Kind::Null:
        return QStringLiteral("null");
    case Kind::Integer:
        return QStringLiteral("integer");
    case Kind::Double:
        return QStringLiteral("double");
    case Kind::Boolean:
        return QStringLiteral("boolean");
    case Kind::Text:
        return QStringLiteral("text");
    case Kind::Bytes:
        return QStringLiteral("byte list");
    case Kind::IntegerList:
        return QStringLiteral("integer list");
    case Kind::DoubleList:
        return QStringLiteral("double list");
    case Kind::BooleanList:
        return QStringLiteral("boolean list");
    case Kind::TextList:
        return QStringLiteral("text list");
    case Kind::List:
        return QStringLiteral("list");
    case Kind::Map:
        return QStringLiteral("map");
    case Kind::References:
        return QStringLiteral("list of box references");
    case Kind::DateTime:
        return QStringLiteral("date-time");
    case Kind::BigInteger:
        return QStringLiteral("big integer");
    case Kind::Record:
        return QStringLiteral("record");
    }
    return {};
}

QString TypedValue::typeName() const {
    // A record value names its concrete class rather than just "record".
    if (const auto *record = std::get_if<StoreRecordPtr>(&m_data))
        return (*record)->typeName();
    return kindName(kind());
}

void TypedValue::throwTypeError(const QString &wanted) const {
    throw StoreTypeError(
        QStringLiteral("Expected a value of type %1, found %2.").arg(wanted, typeName()));
}

bool operator==(const TypedValue &a, const TypedValue &b) {
    if (a.kind() == TypedValue::Kind::Record && b.kind() == TypedValue::Kind::Record)
        return a.toRecord() == b.toRecord() || a.toRecord()->equals(*b.toRecord());
    return a.m_data == b.m_data;
}
