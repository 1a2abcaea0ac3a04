// Several QtTest classes in one program: every tst_*.cpp of a test folder is
// linked into one program, so that the build links a few dozen programs, not
// one per file. This header is put in front of each of those files; their
// QTEST_MAIN, QTEST_GUILESS_MAIN or QTEST_APPLESS_MAIN line then registers an
// entry point under the file's name instead of defining main(), and the
// shared main (test_main.cpp) runs the one its first argument names.
#pragma once

#include <QtTest/qtest.h>

namespace fenwa::testrunner {

using Entry = int (*)(int argc, char **argv);

// Adds the entry point of the test file `file` (its __FILE__) to the
// program's list, under the file's name without "tst_" and ".cpp".
struct Registration {
    Registration(const char *file, Entry entry);
};

} // namespace fenwa::testrunner

// The body of Qt's own QTEST_MAIN_WRAPPER, in a function of this file. Its
// names carry the class's, since the files of a unity build share one
// translation unit.
#define FENWA_TEST_ENTRY(TestObject, ...)                                                          \
    static int fenwaTestEntry_##TestObject(int argc, char *argv[]) {                               \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    static const ::fenwa::testrunner::Registration fenwaTestRegistration_##TestObject(             \
        __FILE__, &fenwaTestEntry_##TestObject);

#undef QTEST_APPLESS_MAIN
#undef QTEST_MAIN
#undef QTEST_GUILESS_MAIN
#define QTEST_APPLESS_MAIN(TestObject) FENWA_TEST_ENTRY(TestObject)
#define QTEST_MAIN(TestObject) FENWA_TEST_ENTRY(TestObject, QTEST_MAIN_SETUP())
#define QTEST_GUILESS_MAIN(TestObject)                                                             \
    FENWA_TEST_ENTRY(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
