#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
SECONDS_EACH="${FUZZ_SECONDS:-20}"
shopt -s nullglob
targets=("$ROOT"/fuzz/fuzz_*.cpp)
((${#targets[@]})) || exit 0
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$JOBS"
# One fuzzer per core at a time: each is single-threaded and runs for a
# fixed time, so running them side by side costs no coverage.
fuzz_one() {
    local name="$1" corpus="$ROOT/build/fuzz/corpus/$1" seeds=() rc=0
    mkdir -p "$corpus"
    [[ -d "$ROOT/fuzz/seeds/$name" ]] && seeds=("$ROOT/fuzz/seeds/$name")
    "$ROOT/build/fuzz/fuzz/$name" -max_total_time="$SECONDS_EACH" -print_final_stats=0 \
        -artifact_prefix="$ROOT/build/fuzz/" "$corpus" "${seeds[@]}" >"$ROOT/build/fuzz/$name.log" 2>&1 || rc=$?
    echo "$rc" >"$ROOT/build/fuzz/$name.status"
}
names=()
for src in "${targets[@]}"; do
    while (($(jobs -rp | wc -l) >= JOBS)); do wait -n || true; done
    name="$(basename "$src" .cpp)"
    echo "Fuzzing $name for ${SECONDS_EACH}s"
    rm -f "$ROOT/build/fuzz/$name.status"
    fuzz_one "$name" &
    names+=("$name")
done
wait
status=0
for name in "${names[@]}"; do
    if [[ "$(cat "$ROOT/build/fuzz/$name.status" 2>/dev/null)" != 0 ]]; then
        echo "Fuzzer $name found a failure:"; tail -40 "$ROOT/build/fuzz/$name.log"
        status=1
    fi
done
exit $status
