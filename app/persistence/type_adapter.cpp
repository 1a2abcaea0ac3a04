/*
 * Finds a record's fields by number and checks their kinds for the adapters' readers. required
 * demands the given kind. optional also lets a null through.
 */
#include "persistence/type_adapter.h"

const TypedValue &RecordFields::value(std::uint8_t number) const {
    // A shared static null lets an absent field be returned by reference like a present one.
    static const TypedValue null;
    // Searching from the end makes the last pair with a repeated number win.
    for (qsizetype i = m_pairs.size(); i-- > 0;) {
        if (m_pairs[i].first == number)
            return m_pairs[i].second;
    }
    return null;
}

const TypedValue &RecordFields::required(std::uint8_t number, TypedValue::Kind kind,
                                         QLatin1StringView field) const {
    const TypedValue &found = value(number);
    if (found.kind() != kind) {
        throw StoreError(QStringLiteral("Required field %1 (%2) is %3.")
                             .arg(number)
                             .arg(field)
                             .arg(found.isNull() ? QStringLiteral("missing") : found.typeName()));
    }
    return found;
}

const TypedValue &RecordFields::optional(std::uint8_t number, TypedValue::Kind kind,
                                         QLatin1StringView field) const {
    const TypedValue &found = value(number);
    if (!found.isNull() && found.kind() != kind) {
        throw StoreError(
            QStringLiteral("Field %1 (%2) is %3.").arg(number).arg(field).arg(found.typeName()));
    }
    return found;
}
