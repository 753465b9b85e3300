#!/bin/sh
# Runs a command on an X display of its own: a fresh Xvfb, gone when the command ends.
#
#   own_display.sh [--screen WIDTHxHEIGHT] COMMAND...
#
# Key events, focus, the clipboard and the screen are each display's own, so tests that drive
# windows can run side by side when each has one. The server picks a free display number itself
# and says it once it takes connections (-displayfd), so two starting at once never meet on one.
screen=1280x1024
if [ "$1" = --screen ]; then
    screen=$2
    shift 2
fi
[ $# -gt 0 ] || { echo "usage: own_display.sh [--screen WIDTHxHEIGHT] COMMAND..." >&2; exit 2; }

ready=$(mktemp "${TMPDIR:-/tmp}/orvenly-display.XXXXXX") || exit 1
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$ready" >/dev/null 2>&1 &
server=$!
stop() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -f "$ready"
}
trap 'stop; exit 129' HUP
trap 'stop; exit 130' INT
trap 'stop; exit 143' TERM

# Up to 60 s: a loaded machine may be slow to start the server.
number=
tries=0
while [ $tries -lt 1200 ]; do
    number=$(sed -n '1s/^\([0-9][0-9]*\)$/\1/p' "$ready")
    [ -n "$number" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
    tries=$((tries + 1))
done
if [ -z "$number" ]; then
    echo "own_display.sh: Xvfb did not start" >&2
    stop
    exit 1
fi

DISPLAY=:$number ORVENLY_OWN_DISPLAY=1 "$@"
status=$?
stop
exit $status
