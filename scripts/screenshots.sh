#!/usr/bin/env bash
# The gallery: a picture of every screen and sheet, in the light and the dark
# palette, from the demonstration house.
#
#   scripts/screenshots.sh [DIR]     (default build/screenshots)
#
# DIR/program   the real host program walked through on a private X display
#               (tests/journeys/journey_gallery.cpp): the dashboard, search,
#               every room and its cards' sheets, categories, cameras, the
#               drawer, locations, about and the settings screens
# DIR/setup     the setup flows (linux.setup_flows: welcome, local and cloud
#               sign-in, pickers, setup complete)
# DIR/cards     the card settings and icon selection screens and the PIN
#               sheets (ui.card_screens), the card lists (ui.function_list_view)
# DIR/settings  the settings, language, palette and about screens on their own
#               (main.settings_screens)
#
# Installs what is missing and builds first, like the other scripts.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing

OUT="$(mkdir -p "${1:-$ROOT/build/screenshots}" && cd "${1:-$ROOT/build/screenshots}" && pwd)"

cmake --preset default >/dev/null
cmake --build --preset default -j "$JOBS" --target journey_gallery tst_linux tst_ui tst_main

status=0
# The tests keep their pictures where FENWA_SCREENS_DIR says; each set in a
# folder of its own, so that equal names do not overwrite each other.
shots() {
    local folder=$1
    shift
    rm -rf "${OUT:?}/$folder"
    mkdir -p "$OUT/$folder"
    for test in "$@"; do
        FENWA_SCREENS_DIR="$OUT/$folder" ctest --preset default -R "^${test//./\\.}\$" \
            --output-on-failure >/dev/null || {
            echo "screenshots: $test failed; its pictures may be missing" >&2
            status=1
        }
    done
}
shots setup linux.setup_flows
shots cards ui.card_screens ui.function_list_view
shots settings main.settings_screens

rm -rf "${OUT:?}/program"
"$ROOT/build/default/tests/journey_gallery" "$OUT/program" >/dev/null || status=1

echo "screenshots: $(find "$OUT" -name '*.png' | wc -l) pictures in $OUT" >&2
exit $status
