#!/usr/bin/env bash
# Static gates, run by scripts/test.sh after the build and before the tests:
#   1. clang-format --dry-run -Werror over every C++ file in git;
#   2. clang-tidy (checks in .clang-tidy) over the core folders below, with
#      the compile commands of build/default (the build must have run, for
#      its generated headers).
# Exits non-zero when either gate finds something; both always run.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
JOBS="${JOBS:-$(nproc)}"
BUILD="${FENWA_GATES_BUILD:-$ROOT/build/default}"
# Folders whose sources clang-tidy checks (not their subfolders): the
# foundation and core utilities, the store, the application's root state
# holder. Each file takes some 10 s of CPU (Qt's headers), so the list stays
# short enough for two cores.
TIDY_DIRS=(app/utils app/persistence app/modules/app)

tool() {
    local name
    for name in "$1-14" "$1"; do
        if command -v "$name" >/dev/null; then
            echo "$name"
            return
        fi
    done
    echo "gates: $1 is missing (Debian: $2)" >&2
    return 1
}

status=0

echo "gates: clang-format"
if format=$(tool clang-format clang-format); then
    if ! git ls-files -z '*.cpp' '*.h' | xargs -0 "$format" --dry-run -Werror; then
        echo "gates: clang-format: the files above differ from .clang-format" \
             "(fix: clang-format -i <file>)"
        status=1
    fi
else
    status=1
fi

echo "gates: clang-tidy over ${TIDY_DIRS[*]}"
if tidy=$(tool run-clang-tidy clang-tidy) && binary=$(tool clang-tidy clang-tidy); then
    if [[ ! -f "$BUILD/compile_commands.json" ]]; then
        echo "gates: $BUILD/compile_commands.json is missing: configure and build first"
        status=1
    else
        regex="^$ROOT/($(IFS='|'; echo "${TIDY_DIRS[*]}"))/[^/]*\\.cpp\$"
        # One command per source, without the build's precompiled headers
        # (GCC's, which clang cannot read), also where a unity build compiled
        # the sources in batches.
        commands="$BUILD/clang-tidy-commands"
        mkdir -p "$commands"
        python3 "$ROOT/scripts/tidy_compile_commands.py" \
            "$BUILD/compile_commands.json" "$commands/compile_commands.json" || status=1
        # GCC-only warning switches in the compile commands mean nothing to clang.
        if ! "$tidy" -quiet -p "$commands" -clang-tidy-binary "$binary" -j "$JOBS" \
                -extra-arg=-Wno-unknown-warning-option "$regex" >"$BUILD/clang-tidy.log" 2>&1; then
            grep -E 'warning:|error:' -A3 "$BUILD/clang-tidy.log" | head -200
            echo "gates: clang-tidy found the above (whole log: $BUILD/clang-tidy.log)"
            status=1
        fi
    fi
else
    status=1
fi

if ((status == 0)); then
    echo "gates: passed"
fi
exit $status
