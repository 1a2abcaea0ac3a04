// Unit tests of the program's helpers that do not need a window: text
// conversion, the URL launcher's address filter and the JSON reader.
#include <windows.h>

#include <string>
#include <vector>

#include "check.h"
#include "json.h"
#include "plugins/url_launcher.h"
#include "utils.h"

namespace {

void TestUtf16ToUtf8() {
    struct Case {
        const char *name;
        std::wstring input;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"ascii", L"a b", "a b"},
        {"empty", L"", ""},
        {"two-byte and three-byte", L"\u00fc\u20ac", "\xc3\xbc\xe2\x82\xac"},
        {"surrogate pair", L"\xd83d\xde00", "\xf0\x9f\x98\x80"},
        {"lone high surrogate", L"x\xd800y", ""},
        {"lone low surrogate", L"\xdc00", ""},
        {"pair in the wrong order", L"\xde00\xd83d", ""},
        {"high surrogate at the end", L"abc\xd83d", ""},
    };
    // Each case runs under its own check::Context, so a failure names the case. Invalid UTF-16
    // anywhere, whether lone, reversed or cut off at the end, must give the empty text rather than
    // partial output.
    for (const Case &c : cases) {
        check::Context context(std::string("Utf16ToUtf8 ") + c.name);
        CHECK_EQ(Utf16ToUtf8(c.input.c_str()), c.expected);
    }
    // A null pointer is accepted and gives the empty text.
    check::Context context("Utf16ToUtf8 absent text");
    CHECK_EQ(Utf16ToUtf8(nullptr), std::string());
}

void TestLaunchableUrls() {
    struct Case {
        const char *url;
        bool launchable;
    };
    // Accepted: http and https addresses with a host, in any letter case, and mailto with a
    // recipient, percent-escapes included. Rejected: other schemes, file and network paths, text
    // without a scheme, empty or missing hosts, and addresses carrying a raw quote, space, tab,
    // angle bracket or non-ASCII byte.
    const std::vector<Case> cases = {
        {"https://www.korvane.example/terms", true},
        {"http://portal.korvane-cloud.example/register?lang=en#top", true},
        {"HTTPS://WWW.KORVANE.EXAMPLE/", true},
        {"mailto:support@korvane.example?subject=Hello%20there", true},
        {"https://a.example/%22quoted%22", true},
        {"file:///C:/Windows/System32/calc.exe", false},
        {"javascript:alert(1)", false},
        {"ms-settings:privacy", false},
        {"C:\\Windows\\notepad.exe", false},
        {"\\\\server\\share\\setup.exe", false},
        {"www.korvane.example", false},
        {"https:", false},
        {"https://", false},
        {"https:///path-without-host", false},
        {"https:relative", false},
        {"mailto:", false},
        {"", false},
        {"https://a.example/\" --new-window c:\\evil", false},
        {"https://a.example/ space", false},
        {"https://a.example/\ttab", false},
        {"https://\xc3\xa4.example/", false},
        {"https://a.example/<script>", false},
    };
    for (const Case &c : cases) {
        check::Context context(std::string("IsLaunchableUrl ") + c.url);
        CHECK_EQ(IsLaunchableUrl(c.url), c.launchable);
    }
}

void TestJson() {
    {
        check::Context context("json object with every kind of value");
        const auto value = ParseJson(
            R"( {"width": 1040, "ratio": 1.25e0, "on": true, "off": false, "none": null,)"
            R"( "name": "a\"b\\c\/\n\u00fc\ud83d\ude00", "list": [1, [2], {}], "neg": -0.5} )");
        CHECK(value.has_value());
        if (value) {
            const JsonValue &v = *value;
            CHECK(v["width"].AsNumber() && *v["width"].AsNumber() == 1040);
            CHECK(v["ratio"].AsNumber() && *v["ratio"].AsNumber() == 1.25);
            CHECK(v["neg"].AsNumber() && *v["neg"].AsNumber() == -0.5);
            CHECK(v["on"].AsBool() && *v["on"].AsBool());
            CHECK(v["off"].AsBool() && !*v["off"].AsBool());
            CHECK(v["none"].IsNull());
            // A missing key, or indexing into a number, gives a null value instead of failing, so
            // chained lookups need no checks.
            CHECK(v["missing"].IsNull());
            CHECK(v["name"].AsString() &&
                  *v["name"].AsString() == "a\"b\\c/\n\xc3\xbc\xf0\x9f\x98\x80");
            CHECK(v["list"].AsArray() && v["list"].AsArray()->size() == 3);
            CHECK(v["width"]["nested"].IsNull());
        }
    }
    // Covers broken structure, trailing commas, numbers with a leading zero, a missing digit or a
    // plus sign, cut-off literals, bad or lone-surrogate escapes, a raw control character, text
    // after the value, non-string keys, a number too large for a double, and 65 levels of nesting.
    const std::vector<std::string> malformed = {
        "",
        "{",
        "}",
        "{\"a\" 1}",
        "{\"a\":1,}",
        "[1,]",
        "[1 2]",
        "01",
        "1.",
        ".5",
        "-",
        "1e",
        "+1",
        "tru",
        "nul",
        "\"unterminated",
        "\"bad \\x escape\"",
        "\"\\ud800\"",
        "\"\\udc00\"",
        "\"\\ud800\\u0041\"",
        "\"\\u12\"",
        "\"raw\ncontrol\"",
        "{} extra",
        "{1:2}",
        "1e999",
        std::string(65, '[') + std::string(65, ']'),
    };
    for (const std::string &text : malformed) {
        check::Context context("malformed json " + text);
        CHECK(!ParseJson(text).has_value());
    }
    {
        check::Context context("nesting up to the limit");
        // 64 levels parse, so with the 65 that fail above, the depth limit is exactly 64.
        const std::string deep = std::string(64, '[') + std::string(64, ']');
        CHECK(ParseJson(deep).has_value());
    }
    {
        check::Context context("quoting");
        CHECK_EQ(JsonQuote("a\"b\\c\n\x01"), std::string("\"a\\\"b\\\\c\\n\\u0001\""));
        const auto round_trip = ParseJson(JsonQuote("tab\there \xe2\x82\xac"));
        CHECK(round_trip && round_trip->AsString() &&
              *round_trip->AsString() == "tab\there \xe2\x82\xac");
    }
}

} // namespace

int wmain() {
    TestUtf16ToUtf8();
    TestLaunchableUrls();
    TestJson();
    // The value check::Outcome returns becomes the process exit status.
    return check::Outcome("runner unit tests");
}
