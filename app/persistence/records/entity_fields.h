#pragma once

// Typed access to the fields of a record payload for the entity adapters:
// a required field must be there with its kind, an optional one may also be
// null. Every mismatch throws StoreError naming the field.

#include "persistence/type_adapter.h"

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace entityfields {

using Kind = TypedValue::Kind;
using Name = QLatin1StringView;

inline qint64 integer(const RecordFields &f, std::uint8_t n, Name name) {
    return f.required(n, Kind::Integer, name).toInteger();
}

inline std::optional<qint64> optionalInteger(const RecordFields &f, std::uint8_t n, Name name) {
    const TypedValue &v = f.optional(n, Kind::Integer, name);
    return v.isNull() ? std::nullopt : std::optional<qint64>(v.toInteger());
}

inline std::optional<double> optionalDouble(const RecordFields &f, std::uint8_t n, Name name) {
    const TypedValue &v = f.optional(n, Kind::Double, name);
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

inline bool flag(const RecordFields &f, std::uint8_t n, Name name) {
    return f.required(n, Kind::Boolean, name).toBool();
}

inline std::optional<bool> optionalFlag(const RecordFields &f, std::uint8_t n, Name name) {
    const TypedValue &v = f.optional(n, Kind::Boolean, name);
    return v.isNull() ? std::nullopt : std::optional<bool>(v.toBool());
}

inline QString text(const RecordFields &f, std::uint8_t n, Name name) {
    return f.required(n, Kind::Text, name).toText();
}

inline std::optional<QString> optionalText(const RecordFields &f, std::uint8_t n, Name name) {
    const TypedValue &v = f.optional(n, Kind::Text, name);
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toText());
}

// A list written without an element type (type 10) holding only elements of
// the wanted kind is the same list.
QList<qint64> integerList(const RecordFields &f, std::uint8_t n, Name name);
QStringList textList(const RecordFields &f, std::uint8_t n, Name name);

template<class R>
std::shared_ptr<R> record(const RecordFields &f, std::uint8_t n, Name name) {
    return f.required(n, Kind::Record, name).toRecord<R>();
}

template<class R>
std::shared_ptr<R> optionalRecord(const RecordFields &f, std::uint8_t n, Name name) {
    const TypedValue &v = f.optional(n, Kind::Record, name);
    return v.isNull() ? nullptr : v.toRecord<R>();
}

// A null element is kept as a null pointer: it fails the conversion to the
// model, not the opening of the box.
template<class R>
QList<std::shared_ptr<R>> recordList(const TypedList &list) {
    QList<std::shared_ptr<R>> records;
    records.reserve(list.size());
    for (const TypedValue &element : list)
        records.append(element.isNull() ? nullptr : element.toRecord<R>());
    return records;
}

template<class R>
QList<std::shared_ptr<R>> recordList(const RecordFields &f, std::uint8_t n, Name name) {
    return recordList<R>(f.required(n, Kind::List, name).toList());
}

template<class R>
std::optional<QList<std::shared_ptr<R>>> optionalRecordList(const RecordFields &f, std::uint8_t n,
                                                            Name name) {
    const TypedValue &v = f.optional(n, Kind::List, name);
    if (v.isNull())
        return std::nullopt;
    return recordList<R>(v.toList());
}

// ---- writing

// An empty field list with room for `count` fields: a record's writer knows
// how many it adds.
inline RecordFields fieldsFor(qsizetype count) {
    QList<RecordFields::Pair> pairs;
    pairs.reserve(count);
    return RecordFields(std::move(pairs));
}

template<class T>
TypedValue orNull(const std::optional<T> &value) {
    return value ? TypedValue(*value) : TypedValue();
}

template<class R>
TypedValue list(const QList<std::shared_ptr<R>> &records) {
    TypedList values;
    values.reserve(records.size());
    for (const auto &record : records)
        values.append(TypedValue(record));
    return values;
}

} // namespace entityfields
