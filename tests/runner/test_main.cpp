// The main of a test folder's program: `tst_<folder> <name> [QtTest options]`
// runs the QtTest class of tst_<name>.cpp, as that file's own program would.
#include "test_registry.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace fenwa::testrunner {
namespace {

std::map<std::string, Entry> &registry() {
    static std::map<std::string, Entry> entries;
    return entries;
}

std::string baseName(const std::string &path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

Registration::Registration(const char *file, Entry entry) {
    std::string name = baseName(file);
    if (name.rfind("tst_", 0) == 0)
        name.erase(0, 4);
    if (const auto dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    if (!registry().emplace(name, entry).second) {
        std::fprintf(stderr, "Two test files are named tst_%s\n", name.c_str());
        std::abort();
    }
}

} // namespace fenwa::testrunner

int main(int argc, char *argv[]) {
    using fenwa::testrunner::registry;
    const auto found = argc > 1 ? registry().find(argv[1]) : registry().end();
    if (found == registry().end()) {
        std::fprintf(stderr, "Usage: %s <test> [QtTest options]\nTests:\n", argv[0]);
        for (const auto &entry : registry())
            std::fprintf(stderr, "  %s\n", entry.first.c_str());
        return 2;
    }

    // The test sees the command line its own program had before the files of
    // a folder were linked together: that program's name, tst_<folder>_<name>
    // (this one's, for a test with a program of its own), and the options
    // after the test's name.
    std::string program = argv[0];
    const std::string suffix = '_' + found->first;
    if (program.size() < suffix.size() ||
        program.compare(program.size() - suffix.size(), suffix.size(), suffix) != 0)
        program += suffix;
    std::vector<char *> args;
    args.push_back(program.data());
    for (int i = 2; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    return found->second(static_cast<int>(args.size() - 1), args.data());
}
