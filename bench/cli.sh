#!/usr/bin/env bash
# The twin as whole processes, alternating runs so that the machine's noise falls on both sides:
# every model with the disks a target needs against one calculation, and a JSON sweep against
# the CSV sweep of the same million rows.
#   bench/cli.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "${1:?usage: cli.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-41}
cli=$build/orvenly-cli

median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
# Milliseconds one run of the command takes, its output thrown away.
elapsed_ms() {
    local started ended
    started=$(date +%s%N)
    "$@" >/dev/null
    ended=$(date +%s%N)
    echo $(((ended - started) / 1000))e-3 | awk '{printf "%.3f\n", $1}'
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
every=("$cli" --disk all --need 100TB --group-size best)
"${every[@]}" >/dev/null; "$cli" >/dev/null
for _ in $(seq "$runs"); do
    elapsed_ms "$cli" >>"$scratch/single"
    elapsed_ms "${every[@]}" >>"$scratch/every"
done
single=$(median <"$scratch/single"); all=$(median <"$scratch/every")
echo "one calculation, median of $runs: $single ms"
echo "every model, disks for 100 TB with the best group size, median of $runs: $all ms, ratio $(awk "BEGIN{printf \"%.2f\", $all/$single}")"

sweeps=${ORVENLY_BENCH_SWEEPS:-5}
for _ in $(seq "$sweeps"); do
    elapsed_ms "$cli" --total 0..999999 --format csv >>"$scratch/csv"
    elapsed_ms "$cli" --total 0..999999 --format json >>"$scratch/json"
done
csv=$(median <"$scratch/csv"); json=$(median <"$scratch/json")
echo "sweep of 1,000,000 totals, median of $sweeps: csv $csv ms, json $json ms, ratio $(awk "BEGIN{printf \"%.2f\", $json/$csv}")"
