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
    local name="$1" corpus="$ROOT/build/fuzz/corpus/$1" seeds=()
    mkdir -p "$corpus"
    [[ -d "$ROOT/fuzz/seeds/$name" ]] && seeds=("$ROOT/fuzz/seeds/$name")
    "$ROOT/build/fuzz/fuzz/$name" -max_total_time="$SECONDS_EACH" -print_final_stats=0 \
        -artifact_prefix="$ROOT/build/fuzz/" "$corpus" "${seeds[@]}" >"$ROOT/build/fuzz/$name.log" 2>&1
}
names=()
pids=()
for src in "${targets[@]}"; do
    # Polled rather than `wait -n`, which would take the finished fuzzer's
    # status before the loop below asks for it.
    while (($(jobs -rp | wc -l) >= JOBS)); do sleep 1; done
    name="$(basename "$src" .cpp)"
    echo "Fuzzing $name for ${SECONDS_EACH}s"
    fuzz_one "$name" &
    names+=("$name")
    pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
    if ! wait "${pids[i]}"; then
        echo "Fuzzer ${names[i]} found a failure:"; tail -40 "$ROOT/build/fuzz/${names[i]}.log"
        status=1
    fi
done
exit $status
