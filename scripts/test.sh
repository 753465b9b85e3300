#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite: as a normal build,
# under AddressSanitizer and UndefinedBehaviorSanitizer, the model with the portable extended
# type, and the fuzzer. Exits non-zero on any failure. Without a display it runs itself under
# Xvfb.
set -euo pipefail
ORVENLY_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ORVENLY_ROOT/scripts/setup.sh"

if [ -z "${ORVENLY_TEST_SETUP_DONE:-}" ]; then
    ensure_packages "${ORVENLY_BUILD_PACKAGES[@]}" "${ORVENLY_TEST_PACKAGES[@]}"
    ensure_locales de_DE en_US
fi

if [ -z "${DISPLAY:-}" ]; then
    echo "orvenly: no display; running the suite under Xvfb"
    export ORVENLY_TEST_SETUP_DONE=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

# Warnings are errors where the suite is the gate.
werror=OFF
[ -n "${CI:-}" ] && werror=ON

export GDK_BACKEND=x11
# No session bus is needed by the dialog tests; keep GTK from looking for an accessibility bus.
export NO_AT_BRIDGE=1

status=0
run_suite() {
    local dir=$1
    shift
    echo "== building $dir"
    build_tree "$dir" -DORVENLY_WERROR=$werror -DORVENLY_BUILD_BENCHMARKS=ON "$@"
    echo "== testing $dir"
    (cd "$dir" && ctest --output-on-failure --parallel "$(nproc)") || status=1
}

run_suite "$ORVENLY_ROOT/build"
run_suite "$ORVENLY_ROOT/build-sanitize" -DORVENLY_SANITIZE=ON
# The model once more with the software extended type, and the fuzzer under clang.
run_suite "$ORVENLY_ROOT/build-portable" -DORVENLY_MODEL_ONLY=ON -DORVENLY_PORTABLE_EXTENDED=ON
run_suite "$ORVENLY_ROOT/build-fuzz" -DORVENLY_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++

exit $status
