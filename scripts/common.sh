# Sourced by the other scripts: installs what is missing and configures.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

install_missing() {
    local missing=()
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done < "$ROOT/scripts/packages.txt"
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [[ $(id -u) -ne 0 ]] && sudo="sudo"
        $sudo apt-get update -qq
        # On a CI machine, dpkg need not sync every file it unpacks to disk.
        local unsafe_io=()
        [[ "${CI:-}" == true ]] && unsafe_io=(-o Dpkg::Options::=--force-unsafe-io)
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
            "${unsafe_io[@]}" "${missing[@]}"
    fi
}

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/fenwa-ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
# Checkouts in other places share the cache: paths below the checkout are
# hashed relative to it.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
JOBS="${JOBS:-$(nproc)}"
# Most tests spend their time waiting for peers, timers and frames (on two
# cores the processors stand idle for most of a run at one test per core),
# so CTest runs three per core, at most twelve at once.
TEST_JOBS="${TEST_JOBS:-$((JOBS * 3 > 12 ? 12 : JOBS * 3))}"
