#!/usr/bin/env bash
# Ten thousand disks of one's own (a mix of classes), as whole processes, medians in one run:
# the twin reading them and planning `--disk all --need 100TB --group-size best` against the
# planning alone (planning_bench on the same file), and the planner's window visible with them
# against the window with no catalogue plus that planning.
#   bench/many_disks.sh BUILD_DIR [RUNS [COUNT]]
set -euo pipefail
build=$(cd "${1:?usage: many_disks.sh BUILD_DIR [RUNS [COUNT]]}" && pwd)
runs=${2:-11}
count=${3:-10000}
if [ -z "${ORVENLY_INSIDE_XVFB:-}" ]; then
    ORVENLY_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs" "$count"
fi
export GDK_BACKEND=x11 NO_AT_BRIDGE=1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
catalogue=$scratch/disks.json
awk -v count="$count" 'BEGIN {
    split("SSD SAS FC SATA", classes, " ")
    printf "{\"disks\": [\n"
    for (i = 0; i < count; i++) {
        class = classes[i % 4 + 1]; raw = 500 + (i * 37) % 20000
        printf "  {\"name\": \"own %s disk %05d\", \"class\": \"%s\", \"raw_gb\": %d, \"base2_gb\": %.1f, \"right_sized_gb\": %.1f, \"price\": %d}%s\n",
            class, i, class, raw, raw * 0.9313, raw * 0.92, 100 + i % 50, (i + 1 < count) ? "," : ""
    }
    printf "]}\n"
}' >"$catalogue"

median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
now_ms() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f\n", (b - a) * 1000}'; }

# The twin, start to exit, and the planning alone in process (the benchmark's time for one
# pass), in alternating runs so that the machine's other work weighs on both alike.
twin=("$build/orvenly-cli" --catalogue "$catalogue" --disk all --need 100TB --group-size best)
planning() {
    ORVENLY_BENCH_CATALOGUE=$catalogue "$build/bench/planning_bench" \
        --benchmark_filter=BM_CatalogueFileBestGroupSize --benchmark_time_unit=ms --benchmark_format=csv 2>/dev/null |
        awk -F, '$1 ~ /^"?BM_CatalogueFileBestGroupSize"?$/ {print $3}'
}
"${twin[@]}" >/dev/null
for _ in $(seq "$runs"); do
    start=$(now_ms); "${twin[@]}" >/dev/null; end=$(now_ms)
    elapsed "$start" "$end" >>"$scratch/twin"
    planning >>"$scratch/planning"
done
twin_ms=$(median <"$scratch/twin")
plan_ms=$(median <"$scratch/planning")

# The window, exec to mapped, with the catalogue and with none, in alternating runs.
export XDG_CONFIG_HOME=$scratch/config
own=$XDG_CONFIG_HOME/orvenly
mkdir -p "$own"
driver=("$build/tests/window_driver" --timing --title "Untitled – Orvenly Planner" -- "$build/orvenly-planner")
visible() { "${driver[@]}" | sed -n 's/^visible_ms=\([0-9.]*\) .*$/\1/p'; }
rm -f "$own/disks.json"; visible >/dev/null
cp "$catalogue" "$own/disks.json"; visible >/dev/null
for _ in $(seq "$runs"); do
    rm -f "$own/disks.json"; visible >>"$scratch/none"
    cp "$catalogue" "$own/disks.json"; visible >>"$scratch/many"
done
none_ms=$(median <"$scratch/none"); many_ms=$(median <"$scratch/many")

echo "runs each: $runs, own disks: $count"
echo "twin loading and planning, median: ${twin_ms} ms; planning alone ${plan_ms} ms; ratio $(awk "BEGIN{printf \"%.3f\", $twin_ms/$plan_ms}")"
echo "window visible, median: with the disks ${many_ms} ms; with none ${none_ms} ms, plus the planning $(awk "BEGIN{printf \"%.1f\", $none_ms+$plan_ms}") ms; ratio $(awk "BEGIN{printf \"%.3f\", $many_ms/($none_ms+$plan_ms)}")"
