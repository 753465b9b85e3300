#!/bin/sh
# Runs a command on a fresh Xvfb display with the openbox window manager, so that what a
# desktop's window manager does to the window (frame, placement) is part of the test.
if [ -z "$ORVENLY_INSIDE_XVFB" ]; then
    ORVENLY_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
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
