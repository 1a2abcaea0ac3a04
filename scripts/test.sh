#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing

cmake --preset default >/dev/null
cmake --build --preset default -j "$JOBS"

status=0
ctest --preset default -j "$JOBS" || status=$?

# Short, bounded fuzzing runs of every libFuzzer target.
if [[ "${FENWA_SKIP_FUZZ:-0}" != 1 ]]; then
    bash "$ROOT/scripts/fuzz.sh" || status=$?
fi
exit $status
