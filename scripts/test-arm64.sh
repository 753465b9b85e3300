#!/usr/bin/env bash
# The arm64 leg: cross-builds the whole project for 64-bit Arm with Debian's multiarch packages
# and runs it under user-mode qemu. There long double is IEEE quad, so the software
# 64-bit-significand type is the one that computes. It runs the tests that run in a cross-built
# tree (model, command-line, dialog and theme), compares the command-line twin with the native one
# byte for byte over the sweep, starts and closes the calculator on the display, works the planner
# there at the keyboard, and builds and checks the arm64 Debian package.
#   scripts/test-arm64.sh NATIVE_BUILD_DIR
# Installs what it needs, adding arm64 as a dpkg architecture first. Exits non-zero on any failure.
set -euo pipefail
ORVENLY_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ORVENLY_ROOT/scripts/setup.sh"
native=$(cd "${1:?usage: scripts/test-arm64.sh NATIVE_BUILD_DIR}" && pwd)
build=$ORVENLY_ROOT/build-arm64

ARCH=arm64
NATIVE_ARCH=$(dpkg --print-architecture)
# The build machine's side: the cross compiler and the emulator.
ARM64_HOST_PACKAGES=(g++-aarch64-linux-gnu qemu-user libboost-dev libcli11-dev dpkg-dev file
                     xvfb xauth openbox x11-utils)
# The libraries the arm64 programs and tests link (Boost and CLI11 are headers only and the same
# for every architecture).
ARM64_TARGET_PACKAGES=("libwxgtk3.2-dev:$ARCH" "libgtk-3-dev:$ARCH" "libgtest-dev:$ARCH"
                       "libutf8proc-dev:$ARCH")

apt_get() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -q "$@" </dev/null
}

missing_packages() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            echo "$package"
    done
}

# The native packages installed here that have a copy among what the arm64 packages pull in:
# multiarch keeps each such library ("Multi-Arch: same") at one version in both architectures.
native_twins() {
    comm -12 \
        <(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
                            --no-replaces --no-enhances "$@" 2>/dev/null |
          sed -n "s/^\([a-z0-9][a-z0-9.+-]*\):$ARCH\$/\1/p" | sort -u) \
        <(dpkg-query -W -f='${Package} ${Architecture} ${Multi-Arch} ${db:Status-Abbrev}\n' |
          awk -v arch="$NATIVE_ARCH" '$2 == arch && $3 == "same" && $4 ~ /^.i/ { print $1 }' |
          sort -u)
}

# The native packages an apt-get simulation upgrades (foreign ones carry their ":arch").
native_upgrades() {
    sed -n 's/^Inst \([^ :]*\) \[.*/\1/p' | sort -u
}

# Says which native twins stand at another version than the archive's arm64 copy, and what holds
# them there.
explain_versions() {
    local twins
    mapfile -t twins < <(native_twins "$@")
    echo "orvenly: multiarch needs the $NATIVE_ARCH and $ARCH copies of a library at one version; these differ:"
    join <(dpkg-query -W -f='${Package} ${Version}\n' "${twins[@]/%/:$NATIVE_ARCH}" | sort) \
         <(apt-cache policy "${twins[@]/%/:$ARCH}" |
           awk '/^[^ ]/ { name = $1; sub(/:.*/, "", name) } /^ *Candidate:/ { print name, $2 }' |
           sort) |
        awk -v native="$NATIVE_ARCH" -v arch="$ARCH" \
            '$2 != $3 { printf "  %s: %s %s installed, %s %s in the archive\n", $1, native, $2, arch, $3 }'
    local held
    held=$(apt-mark showhold)
    [ -z "$held" ] || echo "orvenly: held packages (apt-mark unhold lets them move): $held"
}

# Upgrades native packages to the archive's version, keeping them marked as automatically
# installed where they were.
upgrade_native() {
    local automatic
    automatic=$(apt-mark showauto "$@")
    apt_get install -y --no-remove --only-upgrade "$@" || return 1
    # shellcheck disable=SC2086 # one name a word
    [ -z "$automatic" ] || as_root apt-mark auto $automatic >/dev/null
}

