#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# Each step says when it starts and how long the run has taken so far.
step() { echo "== $(date +%T) (${SECONDS} s): $*"; }
step "packages"
install_missing

# The benchmarks are built by the release preset (README); the tests need none.
step "build"
cmake --preset default -DFENWA_BUILD_BENCH=OFF >/dev/null
cmake --build --preset default -j "$JOBS"
# QML is checked like the C++: a qmllint warning fails the run.
step "qmllint"
cmake --build --preset default --target all_qmllint

status=0
# Formatting and clang-tidy (scripts/gates.sh): a finding fails the run, but
# the tests still run.
step "gates"
bash "$ROOT/scripts/gates.sh" || status=$?
step "tests"
# A test that fails on one of its timing checks, with others beside it on the
# same cores, gets a second try; a fault that shows every time fails both.
ctest --preset default -j "$TEST_JOBS" -LE '^journey$' --repeat until-pass:2 || status=$?
# The journeys drive the real program through the accessibility bus, which a
# program sometimes joins late; a journey that fails gets a second try.
step "journeys"
ctest --preset default -j "$JOBS" -L '^journey$' --repeat until-pass:2 || status=$?

# The protocol, core and state-holder tests once more under AddressSanitizer
# and UndefinedBehaviorSanitizer; any finding ends its test with a failure.
if [[ "${FENWA_SKIP_ASAN:-0}" != 1 ]]; then
    step "sanitizer build"
    cmake --preset asan >/dev/null
    cmake --build --preset asan -j "$JOBS"
    step "sanitizer tests"
    # A test that fails on one of its timing checks (the instrumented code
    # runs several times slower) gets a second try; a sanitizer report fails
    # the run all the same, since every report is written to a file.
    reports="$ROOT/build/asan/sanitizer-reports"
    rm -rf "$reports" && mkdir -p "$reports"
    ctest --preset asan -j "$TEST_JOBS" --repeat until-pass:2 || status=$?
    if compgen -G "$reports/*" >/dev/null; then
        echo "Sanitizer reports:"
        cat "$reports"/*
        status=1
    fi
fi

# The Windows program, cross-built with mingw-w64 and tested under wine.
if [[ "${FENWA_SKIP_WINDOWS:-0}" != 1 ]]; then
    step "Windows program"
    cmake -S "$ROOT/runner" -B "$ROOT/build/runner" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
    cmake --build "$ROOT/build/runner" -j "$JOBS"
    # wine sometimes fails to start a program on a loaded machine (once in a
    # two-core run, ending at once with no output); a second try tells that
    # from a fault of the program.
    ctest --test-dir "$ROOT/build/runner" --output-on-failure --repeat until-pass:2 || status=$?
fi

# Short, bounded fuzzing runs of every libFuzzer target.
if [[ "${FENWA_SKIP_FUZZ:-0}" != 1 ]]; then
    step "fuzzing"
    bash "$ROOT/scripts/fuzz.sh" || status=$?
fi
step "done, status $status"
exit $status
