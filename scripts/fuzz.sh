#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
SECONDS_EACH="${FUZZ_SECONDS:-20}"
shopt -s nullglob
targets=("$ROOT"/fuzz/fuzz_*.cpp)
((${#targets[@]})) || exit 0
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$JOBS"
status=0
for src in "${targets[@]}"; do
    name="$(basename "$src" .cpp)"
    corpus="$ROOT/build/fuzz/corpus/$name"
    mkdir -p "$corpus"
    seeds=()
    [[ -d "$ROOT/fuzz/seeds/$name" ]] && seeds=("$ROOT/fuzz/seeds/$name")
    echo "Fuzzing $name for ${SECONDS_EACH}s"
    if ! "$ROOT/build/fuzz/fuzz/$name" -max_total_time="$SECONDS_EACH" -print_final_stats=0 \
            -artifact_prefix="$ROOT/build/fuzz/" "$corpus" "${seeds[@]}" >"$ROOT/build/fuzz/$name.log" 2>&1; then
        echo "Fuzzer $name found a failure:"; tail -40 "$ROOT/build/fuzz/$name.log"
        status=1
    fi
done
exit $status
