/*
 * Reads list fields for the entity adapters. A field is accepted either as a typed list of the
 * wanted kind or as an untyped list whose every element has that kind. Anything else is handed to
 * RecordFields::required, which reports the mismatch.
 */
#include "persistence/records/entity_fields.h"

namespace entityfields {

namespace {

template<class T, class Get>
QList<T> elementsOf(const RecordFields &f, std::uint8_t n, Name name, Kind listKind,
                    Kind elementKind, Get get) {
    const TypedValue &v = f.value(n);
    if (v.kind() == Kind::List) {
        QList<T> out;
        out.reserve(v.toList().size());
        for (const TypedValue &element : v.toList()) {
            // One element of another kind stops the copy, and the size check below then rejects
            // the whole list.
            if (element.kind() != elementKind)
                break;
            out.append(get(element));
        }
        // For example, in an integer list of three whose second element is text, out holds 1
        // element against 3, so the code falls through to the error report.
        if (out.size() == v.toList().size())
            return out;
    }
    // Not a list of the element kind: report it as the required kind.
    f.required(n, listKind, name);
    return {};
}

} // namespace

QList<qint64> integerList(const RecordFields &f, std::uint8_t n, Name name) {
    const TypedValue &v = f.value(n);
    // A typed list of the right kind is returned as it is, without copying each element.
    if (v.kind() == Kind::IntegerList)
        return v.toIntegerList();
    return elementsOf<qint64>(f, n, name, Kind::IntegerList, Kind::Integer,
                              [](const TypedValue &e) { return e.toInteger(); });
}

QStringList textList(const RecordFields &f, std::uint8_t n, Name name) {
    const TypedValue &v = f.value(n);
    if (v.kind() == Kind::TextList)
        return v.toTextList();
    return elementsOf<QString>(f, n, name, Kind::TextList, Kind::Text,
                               [](const TypedValue &e) { return e.toText(); });
}

} // namespace entityfields
