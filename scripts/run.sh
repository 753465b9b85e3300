#!/usr/bin/env bash
# Installs what is missing, builds Orvenly and opens it.
set -euo pipefail
ORVENLY_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ORVENLY_ROOT/scripts/setup.sh"

ensure_packages "${ORVENLY_BUILD_PACKAGES[@]}"
# The suite's tree, without what only the tests and benchmarks need.
build_preset default -DORVENLY_BUILD_TESTS=OFF -DORVENLY_BUILD_BENCHMARKS=OFF

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "orvenly: built $ORVENLY_ROOT/build/orvenly, but there is no graphical display to open it on (DISPLAY is not set)." >&2
    exit 1
fi
exec "$ORVENLY_ROOT/build/orvenly"
