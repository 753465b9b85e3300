#!/usr/bin/env bash
# Writes docs/screenshot.png (the dialog as it opens), docs/screenshot-message.png (the message
# state) and docs/screenshot-dark.png (as it opens in the dark theme), taken under Xvfb with a
# window manager so the window has its frame.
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
