#!/usr/bin/env bash
# Builds the Debian package of the native tree and of a cross-built tree from the same CPack
# configuration and checks the cross one against the native one: named and marked for its
# architecture, the same files with the same contents apart from the programs, programs built
# for that architecture and stripped, the same dependencies found by dpkg-shlibdeps and
# satisfiable there, lintian and the manual pages as clean as for the native package, and its
# programs, unpacked, run under the emulator as the native ones do: the twin and the planner's
# export print the same bytes, the calculator and the planner open and close.
#   check_cross_package.sh NATIVE_BUILD CROSS_BUILD DEB_ARCH WINDOW_DRIVER -- EMULATOR...
set -euo pipefail
native_build=$(cd "$1" && pwd)
cross_build=$(cd "$2" && pwd)
arch=$3
driver=$4
shift 4
[ "${1:-}" = -- ] && shift
emulator=("$@")
((${#emulator[@]})) || { echo "usage: check_cross_package.sh NATIVE_BUILD CROSS_BUILD DEB_ARCH WINDOW_DRIVER -- EMULATOR..." >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

make_package() {
    (cd "$scratch" && cpack --config "$1/CPackConfig.cmake" -B "$scratch/$2" >/dev/null)
    ls "$scratch/$2"/*.deb
}
native_deb=$(make_package "$native_build" native)
cross_deb=$(make_package "$cross_build" cross)
field() { dpkg-deb --field "$1" "$2"; }
# Package names alone: the version each needs may differ between architectures' symbol files.
dependency_names() { field "$1" Depends | tr ',' '\n' | sed 's/(.*//; s/ //g' | sort; }

echo "package: $(basename "$cross_deb")"
echo "Depends: $(field "$cross_deb" Depends)"
expected_name="$(field "$native_deb" Package)_$(field "$native_deb" Version)_$arch.deb"
[ "$(basename "$cross_deb")" = "$expected_name" ] || fail "package file $(basename "$cross_deb"), expected $expected_name"
[ "$(field "$cross_deb" Architecture)" = "$arch" ] || fail "Architecture: $(field "$cross_deb" Architecture)"
diff <(dependency_names "$native_deb") <(dependency_names "$cross_deb") ||
    fail "the dependencies differ from the native package's"
# apt works out whether the machine's $arch libraries satisfy them, installing nothing.
apt-get -s -q install "$cross_deb" >"$scratch/apt.log" 2>&1 || {
    sed 's/^/    /' "$scratch/apt.log"
    fail "apt cannot satisfy the dependencies"
}

dpkg-deb -x "$native_deb" "$scratch/native-root"
dpkg-deb -x "$cross_deb" "$scratch/cross-root"
listing() { (cd "$1" && find . | sort); }
diff <(listing "$scratch/native-root") <(listing "$scratch/cross-root") ||
    fail "the packages hold different files"
cpu=$(dpkg-architecture -a "$arch" -qDEB_HOST_GNU_CPU 2>/dev/null)
while IFS= read -r -d '' file; do
    if [[ $(file -b "$file") == ELF* ]]; then
        description=$(file -b "$file")
        [[ $description == *"$cpu"* ]] || fail "${file#"$scratch"/cross-root} is not built for $cpu: $description"
        [[ $description == *", stripped"* ]] || fail "${file#"$scratch"/cross-root} is not stripped"
    else
        cmp -s "$file" "$scratch/native-root/${file#"$scratch"/cross-root/}" ||
            fail "${file#"$scratch"/cross-root} differs from the native package's"
    fi
done < <(find "$scratch/cross-root" -type f -print0)

bash "$(dirname "${BASH_SOURCE[0]}")/../install/check_package.sh" "$cross_deb" ||
    fail "lintian or the manual pages of $(basename "$cross_deb")"

for arguments in "" "--list-disks" "--total 12..96 --raid 4 --unit TB"; do
    # shellcheck disable=SC2086 # the arguments are words
    cmp -s <("$scratch/native-root/usr/bin/orvenly-cli" $arguments) \
           <("${emulator[@]}" "$scratch/cross-root/usr/bin/orvenly-cli" $arguments) ||
        fail "the unpacked orvenly-cli $arguments prints otherwise than the native one"
done
"$driver" -- "${emulator[@]}" "$scratch/cross-root/usr/bin/orvenly" >/dev/null ||
    fail "the unpacked orvenly did not start and close"
# The planner: its window, and its export without one, byte for byte the native one's.
export XDG_CONFIG_HOME=$scratch/config
"$driver" --title "Untitled – Orvenly Planner" -- "${emulator[@]}" \
    "$scratch/cross-root/usr/bin/orvenly-planner" >/dev/null ||
    fail "the unpacked orvenly-planner did not start and close"
"$scratch/native-root/usr/bin/orvenly-planner" --export-csv "$scratch/native.csv" &&
    "${emulator[@]}" "$scratch/cross-root/usr/bin/orvenly-planner" --export-csv "$scratch/cross.csv" &&
    cmp -s "$scratch/native.csv" "$scratch/cross.csv" ||
    fail "the unpacked orvenly-planner exports otherwise than the native one"

[ "$failures" -eq 0 ] && echo "package checks passed"
exit "$failures"
