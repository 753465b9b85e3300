#!/usr/bin/env bash
# Writes docs/screenshot.png (the dialog as it opens), docs/screenshot-message.png (the message
# state) and docs/screenshot-dark.png (as it opens in the dark theme), taken under Xvfb with a
# window manager so the window has its frame; docs/planner-picture.png and
# docs/planner-picture-dark.png, the planner's capacity picture as its PNG export writes it; and
# docs/planner.png and docs/planner-dark.png, the planner's window at the size it opens with.
set -euo pipefail
ORVENLY_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ORVENLY_ROOT/scripts/setup.sh"

ensure_packages "${ORVENLY_BUILD_PACKAGES[@]}" "${ORVENLY_TEST_PACKAGES[@]}"
build_preset default

shot="$ORVENLY_ROOT/build/tests/dialog_screenshot"
wm="$ORVENLY_ROOT/tests/e2e/with_openbox.sh"
# The same theme and scale whatever the desktop this runs from has set.
capture() {
    local theme=$1
    shift
    env -u DISPLAY GDK_BACKEND=x11 NO_AT_BRIDGE=1 GDK_SCALE=1 GTK_THEME="$theme" "$wm" "$shot" "$@"
}
capture Adwaita "$ORVENLY_ROOT/docs/screenshot.png"
capture Adwaita "$ORVENLY_ROOT/docs/screenshot-message.png" --message
capture Adwaita:dark "$ORVENLY_ROOT/docs/screenshot-dark.png"

# The capacity picture of a plan for 100 TB, in the light and the dark theme.
scenario=$(mktemp --suffix=.json)
trap 'rm -f "$scenario"' EXIT
echo '{"disk": "2TB SATA", "need": "100TB", "group-size": "best", "unit": "TB"}' >"$scenario"
for theme in Adwaita Adwaita:dark; do
    out="$ORVENLY_ROOT/docs/planner-picture$([ "$theme" = Adwaita ] || echo -dark).png"
    env -u DISPLAY GDK_BACKEND=x11 NO_AT_BRIDGE=1 GDK_SCALE=1 GTK_THEME="$theme" \
        xvfb-run -a "$ORVENLY_ROOT/build/tests/planner_preview" --scenario "$scenario" --export-png "$out"
done

# The planner window planning 100 TB for every model, on a screen large enough for the size it
# opens with; its title names the scenario.
plans=$(mktemp -d)
trap 'rm -f "$scenario"; rm -rf "$plans"' EXIT
echo '{"disk": "all", "need": "100TB", "group-size": "best", "unit": "TB"}' >"$plans/plan.json"
for theme in Adwaita Adwaita:dark; do
    out="$ORVENLY_ROOT/docs/planner$([ "$theme" = Adwaita ] || echo -dark).png"
    env -u DISPLAY GDK_BACKEND=x11 NO_AT_BRIDGE=1 GDK_SCALE=1 GTK_THEME="$theme" \
        "$ORVENLY_ROOT/tests/tools/own_display.sh" --screen 1600x1200 "$wm" "$ORVENLY_ROOT/build/tests/planner_screenshot" "$out" \
        --scenario "$plans/plan.json"
done
