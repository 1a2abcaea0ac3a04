// The few assertion helpers the Windows test programs share. Failures are
// printed with the case being run and counted; the program's exit code is
// the outcome.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>

namespace check {

inline int failures = 0;
inline std::string context;

// Names the table row being checked in every failure printed meanwhile.
class Context {
public:
    explicit Context(std::string name)
        : previous_(context) {
        context = std::move(name);
    }
    ~Context() { context = previous_; }

private:
    std::string previous_;
};

inline void Fail(const char *file, int line, const std::string &what) {
    ++failures;
    std::fprintf(stderr, "%s:%d: %s%s%s\n", file, line, context.c_str(),
                 context.empty() ? "" : ": ", what.c_str());
    std::fflush(stderr);
}

template<typename A, typename B>
bool Equal(const A &actual, const B &expected, const char *expression, const char *file, int line) {
    if (actual == expected) {
        return true;
    }
    std::ostringstream message;
    message << expression << ": got [" << actual << "], expected [" << expected << "]";
    Fail(file, line, message.str());
    return false;
}

inline int Outcome(const char *name) {
    std::printf("%s: %s (%d failed checks)\n", name, failures ? "FAILED" : "passed", failures);
    return failures ? 1 : 0;
}

} // namespace check

#define CHECK(condition)                                                                           \
    ((condition) ? true : (check::Fail(__FILE__, __LINE__, "CHECK(" #condition ")"), false))
#define CHECK_EQ(actual, expected) check::Equal((actual), (expected), #actual, __FILE__, __LINE__)
