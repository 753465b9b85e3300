#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite: as a normal build,
# under AddressSanitizer and UndefinedBehaviorSanitizer, the model with the portable extended
# type, and the fuzzer. Exits non-zero on any failure. Without a display it runs itself under
# Xvfb.
#
# The platform legs (Windows under Wine, arm64 under qemu, Wayland under a headless sway) install
# a good deal and change the machine more than a contributor may want unasked, so outside CI they
# run only when asked:
#   scripts/test.sh --platforms all              # every leg
#   scripts/test.sh --platforms windows,arm64    # some of them
# Under CI (the CI variable set) every leg runs.
set -euo pipefail
ORVENLY_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ORVENLY_ROOT/scripts/setup.sh"

# Every scripts/test-LEG.sh is a leg.
ALL_LEGS=()
for script in "$ORVENLY_ROOT"/scripts/test-*.sh; do
    [ -e "$script" ] && ALL_LEGS+=("$(basename "$script" .sh | sed 's/^test-//')")
done
platforms=${ORVENLY_PLATFORMS:-}
while (($#)); do
    case $1 in
        --platforms) platforms=${2:?--platforms needs a list: all, or some of ${ALL_LEGS[*]}}; shift 2 ;;
        --platforms=*) platforms=${1#--platforms=}; shift ;;
        *) echo "usage: scripts/test.sh [--platforms all|LEG,LEG...]  (legs: ${ALL_LEGS[*]})" >&2; exit 2 ;;
    esac
done
[ -n "${CI:-}" ] && platforms=all
[ "$platforms" = all ] && platforms=$(IFS=,; echo "${ALL_LEGS[*]}")
legs=()
IFS=, read -r -a legs <<<"$platforms"
for leg in "${legs[@]}"; do
    [ -f "$ORVENLY_ROOT/scripts/test-$leg.sh" ] || { echo "orvenly: no platform leg '$leg' (legs: ${ALL_LEGS[*]})" >&2; exit 2; }
done
# Carried into the run under Xvfb.
export ORVENLY_PLATFORMS=$platforms

if [ -z "${ORVENLY_TEST_SETUP_DONE:-}" ]; then
    ensure_packages "${ORVENLY_BUILD_PACKAGES[@]}" "${ORVENLY_TEST_PACKAGES[@]}"
    ensure_locales de_DE en_US
fi

if [ -z "${DISPLAY:-}" ]; then
    echo "orvenly: no display; running the suite under Xvfb"
    export ORVENLY_TEST_SETUP_DONE=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0"
fi

# Warnings are errors where the suite is the gate.
werror=OFF
[ -n "${CI:-}" ] && werror=ON
export ORVENLY_WERROR=$werror

export GDK_BACKEND=x11
# No session bus is needed by the dialog tests; keep GTK from looking for an accessibility bus.
export NO_AT_BRIDGE=1

status=0
timings=()

# Each tree is a preset of CMakePresets.json, and all of its tests run.
run_suite() {
    local preset=$1
    echo "== building the preset $preset"
    build_preset "$preset" -DORVENLY_WERROR=$werror &&
    echo "== testing the preset $preset" &&
    test_preset "$preset"
}

# On a machine without it, the Windows leg's toolkit (wxMSW, built from Debian's source) takes a
# good part of the suite. Its sources are fetched now, with every other apt-get, and it is built in
# the background at the lowest priority while the legs before the Windows leg run: it takes only
# what they leave of the cores, and the Windows leg waits for it where it is not done.
toolkit=
toolkit_log=$ORVENLY_ROOT/build/windows-toolkit.log
stop_toolkit() { [ -z "$toolkit" ] || kill -- -"$toolkit" 2>/dev/null || true; }
if [[ ",$platforms," == *",windows,"* ]]; then
    if bash "$ORVENLY_ROOT/scripts/build-windows.sh" --toolkit-sources; then
        mkdir -p "$(dirname "$toolkit_log")"
        # A session of its own, so that all of it can be stopped with the suite. Where the
        # kernel shares the processor between sessions first (autogroup), a session's nice
        # value is its autogroup's: without it the build would take half of every core.
        setsid bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null
                        exec nice -n 19 bash "$0" --toolkit' "$ORVENLY_ROOT/scripts/build-windows.sh" \
            >"$toolkit_log" 2>&1 </dev/null &
        toolkit=$!
        trap stop_toolkit EXIT
    else
        echo "orvenly: fetching the Windows toolkit's sources failed; the Windows leg tries again"
    fi
fi

timed "Linux amd64" run_suite default
timed "sanitizers" run_suite sanitize
# The model once more with the software extended type, and the fuzzer under clang.
timed "portable extended type" run_suite portable
timed "fuzzer" run_suite fuzz

# Each leg compares itself with the native build above.
for leg in "${legs[@]}"; do
    [ -n "$leg" ] || continue
    timed "$leg" bash "$ORVENLY_ROOT/scripts/test-$leg.sh" "$ORVENLY_ROOT/build"
done

if [ -n "$toolkit" ]; then
    wait "$toolkit" ||
        echo "orvenly: the Windows toolkit built alongside failed (its log: $toolkit_log); the Windows leg built it itself"
    toolkit=
fi

echo "== time taken"
printf '  %s\n' "${timings[@]}"
skipped=()
for leg in "${ALL_LEGS[@]}"; do
    [[ ",$platforms," == *",$leg,"* ]] || skipped+=("$leg")
done
if ((${#skipped[@]})); then
    echo "orvenly: skipped the platform legs: ${skipped[*]}. Run them with: scripts/test.sh --platforms all"
fi
((status == 0)) && echo "orvenly: all tests passed" || echo "orvenly: some tests FAILED"
exit $status
