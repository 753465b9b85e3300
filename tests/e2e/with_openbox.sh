#!/bin/sh
# Runs a command with the openbox window manager, so that what a desktop's window manager does
# to the window (frame, placement) is part of the test: on a fresh display of its own, unless it
# already runs on one.
if [ -z "$ORVENLY_OWN_DISPLAY" ]; then
    exec "$(dirname "$0")/../tools/own_display.sh" "$0" "$@"
fi
openbox >/dev/null 2>&1 &
wm=$!
# Wait until openbox has taken over the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
"$@"
status=$?
kill "$wm" 2>/dev/null
exit $status
