#!/usr/bin/env bash
# Checks a Debian package of Orvenly, for any architecture, as Debian's own tools would: lintian
# reports no error and no warning (informational tags are printed, not counted), every program
# has a manual page that man renders without a complaint and that names the other programs, the
# changelog names the package's version, and the copyright file and the AppStream data state the
# same licence.
#   check_package.sh DEB
set -euo pipefail
deb=${1:?usage: check_package.sh DEB}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

echo "== lintian $(basename "$deb")"
# lintian warns on stderr that it runs as root, as it does in CI.
lintian_status=0
lintian --fail-on error,warning --display-info "$deb" >"$scratch/lintian" 2>"$scratch/lintian.err" ||
    lintian_status=$?
cat "$scratch/lintian"
grep -v '^running with root privileges is not recommended!$' "$scratch/lintian.err" || true
if ((lintian_status != 0)) || grep -q '^[EW]: ' "$scratch/lintian"; then
    fail "lintian reports errors or warnings (status $lintian_status)"
fi

dpkg-deb -x "$deb" "$scratch/root"
usr=$scratch/root/usr

echo "== manual pages"
for program in "$usr"/bin/*; do
    name=$(basename "$program")
    page=$usr/share/man/man1/$name.1.gz
    if [ ! -f "$page" ]; then
        fail "no manual page for $name"
        continue
    fi
    # man's own warnings (groff's -ww) go to stderr; the page itself is not wanted here.
    MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" >"$scratch/page" 2>"$scratch/man.err" ||
        fail "man could not render $name.1"
    # And groff with every warning on, which man's default set leaves out.
    zcat "$page" | groff -ww -z -man -Tutf8 2>>"$scratch/man.err" || fail "groff could not format $name.1"
    if [ -s "$scratch/man.err" ]; then
        fail "man complains about $name.1:"
        sed 's/^/    /' "$scratch/man.err"
    fi
    grep -q "^NAME" "$scratch/page" && grep -q "^SEE ALSO" "$scratch/page" ||
        fail "$name.1 lacks a NAME or a SEE ALSO section"
    # Each page points to every other program of the package.
    see_also=$(sed -n '/^SEE ALSO/,/^[A-Z]/p' "$scratch/page")
    for other in "$usr"/bin/*; do
        other=$(basename "$other")
        [ "$other" = "$name" ] || grep -q "$other(1)" <<<"$see_also" ||
            fail "$name.1 does not name $other(1) under SEE ALSO"
    done
    lexgrog "$page" >/dev/null || fail "$name.1 has no whatis entry"
done
grep -q "^EXIT STATUS" < <(MANWIDTH=80 man -l "$usr/share/man/man1/orvenly-cli.1.gz" 2>/dev/null) ||
    fail "orvenly-cli.1 has no EXIT STATUS section"

echo "== changelog and copyright"
doc=$usr/share/doc/orvenly
version=$(dpkg-deb --field "$deb" Version)
logged=$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$logged" = "$version" ] || fail "the changelog's latest entry is $logged, the package $version"
head -n 1 "$doc/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
grep -q '^Copyright: .*The Orvenly developers$' "$doc/copyright" ||
    fail "the copyright file does not name The Orvenly developers"
licence=$(sed -n 's/^License: *//p' "$doc/copyright")
for file in "$usr"/share/metainfo/*.metainfo.xml; do
    metainfo=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' "$file")
    [ "$metainfo" = "LicenseRef-$licence" ] ||
        fail "the AppStream licence '$metainfo' of $(basename "$file") is not the copyright file's '$licence'"
done

((failures == 0)) && echo "package checks passed"
exit "$failures"
