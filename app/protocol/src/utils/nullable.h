#pragma once

// A replacement value that may itself be nothing. copyWith takes a clearable
// field as std::optional<Nullable<T>>: an absent optional keeps the field,
// Nullable<T>() clears it, Nullable<T>(value) sets it.

#include <optional>
#include <utility>

template<class T>
class Nullable {
public:
    // Holds nothing: the field is cleared.
    Nullable() = default;
    Nullable(T value)
        : m_value(std::move(value)) {}
    Nullable(std::optional<T> value)
        : m_value(std::move(value)) {}

    const std::optional<T> &value() const noexcept { return m_value; }
    bool isNull() const noexcept { return !m_value.has_value(); }

    friend bool operator==(const Nullable &, const Nullable &) = default;

private:
    std::optional<T> m_value;
};
