#!/usr/bin/env bash
# Installs the build into a fresh prefix and builds and unpacks its Debian package into a scratch
# root; checks the files, validates the desktop entry and the AppStream data, and starts each
# installed program under the current X display. The package itself then meets lintian and man
# (check_package.sh).
#   check_install.sh BUILD_DIR WINDOW_DRIVER
set -euo pipefail
build=$1
driver=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
app=org.example.Orvenly
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

check_tree() {
    local root=$1
    for file in bin/orvenly bin/orvenly-cli share/applications/$app.desktop \
                share/metainfo/$app.metainfo.xml share/icons/hicolor/48x48/apps/$app.png \
                share/icons/hicolor/256x256/apps/$app.png share/man/man1/orvenly.1.gz \
                share/man/man1/orvenly-cli.1.gz share/doc/orvenly/copyright \
                share/doc/orvenly/changelog.gz; do
        [ -e "$root/$file" ] || fail "missing $file under $root"
    done
    # Every launcher icon at its size, and at twice its pixels for screens scaled by 2.
    local size folder pixels
    for size in 16 24 32 48 64 128 256; do
        for folder in "${size}x${size}" "${size}x${size}@2"; do
            pixels=$size
            [[ $folder == *@2 ]] && pixels=$((size * 2))
            file "$root/share/icons/hicolor/$folder/apps/$app.png" |
                grep -q ": PNG image data, $pixels x $pixels," || fail "icon $folder is not a $pixels x $pixels PNG"
        done
    done
    desktop-file-validate "$root/share/applications/$app.desktop" || fail "desktop entry"
    appstreamcli validate --no-net --strict "$root/share/metainfo/$app.metainfo.xml" >/dev/null ||
        fail "AppStream data"
    "$root/bin/orvenly-cli" | grep -q "^Usable Capacity: 363.34 GB$" || fail "installed orvenly-cli"
    "$driver" --size 561x559 -- "$root/bin/orvenly" >/dev/null || fail "installed orvenly did not start and close"
}

echo "== cmake --install into a fresh prefix"
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
check_tree "$scratch/prefix"

echo "== the Debian package"
(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >/dev/null)
deb=$(ls "$scratch"/package/*.deb)
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
grep -q "libwx_gtk3u_core" <<<"$depends" || grep -q "libwxgtk3.2" <<<"$depends" ||
    fail "the package does not depend on wxWidgets: $depends"
dpkg-deb -x "$deb" "$scratch/root"
check_tree "$scratch/root/usr"
bash "$(dirname "${BASH_SOURCE[0]}")/check_package.sh" "$deb" || fail "package checks"

[ "$failures" -eq 0 ] && echo "install checks passed"
exit "$failures"
