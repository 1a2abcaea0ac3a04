#pragma once

#include "persistence/box_key.h"
#include "persistence/store_error.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <memory>
#include <optional>
#include <typeinfo>
#include <utility>
#include <variant>

class TypedValue;

// A C++ type's readable name, for messages.
QString storeTypeName(const std::type_info &type);

// Base of the application's records, which the store writes through the
// adapter registered for their type.
class StoreRecord {
public:
    virtual ~StoreRecord() = default;

    // True pins the record to its first box and key: a later attempt to
    // store that same object under another box or key is refused.
    virtual bool bindsToEntry() const { return false; }

    // Records compare by identity unless their type says otherwise.
    virtual bool equals(const StoreRecord &other) const { return this == &other; }

    // The record's type as error messages show it.
    virtual QString typeName() const;

private:
    friend class Box;
    struct Binding {
        QString box;
        BoxKey key;
    };
    std::optional<Binding> m_binding;
};

// An integer of any size, kept as its decimal text ("-" first for negatives).
class BigInteger {
public:
    // Throws StoreError unless the text is an optional "-" and decimal digits.
    explicit BigInteger(const QString &decimal);
    explicit BigInteger(qint64 value);

    const QString &decimal() const noexcept { return m_decimal; }
    friend bool operator==(const BigInteger &, const BigInteger &) = default;

private:
    QString m_decimal;
};

// Keys of entries of one box.
struct BoxReferences {
    QString boxName;
    QList<BoxKey> keys;
    friend bool operator==(const BoxReferences &, const BoxReferences &) = default;
};

using TypedList = QList<TypedValue>;
using TypedMap = QList<std::pair<TypedValue, TypedValue>>; // in the map's order
using StoreRecordPtr = std::shared_ptr<StoreRecord>;

// One stored value: null, a number, a boolean, a text, a list, a map, a
// date-time, a big integer or an application record. Reading a value as a
// kind it is not throws StoreTypeError.
class TypedValue {
public:
    enum class Kind {
        Null,
        Integer,
        Double,
        Boolean,
        Text,
        Bytes,
        IntegerList,
        DoubleList,
        BooleanList,
        TextList,
        List,
        Map,
        References,
        DateTime,
        BigInteger,
        Record,
    };

    TypedValue() = default;
    TypedValue(std::nullptr_t) {}
    TypedValue(bool value)
        : m_data(value) {}
    template<std::integral T>
    requires(!std::same_as<T, bool>) TypedValue(T value)
        : m_data(qint64(value)) {}
    TypedValue(double value)
        : m_data(value) {}
    TypedValue(const QString &text)
        : m_data(text) {}
    TypedValue(const char *utf8)
        : m_data(QString::fromUtf8(utf8)) {}
    TypedValue(QList<qint64> list)
        : m_data(std::move(list)) {}
    TypedValue(QList<double> list)
        : m_data(std::move(list)) {}
    TypedValue(QList<bool> list)
        : m_data(std::move(list)) {}
    TypedValue(QStringList list)
        : m_data(std::move(list)) {}
    TypedValue(TypedList list)
        : m_data(std::move(list)) {}
    TypedValue(BoxReferences references)
        : m_data(std::move(references)) {}
    TypedValue(const QDateTime &dateTime)
        : m_data(dateTime) {}
    TypedValue(BigInteger value)
        : m_data(std::move(value)) {}
    template<std::derived_from<StoreRecord> R>
    TypedValue(std::shared_ptr<R> record)
        : m_data(StoreRecordPtr(std::move(record))) {
        if (!std::get<StoreRecordPtr>(m_data))
            m_data = std::monostate{};
    }

    // A byte list and a map have no implicit form (a QByteArray could be a text).
    static TypedValue bytes(QByteArray bytes);
    static TypedValue map(TypedMap map);

    Kind kind() const noexcept { return Kind(m_data.index()); }
    bool isNull() const noexcept { return kind() == Kind::Null; }

    qint64 toInteger() const { return get<qint64>(Kind::Integer); }
    double toDouble() const { return get<double>(Kind::Double); }
    bool toBool() const { return get<bool>(Kind::Boolean); }
    const QString &toText() const { return get<QString>(Kind::Text); }
    const QByteArray &toBytes() const { return get<QByteArray>(Kind::Bytes); }
    const QList<qint64> &toIntegerList() const { return get<QList<qint64>>(Kind::IntegerList); }
    const QList<double> &toDoubleList() const { return get<QList<double>>(Kind::DoubleList); }
    const QList<bool> &toBooleanList() const { return get<QList<bool>>(Kind::BooleanList); }
    const QStringList &toTextList() const { return get<QStringList>(Kind::TextList); }
    const TypedList &toList() const { return get<TypedList>(Kind::List); }
    const TypedMap &toMap() const { return get<TypedMap>(Kind::Map); }
    const BoxReferences &toReferences() const { return get<BoxReferences>(Kind::References); }
    const QDateTime &toDateTime() const { return get<QDateTime>(Kind::DateTime); }
    const BigInteger &toBigInteger() const { return get<BigInteger>(Kind::BigInteger); }
    const StoreRecordPtr &toRecord() const { return get<StoreRecordPtr>(Kind::Record); }

    // The record as R; StoreTypeError when the value is not an R.
    template<std::derived_from<StoreRecord> R>
    std::shared_ptr<R> toRecord() const {
        auto record = std::dynamic_pointer_cast<R>(toRecord());
        if (!record)
            throwTypeError(storeTypeName(typeid(R)));
        return record;
    }

    // The value's type as error messages show it.
    QString typeName() const;

    friend bool operator==(const TypedValue &a, const TypedValue &b);

private:
    using Data = std::variant<std::monostate, qint64, double, bool, QString, QByteArray,
                              QList<qint64>, QList<double>, QList<bool>, QStringList, TypedList,
                              TypedMap, BoxReferences, QDateTime, BigInteger, StoreRecordPtr>;

    template<class T>
    const T &get(Kind wanted) const {
        if (const T *value = std::get_if<T>(&m_data))
            return *value;
        throwTypeError(kindName(wanted));
    }
    [[noreturn]] void throwTypeError(const QString &wanted) const;
    static QString kindName(Kind kind);

    Data m_data;
};
