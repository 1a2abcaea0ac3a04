#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing

cmake --preset default >/dev/null
cmake --build --preset default -j "$JOBS"
# QML is checked like the C++: a qmllint warning fails the run.
cmake --build --preset default --target all_qmllint

status=0
# Formatting and clang-tidy (scripts/gates.sh): a finding fails the run, but
# the tests still run.
bash "$ROOT/scripts/gates.sh" || status=$?
ctest --preset default -j "$JOBS" || status=$?

# The Windows program, cross-built with mingw-w64 and tested under wine.
if [[ "${FENWA_SKIP_WINDOWS:-0}" != 1 ]]; then
    cmake -S "$ROOT/runner" -B "$ROOT/build/runner" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
    cmake --build "$ROOT/build/runner" -j "$JOBS"
    ctest --test-dir "$ROOT/build/runner" --output-on-failure || status=$?
fi

# Short, bounded fuzzing runs of every libFuzzer target.
if [[ "${FENWA_SKIP_FUZZ:-0}" != 1 ]]; then
    bash "$ROOT/scripts/fuzz.sh" || status=$?
fi
exit $status
