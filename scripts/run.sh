#!/usr/bin/env bash
# Installs what is missing, builds and starts the client.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing
cmake --preset default >/dev/null
cmake --build --preset default -j "$JOBS"
host="$ROOT/build/default/linux/fenwa_3"
if [[ -x "$host" ]]; then
    exec "$host" "$@"
fi
echo "Built the libraries and tests. The host program fenwa_3 is not part of this build yet, so there is nothing to start."
