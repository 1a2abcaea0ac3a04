/*
 * Parses JSON text with a recursive-descent Parser that holds a view of the text and one cursor,
 * which never passes the end of the text. Document parses one value and then allows only
 * whitespace. Value picks a branch from the first character. Arrays and objects recurse with a
 * depth one higher, strings decode escapes into UTF-8 bytes, and numbers are checked against the
 * JSON grammar before strtod converts them. Every failure returns nullopt up the whole chain.
 * Lookup by member name and quoting for output complete the module.
 */
#include "json.h"

#include <cmath>
#include <cstdlib>

namespace {

// A value reached at depth 64 is refused, so containers may open at depths 0 through 63, and any
// element inside a container at depth 63 fails; this also bounds the recursion.
constexpr int kMaxDepth = 64;

class Parser {
public:
    explicit Parser(std::string_view text)
        : text_(text) {}

    // "1 x" parses the 1 and skips the space, but the cursor stops at 'x' rather than the end, so
    // the whole document is refused.
    std::optional<JsonValue> Document() {
        auto value = Value(0);
        SkipSpace();
        if (!value || position_ != text_.size()) {
            return std::nullopt;
        }
        return value;
    }

private:
    // Only the four JSON whitespace characters are skipped; form feeds or other control characters
    // make the next step fail.
    void SkipSpace() {
        while (position_ < text_.size() && (text_[position_] == ' ' || text_[position_] == '\t' ||
                                            text_[position_] == '\n' || text_[position_] == '\r')) {
            ++position_;
        }
    }

    // substr clamps at the end of the text, so a literal that runs past the end simply compares
    // unequal and the cursor stays put.
    bool Consume(std::string_view literal) {
        if (text_.substr(position_, literal.size()) != literal) {
            return false;
        }
        position_ += literal.size();
        return true;
    }

    // The default branch sends every other character to Number, which refuses anything that does
    // not start with '-' or a digit.
    std::optional<JsonValue> Value(int depth) {
        if (depth >= kMaxDepth) {
            return std::nullopt;
        }
        SkipSpace();
        if (position_ >= text_.size()) {
            return std::nullopt;
        }
        switch (text_[position_]) {
        case 'n':
            // "nul" fails here, while "nullx" matches "null" and then fails in the caller because
            // of the trailing 'x'.
            return Consume("null") ? std::optional<JsonValue>(JsonValue()) : std::nullopt;
        case 't':
            return Consume("true") ? std::optional<JsonValue>(JsonValue(true)) : std::nullopt;
        case 'f':
            return Consume("false") ? std::optional<JsonValue>(JsonValue(false)) : std::nullopt;
        case '"': {
            auto text = String();
            return text ? std::optional<JsonValue>(JsonValue(std::move(*text))) : std::nullopt;
        }
        case '[':
            return ArrayValue(depth);
        case '{':
            return ObjectValue(depth);
        default:
            return Number();
        }
    }

    // The cursor is on '['. A trailing comma fails: in "[1,]" the ']' after the comma reaches
    // Number and is refused.
    std::optional<JsonValue> ArrayValue(int depth) {
        ++position_;
        JsonValue::Array items;
        SkipSpace();
        if (Consume("]")) {
            return JsonValue(std::move(items));
        }
        for (;;) {
            auto item = Value(depth + 1);
            if (!item) {
                return std::nullopt;
            }
            items.push_back(std::move(*item));
            SkipSpace();
            if (Consume("]")) {
                return JsonValue(std::move(items));
            }
            if (!Consume(",")) {
                return std::nullopt;
            }
        }
    }

    // Member names must be strings. A repeated name keeps its last value: {"a":1,"a":2} gives a =
    // 2.
    std::optional<JsonValue> ObjectValue(int depth) {
        ++position_;
        JsonValue::Object members;
        SkipSpace();
        if (Consume("}")) {
            return JsonValue(std::move(members));
        }
        for (;;) {
            SkipSpace();
            if (position_ >= text_.size() || text_[position_] != '"') {
                return std::nullopt;
            }
            auto name = String();
            SkipSpace();
            if (!name || !Consume(":")) {
                return std::nullopt;
            }
            auto member = Value(depth + 1);
            if (!member) {
                return std::nullopt;
            }
            members.insert_or_assign(std::move(*name), std::move(*member));
            SkipSpace();
            if (Consume("}")) {
                return JsonValue(std::move(members));
            }
            if (!Consume(",")) {
                return std::nullopt;
            }
        }
    }

