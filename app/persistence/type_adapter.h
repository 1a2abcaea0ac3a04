#pragma once

#include "persistence/typed_value.h"

#include <QLatin1StringView>

#include <cstdint>
#include <memory>
#include <typeinfo>

// The numbered fields of one record, as its payload holds them: the writer
// adds them in the record type's declared order; the reader finds each by
// number, a later pair with the same number winning, an absent one null.
class RecordFields {
public:
    using Pair = std::pair<std::uint8_t, TypedValue>;

    RecordFields() = default;
    explicit RecordFields(QList<Pair> pairs)
        : m_pairs(std::move(pairs)) {}

    RecordFields &add(std::uint8_t number, TypedValue value) {
        m_pairs.emplaceBack(number, std::move(value));
        return *this;
    }

    const QList<Pair> &pairs() const noexcept { return m_pairs; }

    // The value of field `number`, null when it does not occur.
    const TypedValue &value(std::uint8_t number) const;

    // The value of a required field: StoreError unless it is present with
    // `kind`. `field` names it in the message.
    const TypedValue &required(std::uint8_t number, TypedValue::Kind kind,
                               QLatin1StringView field) const;

    // The value of a field that may be null: StoreError unless it is null or of `kind`.
    const TypedValue &optional(std::uint8_t number, TypedValue::Kind kind,
                               QLatin1StringView field) const;

private:
    QList<Pair> m_pairs;
};

// Reads and writes the payload of one record type. Type ids 0 to 223; the
// type byte in the file is the id + 32. An adapter must not keep state that
// a read or a write changes.
class TypeAdapter {
public:
    virtual ~TypeAdapter() = default;

    virtual int typeId() const = 0;

    // The record's type is exactly the adapter's type.
    virtual bool isExactType(const StoreRecord &record) const = 0;
    // The record is an instance of the adapter's type (or a type derived from it).
    virtual bool isInstance(const StoreRecord &record) const = 0;

    // Every field of the record, in the declared order, nulls included.
    virtual RecordFields write(const StoreRecord &record) const = 0;
    // Builds the record; throws StoreError for a missing or mistyped required field.
    virtual StoreRecordPtr read(const RecordFields &fields) const = 0;
};

// The adapter of record type R: derive from it and give the id and the two
// conversions.
//
//     class PreferencesAdapter : public RecordAdapter<PreferencesEntity> {
//         int typeId() const override { return 8; }
//         RecordFields writeRecord(const PreferencesEntity &e) const override;
//         std::shared_ptr<PreferencesEntity> readRecord(const RecordFields &f) const override;
//     };
template<std::derived_from<StoreRecord> R>
class RecordAdapter : public TypeAdapter {
public:
    bool isExactType(const StoreRecord &record) const final { return typeid(record) == typeid(R); }
    bool isInstance(const StoreRecord &record) const final {
        return dynamic_cast<const R *>(&record) != nullptr;
    }
    RecordFields write(const StoreRecord &record) const final {
        return writeRecord(static_cast<const R &>(record));
    }
    StoreRecordPtr read(const RecordFields &fields) const final { return readRecord(fields); }

protected:
    virtual RecordFields writeRecord(const R &record) const = 0;
    virtual std::shared_ptr<R> readRecord(const RecordFields &fields) const = 0;
};
