// The main of a test folder's program: `tst_<folder> <name> [QtTest options]`
// runs the QtTest class of tst_<name>.cpp, as that file's own program would.
#include "test_registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace fenwa::testrunner {
namespace {

struct Program {
    const char *program;
    Entry entry;
};

std::map<std::string, Program> &registry() {
    static std::map<std::string, Program> entries;
    return entries;
}

} // namespace

Registration::Registration(const char *name, const char *program, Entry entry) {
    if (!registry().emplace(name, Program{program, entry}).second) {
        std::fprintf(stderr, "Two test classes are registered as \"%s\"\n", name);
        std::abort();
    }
}

} // namespace fenwa::testrunner

int main(int argc, char *argv[]) {
    using fenwa::testrunner::registry;
    const auto found = argc > 1 ? registry().find(argv[1]) : registry().end();
    if (found == registry().end()) {
        std::fprintf(stderr, "Usage: %s <test> [QtTest options]\nTests:\n", argv[0]);
        for (const auto &[name, program] : registry())
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }

    // The test sees the command line its own program would have had: the
    // program's former name (beside this one) and the options after the name.
    std::string self = argv[0];
    const auto slash = self.rfind('/');
    std::string program = (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) +
                          found->second.program;
    std::vector<char *> args;
    args.push_back(program.data());
    for (int i = 2; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    return found->second.entry(static_cast<int>(args.size() - 1), args.data());
}