    // Reads exactly four hex digits of either case: "00e9" gives 0xE9. On a bad digit the cursor
    // has already moved, but the caller fails the whole string anyway.
    std::optional<unsigned> Hex4() {
        if (text_.size() - position_ < 4) {
            return std::nullopt;
        }
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[position_++];
            value <<= 4;
            if (c >= '0' && c <= '9') {
                value |= unsigned(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                value |= unsigned(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                value |= unsigned(c - 'A' + 10);
            } else {
                return std::nullopt;
            }
        }
        return value;
    }

    // UTF-8 encoding by code point range: 0xE9 is below 0x800, so it becomes 0xC0|3 = 0xC3
    // followed by 0x80|0x29 = 0xA9.
    static void AppendUtf8(std::string &out, unsigned code_point) {
        if (code_point < 0x80) {
            out += char(code_point);
        } else if (code_point < 0x800) {
            out += char(0xC0 | (code_point >> 6));
            out += char(0x80 | (code_point & 0x3F));
        } else if (code_point < 0x10000) {
            out += char(0xE0 | (code_point >> 12));
            out += char(0x80 | ((code_point >> 6) & 0x3F));
            out += char(0x80 | (code_point & 0x3F));
        } else {
            out += char(0xF0 | (code_point >> 18));
            out += char(0x80 | ((code_point >> 12) & 0x3F));
            out += char(0x80 | ((code_point >> 6) & 0x3F));
            out += char(0x80 | (code_point & 0x3F));
        }
    }

    // The cursor is on the opening quote. Raw control bytes below 0x20 are refused, bytes from
    // 0x80 up are copied unchanged without any UTF-8 check, and text with no closing quote fails.
    std::optional<std::string> String() {
        ++position_; // opening quote
        std::string out;
        while (position_ < text_.size()) {
            const char c = text_[position_++];
            if (c == '"') {
                return out;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                return std::nullopt;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (position_ >= text_.size()) {
                return std::nullopt;
            }
            switch (text_[position_++]) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                auto unit = Hex4();
                // A low surrogate with no high surrogate before it is refused.
                if (!unit || (*unit >= 0xDC00 && *unit <= 0xDFFF)) {
                    return std::nullopt;
                }
                unsigned code_point = *unit;
                if (*unit >= 0xD800 && *unit <= 0xDBFF) {
                    // A high surrogate must be followed by its low half.
                    if (!Consume("\\u")) {
                        return std::nullopt;
                    }
                    auto low = Hex4();
                    if (!low || *low < 0xDC00 || *low > 0xDFFF) {
                        return std::nullopt;
                    }
                    code_point = 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00);
                }
                AppendUtf8(out, code_point);
                break;
            }
            default:
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // Only the exact slice that passed the grammar check reaches strtod. "-", "+1", "1." and "1e"
    // are all refused before any conversion.
    std::optional<JsonValue> Number() {
        const size_t start = position_;
        auto digits = [&] {
            const size_t first = position_;
            while (position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9') {
                ++position_;
            }
            return position_ - first;
        };
        Consume("-");
        const size_t integer_start = position_;
        const size_t integer_digits = digits();
        // A single "0" is accepted, as in "0.5", but "007" is refused because of its leading zero.
        if (integer_digits == 0 || (integer_digits > 1 && text_[integer_start] == '0')) {
            return std::nullopt;
        }
        if (Consume(".") && digits() == 0) {
            return std::nullopt;
        }
        if (position_ < text_.size() && (text_[position_] == 'e' || text_[position_] == 'E')) {
            ++position_;
            if (!Consume("+")) {
                Consume("-");
            }
            if (digits() == 0) {
                return std::nullopt;
            }
        }
        const std::string literal(text_.substr(start, position_ - start));
        const double value = std::strtod(literal.c_str(), nullptr);
        // Values that overflow, such as 1e400, convert to infinity and are refused.
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
        return JsonValue(value);
    }

    std::string_view text_;
    size_t position_ = 0;
};

} // namespace

// A missing member returns a reference to a function-local static null, which stays valid for the
// caller. The lookup uses the map's transparent comparator, so no std::string is built for the
// name.
const JsonValue &JsonValue::operator[](std::string_view name) const {
    static const JsonValue null;
    const Object *object = AsObject();
    if (object == nullptr) {
        return null;
    }
    const auto found = object->find(name);
    return found == object->end() ? null : found->second;
}

std::optional<JsonValue> ParseJson(std::string_view text) {
    return Parser(text).Document();
}

std::string JsonQuote(std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}
