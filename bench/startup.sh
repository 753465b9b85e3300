#!/usr/bin/env bash
# Start-up time (exec to a mapped window) and resident memory once visible, for Orvenly and for a
# bare dialog with the same 46 controls, alternating runs on one fresh Xvfb display.
#   bench/startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "${1:?usage: startup.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-21}
if [ -z "${ORVENLY_INSIDE_XVFB:-}" ]; then
    ORVENLY_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
fi
export GDK_BACKEND=x11 NO_AT_BRIDGE=1

driver="$build/tests/window_driver"
measure() { "$driver" --timing -- "$1" | sed -n 's/^visible_ms=\([0-9.]*\) rss_kb=\([0-9]*\)$/\1 \2/p'; }
median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
measure "$build/orvenly" >/dev/null   # warm the caches once for both
measure "$build/bench/bare_dialog" >/dev/null
for _ in $(seq "$runs"); do
    measure "$build/orvenly" >>"$scratch/orvenly"
    measure "$build/bench/bare_dialog" >>"$scratch/bare"
done
o_ms=$(cut -d' ' -f1 <"$scratch/orvenly" | median); b_ms=$(cut -d' ' -f1 <"$scratch/bare" | median)
o_kb=$(cut -d' ' -f2 <"$scratch/orvenly" | median); b_kb=$(cut -d' ' -f2 <"$scratch/bare" | median)
echo "runs each: $runs"
echo "start to visible window, median: orvenly ${o_ms} ms, bare dialog ${b_ms} ms, ratio $(awk "BEGIN{printf \"%.3f\", $o_ms/$b_ms}")"
echo "resident memory once visible, median: orvenly ${o_kb} kB, bare dialog ${b_kb} kB, ratio $(awk "BEGIN{printf \"%.3f\", $o_kb/$b_kb}")"
