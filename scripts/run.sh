#!/usr/bin/env bash
# Installs what is missing, builds and starts the client.
#
# Unless the command line names a --demo-host of its own, a demonstration
# central unit (the tests' fake unit with its demonstration house) runs on a
# loopback address for as long as the client runs, so that "Try demo version"
# works without an installation and without internet.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing
cmake --preset default >/dev/null
cmake --build --preset default -j "$JOBS"
host="$ROOT/build/default/linux/fenwa_3"
if [[ ! -x "$host" ]]; then
    echo "Built the libraries and tests. The host program fenwa_3 is not part of this build yet, so there is nothing to start."
    exit 0
fi

# Its ports are fixed (55956 and 55959), so it takes an address of its own.
DEMO_HOST=127.0.0.2
demo_pid=""
demo_dir=""

stop_demo_unit() {
    if [[ -n "$demo_pid" ]]; then
        kill "$demo_pid" 2>/dev/null || true
        wait "$demo_pid" 2>/dev/null || true
        demo_pid=""
    fi
    if [[ -n "$demo_dir" ]]; then
        rm -rf "$demo_dir"
        demo_dir=""
    fi
}

# Starts the unit and waits until it listens; false (and why) when it cannot.
start_demo_unit() {
    demo_dir="$(mktemp -d)"
    python3 "$ROOT/tests/peers/fake_central_unit.py" --demo --host "$DEMO_HOST" \
        --control none >"$demo_dir/out" 2>&1 &
    demo_pid=$!
    for _ in $(seq 100); do
        if grep -q '"event": "ready"' "$demo_dir/out"; then
            return 0
        fi
        if ! kill -0 "$demo_pid" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    echo "The demonstration unit did not start on $DEMO_HOST:" >&2
    cat "$demo_dir/out" >&2
    stop_demo_unit
    return 1
}

demo_args=()
if ! printf '%s\n' "$@" | grep -q -e '^--demo-host$' -e '^--demo-host='; then
    if start_demo_unit; then
        demo_args=(--demo-host "$DEMO_HOST")
    fi
fi
trap stop_demo_unit EXIT

# In the background, so that an interrupt of this script reaches the client
# too and the unit is stopped after it.
status=0
"$host" "${demo_args[@]}" "$@" &
client_pid=$!
trap 'kill -TERM "$client_pid" 2>/dev/null || true' INT TERM
wait "$client_pid" || status=$?
while kill -0 "$client_pid" 2>/dev/null; do
    wait "$client_pid" || status=$?
done
exit $status
