#!/usr/bin/env bash
# The Windows leg of the test suite: cross-builds Orvenly for Windows (scripts/build-windows.sh)
# and tests it under Wine, on the display it is given:
#   - the model, command-line and dialog tests, cross-built and run through ctest under Wine;
#   - the planner's capacity picture drawn and exported as PNG, SVG, CSV and HTML there;
#   - the programs' resources, and that they import nothing but Windows' own DLLs;
#   - orvenly.exe and orvenly-planner.exe end to end, and the installer's silent install, start
#     and uninstall;
#   - the command-line twin against the Linux one over the sweep, byte for byte.
#
#   bash scripts/test-windows.sh NATIVE_BUILD_DIR     (NATIVE_BUILD_DIR/orvenly-cli is compared)
#
# Builds into build-windows/ and keeps its own Wine prefix there (ORVENLY_WINEPREFIX moves it).
# Exits non-zero on any failure.
set -euo pipefail
ORVENLY_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ORVENLY_ROOT/scripts/setup.sh"
source "$ORVENLY_ROOT/scripts/wine-prefix.sh"

native=$(cd "${1:?usage: scripts/test-windows.sh NATIVE_BUILD_DIR}" && pwd)
build=$ORVENLY_ROOT/build-windows
[ -x "$native/orvenly-cli" ] || { echo "orvenly: no $native/orvenly-cli to compare with" >&2; exit 2; }

# Wine and its fonts; what drives and looks at its windows from the build machine, and reads
# what the planner puts on the clipboard.
ensure_packages "${ORVENLY_WINE_PACKAGES[@]}" xvfb xauth xdotool x11-utils x11-apps xclip python3 \
    binutils-mingw-w64-x86-64

if [ -z "${DISPLAY:-}" ]; then
    echo "orvenly: no display; running the Windows leg under Xvfb"
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$native"
fi

# Debian's Wine has no preloader to hold Windows' fixed addresses before anything else takes
# them. With address randomisation on, the first 132 KiB of its loader's heap lie somewhere in a
# gigabyte just above the loader, and about one start in 8,000 they cover the page at 0x7ffe0000
# that Windows shares with every process: Wine then exits with status 1 before the program runs.
# Without randomisation the heap lies right after the loader, 48 MB below that page. Where that
# cannot be turned off (some containers forbid it), the leg runs as it is: Wine's error then
# names such a failure, and the sweep tells it from the program's.
if [ -z "${ORVENLY_WINE_FIXED_LAYOUT:-}" ]; then
    export ORVENLY_WINE_FIXED_LAYOUT=1
    if setarch "$(uname -m)" -R true 2>/dev/null; then
        exec setarch "$(uname -m)" -R bash "$0" "$native"
    fi
    echo "orvenly: cannot turn address randomisation off; Wine may fail to start a program now and then"
fi

status=0
timings=()
step_prefix="Windows: "

timed "build (wxMSW, programs, tests)" bash "$ORVENLY_ROOT/scripts/build-windows.sh"
((status == 0)) || exit 1

timed "Wine prefix (wineboot)" use_wine_prefix "${ORVENLY_WINEPREFIX:-$build/wine}"
keep_wineserver

# Nothing but Windows' own DLLs beside the static programs.
check_imports() {
    local program dll bad=0
    local system=" ADVAPI32.dll COMCTL32.dll COMDLG32.dll GDI32.dll KERNEL32.dll msvcrt.dll ole32.dll OLEACC.dll OLEAUT32.dll RPCRT4.dll SHELL32.dll SHLWAPI.dll USER32.dll UxTheme.dll VERSION.dll WINMM.dll WINSPOOL.DRV WS2_32.dll "
    for program in "$build/orvenly.exe" "$build/orvenly-cli.exe" "$build/orvenly-planner.exe"; do
        local imports
        imports=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p')
        [ -n "$imports" ] || { echo "orvenly: cannot read what $(basename "$program") imports"; bad=1; continue; }
        while read -r dll; do
            # Windows names its DLLs in any case; a program may import them in another.
            if [[ "${system,,}" != *" ${dll,,} "* ]]; then
                echo "orvenly: $(basename "$program") imports $dll, which is not part of Windows"
                bad=1
            fi
        done <<<"$imports"
        echo "$(basename "$program") imports: $(tr '\n' ' ' <<<"$imports")"
    done
    return $bad
}
timed "imports" check_imports

# The portable zip unpacks into one folder of its own, with the three programs, the README and
# the planner's guide.
check_zip() {
    python3 - "$build"/Orvenly-*-windows-x64.zip <<'CHECK'
import os, sys, zipfile
path = sys.argv[1]
folder = os.path.basename(path).replace("-windows-x64.zip", "") + "/"
names = sorted(zipfile.ZipFile(path).namelist())
want = sorted([folder] + [folder + name for name in
               ("orvenly.exe", "orvenly-cli.exe", "orvenly-planner.exe", "README.md",
                "planner-guide.html")])
print("zip holds:", " ".join(names))
sys.exit(0 if names == want else "orvenly: the zip should hold exactly " + " ".join(want))
CHECK
}
timed "portable zip" check_zip

timed "headless tests" test_preset windows -L '^headless$'
timed "tests on the display" test_preset windows -L '^display$'
# How Wine says it could not set up a new process, before any of the program's code ran.
timed "command-line sweep" bash "$ORVENLY_ROOT/tests/cross/compare_cli_sweep.sh" --crlf \
    --start-failure '^err:virtual:virtual_alloc_first_teb ' \
    "$native/orvenly-cli" -- wine "$build/orvenly-cli.exe"

echo "== Windows sizes"
for file in "$build/orvenly.exe" "$build/orvenly-cli.exe" "$build/orvenly-planner.exe" \
            "$build"/Orvenly-*-setup.exe "$build"/Orvenly-*-windows-x64.zip; do
    printf '  %-34s %6d KiB\n' "$(basename "$file")" $(($(stat -c %s "$file") / 1024))
done
echo "== Windows: time taken"
printf '  %s\n' "${timings[@]}"
exit $status
