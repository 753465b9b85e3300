#!/usr/bin/env bash
# Start-up time (exec to a mapped window) and resident memory once visible, for the planner and
# for the calculator, alternating runs on one fresh Xvfb display.
#   bench/planner_startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "${1:?usage: planner_startup.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-21}
if [ -z "${ORVENLY_INSIDE_XVFB:-}" ]; then
    ORVENLY_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1600x1200x24" "$0" "$build" "$runs"
fi
export GDK_BACKEND=x11 NO_AT_BRIDGE=1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The planner's settings and disks of its own go here, not to the user's folder.
export XDG_CONFIG_HOME=$scratch/config

driver="$build/tests/window_driver"
measure() { "$driver" --timing "$@" | sed -n 's/^visible_ms=\([0-9.]*\) rss_kb=\([0-9]*\)$/\1 \2/p'; }
median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
planner=(--title "Untitled – Orvenly Planner" -- "$build/orvenly-planner")
calculator=(-- "$build/orvenly")

measure "${planner[@]}" >/dev/null   # warm the caches once for both
measure "${calculator[@]}" >/dev/null
for _ in $(seq "$runs"); do
    measure "${planner[@]}" >>"$scratch/planner"
    measure "${calculator[@]}" >>"$scratch/calculator"
done
p_ms=$(cut -d' ' -f1 <"$scratch/planner" | median); c_ms=$(cut -d' ' -f1 <"$scratch/calculator" | median)
p_kb=$(cut -d' ' -f2 <"$scratch/planner" | median); c_kb=$(cut -d' ' -f2 <"$scratch/calculator" | median)
echo "runs each: $runs"
echo "start to visible window, median: planner ${p_ms} ms, calculator ${c_ms} ms, ratio $(awk "BEGIN{printf \"%.3f\", $p_ms/$c_ms}")"
echo "resident memory once visible, median: planner ${p_kb} kB, calculator ${c_kb} kB, ratio $(awk "BEGIN{printf \"%.3f\", $p_kb/$c_kb}")"