# An image older than the archive has native libraries that the archive has since replaced,
# while the arm64 copies come at the archive's version. apt usually solves that by upgrading the
# native copies too; those upgrades are made first, on their own, so that a failure says which
# side failed. Where apt finds no way by itself, every native twin is brought to the archive's
# version first and apt is asked again.
install_arm64_packages() {
    ensure_packages "${ARM64_HOST_PACKAGES[@]}"
    local missing
    mapfile -t missing < <(missing_packages "${ARM64_TARGET_PACKAGES[@]}")
    ((${#missing[@]})) || return 0

    if ! dpkg --print-foreign-architectures | grep -qx "$ARCH"; then
        echo "orvenly: adding $ARCH as a dpkg architecture for the multiarch libraries"
        as_root dpkg --add-architecture "$ARCH"
    fi
    apt_get update >/dev/null || { echo "orvenly: FAILED: apt-get update"; return 1; }

    local plan upgrades
    if ! plan=$(apt-get -s -q install "${missing[@]}" 2>&1); then
        mapfile -t upgrades < <(native_twins "${missing[@]}" |
                                xargs -r apt-get -s -q --only-upgrade install 2>/dev/null |
                                native_upgrades)
        if ((${#upgrades[@]})); then
            echo "orvenly: apt finds no way to install the $ARCH libraries as things are; upgrading their $NATIVE_ARCH twins first: ${upgrades[*]}"
            upgrade_native "${upgrades[@]}" || true
        fi
        if ! plan=$(apt-get -s -q install "${missing[@]}" 2>&1); then
            grep -v '^\(Reading\|Building\)' <<<"$plan" | sed 's/^/    /'
            echo "orvenly: FAILED: apt finds no way to install ${missing[*]}"
            explain_versions "${missing[@]}"
            return 1
        fi
    fi
    mapfile -t upgrades < <(native_upgrades <<<"$plan")
    if ((${#upgrades[@]})); then
        echo "orvenly: upgrading ${#upgrades[@]} $NATIVE_ARCH packages to the archive's version first, as their $ARCH copies will be: ${upgrades[*]}"
        if ! upgrade_native "${upgrades[@]}"; then
            echo "orvenly: FAILED to upgrade the $NATIVE_ARCH packages: ${upgrades[*]}"
            explain_versions "${missing[@]}"
            return 1
        fi
    fi
    echo "orvenly: installing with apt-get: ${missing[*]}"
    if ! apt_get install -y --no-remove "${missing[@]}"; then
        echo "orvenly: FAILED to install the $ARCH libraries: ${missing[*]}"
        explain_versions "${missing[@]}"
        return 1
    fi
}

started=$SECONDS
install_arm64_packages
echo "orvenly: arm64 packages installed in $((SECONDS - started)) s"
# The suite runs its legs on its own display; run alone, the leg makes one.
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
# The window checks find the program's window on that X display.
export GDK_BACKEND=x11 NO_AT_BRIDGE=1

status=0
timings=()
step_prefix="arm64: "

# Everything the native tree builds but the benchmarks.
timed "cross-build" build_preset arm64 -DORVENLY_WERROR="${ORVENLY_WERROR:-OFF}"
((status == 0)) || exit 1

emulator=$(command -v qemu-aarch64)
# The preset's tests: those without a display side by side, then those on the display (the
# dialog driven by real X key events, recalculating with the software type, and the theme
# captures), each on an X display of its own.
timed "headless tests under qemu" test_preset arm64 -L '^headless$'
timed "tests on the display under qemu" test_preset arm64 -L '^display$'
timed "command-line twin against $NATIVE_ARCH" \
    "$ORVENLY_ROOT/tests/cross/compare_cli_sweep.sh" "$native/orvenly-cli" -- "$emulator" "$build/orvenly-cli"
# The program started and closed through the window system by the native driver, as the
# end-to-end tests do natively: on this display, then under a window manager.
timed "program on a bare display" "$native/tests/window_driver" --size 561x559 -- "$emulator" "$build/orvenly"
timed "program under a window manager" "$ORVENLY_ROOT/tests/e2e/with_openbox.sh" \
    "$native/tests/window_driver" --size 561x559 -- "$emulator" "$build/orvenly"
# The planner worked at the keyboard as the native end-to-end tests do, its table read back
# against the native twin.
timed "planner on a bare display" "$ORVENLY_ROOT/tests/e2e/planner_end_to_end.sh" \
    "$native/tests/window_driver" "$build/orvenly-planner" "$native/orvenly-cli" "$emulator"
timed "planner under a window manager" "$ORVENLY_ROOT/tests/e2e/with_openbox.sh" \
    "$ORVENLY_ROOT/tests/e2e/planner_end_to_end.sh" "$native/tests/window_driver" \
    "$build/orvenly-planner" "$native/orvenly-cli" "$emulator"
timed "Debian package" "$ORVENLY_ROOT/tests/cross/check_cross_package.sh" "$native" "$build" "$ARCH" \
    "$native/tests/window_driver" -- "$emulator"

echo "== arm64: time taken"
printf '  %s\n' "${timings[@]}"
exit $status
