#!/usr/bin/env bash
# Runs a command under Wine with a desktop of its own: a private copy of the tree's Wine prefix
# (WINEPREFIX) with its own wineserver, on an X display of its own, all gone when the command
# ends.
#
#   own_desktop.sh [--screen WIDTHxHEIGHT] COMMAND...
#
# The programs of one prefix share one desktop, and a display's keys, focus and screen are
# global: tests on the display run side by side only each with both of its own. The copy links
# the prefix's files and copies its registry, which Wine rewrites, so a setting one test makes
# (the screen's DPI, say) reaches no other; what a test adds or removes (an installed program)
# stays in its copy.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
screen=()
if [ "${1:-}" = --screen ]; then
    screen=(--screen "$2")
    shift 2
fi
(($#)) || { echo "usage: own_desktop.sh [--screen WIDTHxHEIGHT] COMMAND..." >&2; exit 2; }
[ -d "${WINEPREFIX:-}" ] || { echo "own_desktop.sh: WINEPREFIX names no prepared prefix" >&2; exit 2; }

# Beside the prefix, on the same file system, where its files can be linked; copied where they
# cannot.
private=$(mktemp -d "$(dirname "$WINEPREFIX")/desktop.XXXXXX")
trap 'rm -rf "$private"' EXIT
cp -al "$WINEPREFIX" "$private/prefix" 2>/dev/null || { rm -rf "$private/prefix"; cp -a "$WINEPREFIX" "$private/prefix"; }
for registry in "$WINEPREFIX"/*.reg; do
    rm "$private/prefix/${registry##*/}"
    cp "$registry" "$private/prefix/"
done
export WINEPREFIX=$private/prefix

# On the display, the prefix's server and desktop started first (keep_wineserver), ended after.
"$here/../tools/own_display.sh" "${screen[@]}" bash -c '
    source "$1"
    shift
    keep_wineserver
    "$@"' own_desktop "$here/../../scripts/wine-prefix.sh" "$@"
