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
# The calculator's and the planner's menu entries, AppStream data and icons.
apps=(org.example.Orvenly org.example.OrvenlyPlanner)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# The programs write their settings under the scratch folder, not the caller's home.
export XDG_CONFIG_HOME=$scratch/config

check_tree() {
    local root=$1 app file
    for file in bin/orvenly bin/orvenly-cli bin/orvenly-planner share/man/man1/orvenly.1.gz \
                share/man/man1/orvenly-cli.1.gz share/man/man1/orvenly-planner.1.gz \
                share/doc/orvenly/copyright share/doc/orvenly/changelog.gz share/orvenly/planner-guide.html; do
        [ -e "$root/$file" ] || fail "missing $file under $root"
    done
    # Help opens it from there: the guide as written, where the planner looks beside its bin.
    cmp -s "$root/share/orvenly/planner-guide.html" "$(dirname "${BASH_SOURCE[0]}")/../../docs/planner-guide.html" ||
        fail "the installed planner guide is not docs/planner-guide.html"
    for app in "${apps[@]}"; do
        for file in share/applications/$app.desktop share/metainfo/$app.metainfo.xml; do
            [ -e "$root/$file" ] || fail "missing $file under $root"
        done
        # Every launcher icon at its size, and at twice its pixels for screens scaled by 2.
        local size folder pixels
        for size in 16 24 32 48 64 128 256; do
            for folder in "${size}x${size}" "${size}x${size}@2"; do
                pixels=$size
                [[ $folder == *@2 ]] && pixels=$((size * 2))
                file "$root/share/icons/hicolor/$folder/apps/$app.png" |
                    grep -q ": PNG image data, $pixels x $pixels," ||
                    fail "icon $folder of $app is not a $pixels x $pixels PNG"
            done
        done
        desktop-file-validate "$root/share/applications/$app.desktop" || fail "desktop entry $app"
        appstreamcli validate --no-net --strict "$root/share/metainfo/$app.metainfo.xml" >/dev/null ||
            fail "AppStream data of $app"
        # What the entry starts, its actions included, is an installed program.
        local program
        while read -r program; do
            [ -x "$root/bin/$program" ] || fail "$app.desktop starts $program, which is not installed"
        done < <(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$root/share/applications/$app.desktop")
    done
    # Each entry and each AppStream file points to the other program.
    grep -q '^Exec=orvenly-planner$' "$root/share/applications/${apps[0]}.desktop" ||
        fail "the calculator's menu entry does not open the planner"
    grep -q '^Exec=orvenly$' "$root/share/applications/${apps[1]}.desktop" ||
        fail "the planner's menu entry does not open the calculator"
    grep -q "<id>${apps[1]}</id>" "$root/share/metainfo/${apps[0]}.metainfo.xml" &&
        grep -q "<id>${apps[0]}</id>" "$root/share/metainfo/${apps[1]}.metainfo.xml" ||
        fail "the AppStream data of the two programs do not suggest each other"
    # Two different icons: the planner's is its own drawing.
    cmp -s "$root/share/icons/hicolor/48x48/apps/${apps[0]}.png" \
           "$root/share/icons/hicolor/48x48/apps/${apps[1]}.png" &&
        fail "the planner's icon is the calculator's"

    "$root/bin/orvenly-cli" | grep -q "^Usable Capacity: 363.34 GB$" || fail "installed orvenly-cli"
    "$driver" --size 561x559 -- "$root/bin/orvenly" >/dev/null || fail "installed orvenly did not start and close"
    "$driver" --title "Untitled – Orvenly Planner" -- "$root/bin/orvenly-planner" >/dev/null ||
        fail "installed orvenly-planner did not start and close"
    # Without a display too, the planner exports a scenario the twin saved, as the twin plans it
    # (the rows ordered by disks needed, the twin's CSV by the catalogue).
    rm -f "$scratch/plan.json" "$scratch/plan.csv"
    "$root/bin/orvenly-cli" --need 100TB --disk all --save-scenario "$scratch/plan.json" >/dev/null
    env -u DISPLAY -u WAYLAND_DISPLAY "$root/bin/orvenly-planner" --scenario "$scratch/plan.json" \
        --export-csv "$scratch/plan.csv" || fail "installed orvenly-planner --export-csv exited with $?"
    "$root/bin/orvenly-cli" --scenario "$scratch/plan.json" --format csv >"$scratch/twin.csv"
    # The file starts with the UTF-8 byte-order mark, for spreadsheets; the twin's output does not.
    [ "$(head -c 3 "$scratch/plan.csv" | od -An -tx1 | tr -d ' ')" = efbbbf ] &&
        cmp -s <(head -n 1 "$scratch/plan.csv" | tail -c +4) <(head -n 1 "$scratch/twin.csv") &&
        cmp -s <(tail -n +2 "$scratch/plan.csv" | sort) <(tail -n +2 "$scratch/twin.csv" | sort) &&
        [ "$(wc -l <"$scratch/plan.csv")" = 19 ] ||
        fail "installed orvenly-planner --export-csv does not write the twin's plan of the 18 models"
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
