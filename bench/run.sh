#!/usr/bin/env bash
# Every figure of docs/performance.md from one build tree (built with ORVENLY_BUILD_BENCHMARKS=ON,
# as scripts/test.sh does):   bench/run.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
repetitions=(--benchmark_repetitions=9 --benchmark_report_aggregates_only=true)

echo "== model"
"$build/bench/model_bench" "${repetitions[@]}" | grep -E "_median|^Benchmark"
echo "== live dialog"
env -u DISPLAY GDK_BACKEND=x11 NO_AT_BRIDGE=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/bench/dialog_bench" "${repetitions[@]}" | grep -E "_median|^Benchmark|^  [a-zA-Z]|^widget"
echo "== start-up"
env -u DISPLAY bash "$root/bench/startup.sh" "$build" 21
echo "== planning"
"$build/bench/planning_bench" "${repetitions[@]}" | grep -E "_median|^Benchmark"
echo "== the twin as whole processes"
bash "$root/bench/cli.sh" "$build"
echo "== live planner window"
env -u DISPLAY GDK_BACKEND=x11 NO_AT_BRIDGE=1 xvfb-run -a -s "-screen 0 1600x1200x24" \
    "$build/bench/planner_bench" "${repetitions[@]}" | grep -E "_median|^Benchmark|^recalculation"
echo "== planner start-up against the calculator's"
env -u DISPLAY bash "$root/bench/startup.sh" "$build" 21 planner
