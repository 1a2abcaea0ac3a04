/*
 * Test record types and adapters that store a record's fields unchanged and rebuild the record
 * from them. FieldsAdapter takes its type id at construction so one template can register several
 * record classes, and RequiredTextAdapter, with fixed id 3, checks field 0 before building a
 * FieldsRecord.
 */
#pragma once

// Small record types for the store tests: each keeps its fields as they are
// and compares by them.

#include "persistence/type_adapter.h"

#include <memory>

struct FieldsRecord : StoreRecord {
    FieldsRecord() = default;
    explicit FieldsRecord(RecordFields f)
        : fields(std::move(f)) {}
    bool equals(const StoreRecord &other) const override {
        const auto *same = dynamic_cast<const FieldsRecord *>(&other);
        // The typeid test makes equality exact: a DerivedRecord with the same fields is never
        // equal to a FieldsRecord, which dynamic_cast alone would allow.
        return same && typeid(*same) == typeid(*this) && same->fields.pairs() == fields.pairs();
    }
    RecordFields fields;
};

struct DerivedRecord : FieldsRecord {
    using FieldsRecord::FieldsRecord;
};

struct MoreDerivedRecord : DerivedRecord {
    using DerivedRecord::DerivedRecord;
};

// Stays bound to the entry under which it was first stored.
struct BoundRecord : FieldsRecord {
    using FieldsRecord::FieldsRecord;
    bool bindsToEntry() const override { return true; }
};

struct UnregisteredRecord : StoreRecord {};

template<class R>
class FieldsAdapter : public RecordAdapter<R> {
public:
    explicit FieldsAdapter(int typeId)
        : m_typeId(typeId) {}
    int typeId() const override { return m_typeId; }

protected:
    RecordFields writeRecord(const R &record) const override { return record.fields; }
    std::shared_ptr<R> readRecord(const RecordFields &fields) const override {
        return std::make_shared<R>(fields);
    }

private:
    int m_typeId;
};

// A record with one required text field, 0.
class RequiredTextAdapter : public RecordAdapter<FieldsRecord> {
public:
    int typeId() const override { return 3; }

protected:
    RecordFields writeRecord(const FieldsRecord &record) const override { return record.fields; }
    std::shared_ptr<FieldsRecord> readRecord(const RecordFields &fields) const override {
        // The check runs before make_shared, so a record is built only after it returns.
        fields.required(0, TypedValue::Kind::Text, QLatin1StringView("name"));
        return std::make_shared<FieldsRecord>(fields);
    }
};

template<class R = FieldsRecord>
std::shared_ptr<R> recordOf(RecordFields fields) {
    return std::make_shared<R>(std::move(fields));
}
