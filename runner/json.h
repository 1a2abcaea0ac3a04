// A small JSON reader and writer for the arguments and results of plug-in
// method calls (the program has no other JSON library).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    using Object = std::map<std::string, JsonValue, std::less<>>;

    JsonValue() = default; // null
    explicit JsonValue(bool value)
        : value_(value) {}
    explicit JsonValue(double value)
        : value_(value) {}
    explicit JsonValue(std::string value)
        : value_(std::move(value)) {}
    explicit JsonValue(Array value)
        : value_(std::move(value)) {}
    explicit JsonValue(Object value)
        : value_(std::move(value)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    const bool *AsBool() const { return std::get_if<bool>(&value_); }
    const double *AsNumber() const { return std::get_if<double>(&value_); }
    const std::string *AsString() const { return std::get_if<std::string>(&value_); }
    const Array *AsArray() const { return std::get_if<Array>(&value_); }
    const Object *AsObject() const { return std::get_if<Object>(&value_); }

    // The member `name` of an object; null for a missing member or a value
    // that is not an object.
    const JsonValue &operator[](std::string_view name) const;

    bool operator==(const JsonValue &) const = default;

private:
    std::variant<std::monostate, bool, double, std::string, Array, Object> value_;
};

// The value of a complete JSON text; nothing for malformed input, trailing
// garbage or nesting deeper than 64 levels.
std::optional<JsonValue> ParseJson(std::string_view text);

// `text` as a JSON string literal, quotes included.
std::string JsonQuote(std::string_view text);
