#!/usr/bin/env bash
# Writes docs/screenshot-windows.png and docs/planner-windows.png: the Windows build's dialog as
# it opens, and its planner planning 100 TB for every model, under Wine (which draws the frames),
# on Xvfb.
set -euo pipefail
ORVENLY_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ORVENLY_ROOT/scripts/setup.sh"
source "$ORVENLY_ROOT/scripts/wine-prefix.sh"

ensure_packages "${ORVENLY_WINE_PACKAGES[@]}" xvfb xauth xdotool x11-apps imagemagick
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1600x1200x24" bash "$0"
fi

build=$ORVENLY_ROOT/build-windows
bash "$ORVENLY_ROOT/scripts/build-windows.sh"
use_wine_prefix "${ORVENLY_WINEPREFIX:-$build/wine}"
keep_wineserver

wine "$build/orvenly.exe" &
program=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Orvenly$' | head -n 1)
sleep 1.5  # let it paint
xwd -id "$window" -silent | convert xwd:- "$ORVENLY_ROOT/docs/screenshot-windows.png"
xdotool key alt+F4
wait "$program"
echo "wrote $ORVENLY_ROOT/docs/screenshot-windows.png"

# The planner opens the scenario it is given, at the size it opens with the first time.
plans=$(mktemp -d)
trap 'rm -rf "$plans"' EXIT
echo '{"disk": "all", "need": "100TB", "group-size": "best", "unit": "TB"}' >"$plans/plan.json"
wine reg delete 'HKCU\Software\Orvenly\Planner' /f >/dev/null 2>&1 || true
wine "$build/orvenly-planner.exe" "$(winepath -w "$plans/plan.json")" &
program=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name 'plan.json' | head -n 1)
sleep 2  # let it plan and paint
xwd -id "$window" -silent | convert xwd:- "$ORVENLY_ROOT/docs/planner-windows.png"
xdotool key --window "$window" alt+F4
wait "$program"
echo "wrote $ORVENLY_ROOT/docs/planner-windows.png"
