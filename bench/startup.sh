#!/usr/bin/env bash
# Start-up time (exec to a mapped window) and resident memory once visible, for two programs in
# alternating runs on one fresh Xvfb display: Orvenly and a bare dialog with the same 46
# controls, or with "planner" the planner and Orvenly.
#   bench/startup.sh BUILD_DIR [RUNS [planner]]
set -euo pipefail
build=$(cd "${1:?usage: startup.sh BUILD_DIR [RUNS [planner]]}" && pwd)
runs=${2:-21}
pair=${3:-dialog}
if [ -z "${ORVENLY_INSIDE_XVFB:-}" ]; then
    ORVENLY_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs" "$pair"
fi
export GDK_BACKEND=x11 NO_AT_BRIDGE=1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The planner's settings go here, not to the user's folder.
export XDG_CONFIG_HOME=$scratch/config

# Each program as the window driver starts it: the title it waits for, then the command.
if [ "$pair" = planner ]; then
    names=(planner orvenly)
    first=(--title "Untitled – Orvenly Planner" -- "$build/orvenly-planner")
    second=(-- "$build/orvenly")
else
    names=(orvenly "bare dialog")
    first=(-- "$build/orvenly")
    second=(-- "$build/bench/bare_dialog")
fi

driver="$build/tests/window_driver"
measure() { "$driver" --timing "$@" | sed -n 's/^visible_ms=\([0-9.]*\) rss_kb=\([0-9]*\)$/\1 \2/p'; }
median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

measure "${first[@]}" >/dev/null   # warm the caches once for both
measure "${second[@]}" >/dev/null
for _ in $(seq "$runs"); do
    measure "${first[@]}" >>"$scratch/first"
    measure "${second[@]}" >>"$scratch/second"
done
f_ms=$(cut -d' ' -f1 <"$scratch/first" | median); s_ms=$(cut -d' ' -f1 <"$scratch/second" | median)
f_kb=$(cut -d' ' -f2 <"$scratch/first" | median); s_kb=$(cut -d' ' -f2 <"$scratch/second" | median)
echo "runs each: $runs"
echo "start to visible window, median: ${names[0]} ${f_ms} ms, ${names[1]} ${s_ms} ms, ratio $(awk "BEGIN{printf \"%.3f\", $f_ms/$s_ms}")"
echo "resident memory once visible, median: ${names[0]} ${f_kb} kB, ${names[1]} ${s_kb} kB, ratio $(awk "BEGIN{printf \"%.3f\", $f_kb/$s_kb}")"
