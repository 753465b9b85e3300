#!/usr/bin/env bash
# Installs Orvenly with its installer, silently, under Wine and checks what the installer
# promises: the three programs, the README and the planner's guide in Program Files, a
# Start-menu entry for the calculator and one for the planner, an uninstaller registered under
# Add/Remove Programs. Then starts the installed calculator and planner and closes them,
# uninstalls silently and checks that nothing is left: no files, no shortcuts, no registry key,
# no settings, while the user's own disks stay.
#
#   installer_check.sh SETUP.exe orvenly.exe orvenly-cli.exe orvenly-planner.exe END_TO_END.py
#
# Works in the caller's WINEPREFIX, where Wine draws its own frames (see end_to_end.py).
set -euo pipefail
setup=${1:?usage: installer_check.sh SETUP.exe orvenly.exe orvenly-cli.exe orvenly-planner.exe END_TO_END.py}
built_program=$2
built_cli=$3
built_planner=$4
end_to_end=$5

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvenly'
failures=0
fail() { echo "installer_check: FAILED: $*"; failures=$((failures + 1)); }
windows_variable() { wine cmd /c echo "%$1%" | tr -d '\r'; }
unix_path() { winepath -u "$1" 2>/dev/null; }

program_files=$(windows_variable ProgramFiles)
program_data=$(windows_variable ProgramData)
install_dir="$program_files\\Orvenly"
shortcut="$program_data\\Microsoft\\Windows\\Start Menu\\Programs\\Orvenly.lnk"
planner_shortcut="$program_data\\Microsoft\\Windows\\Start Menu\\Programs\\Orvenly Planner.lnk"
install_unix=$(unix_path "$install_dir")
shortcut_unix=$(unix_path "$shortcut")
planner_shortcut_unix=$(unix_path "$planner_shortcut")

if [ -e "$install_unix" ] || wine reg query "$key" >/dev/null 2>&1; then
    echo "installer_check: Orvenly is already installed in this prefix" >&2
    exit 2
fi

echo "== installing silently: $(basename "$setup") /S"
wine "$setup" /S
for file in orvenly.exe orvenly-cli.exe orvenly-planner.exe README.md planner-guide.html uninstall.exe; do
    [ -f "$install_unix/$file" ] || fail "no $install_dir\\$file"
done
cmp -s "$built_program" "$install_unix/orvenly.exe" || fail "the installed orvenly.exe is not the one built"
cmp -s "$built_cli" "$install_unix/orvenly-cli.exe" || fail "the installed orvenly-cli.exe is not the one built"
cmp -s "$built_planner" "$install_unix/orvenly-planner.exe" ||
    fail "the installed orvenly-planner.exe is not the one built"
[ -f "$shortcut_unix" ] || fail "no Start-menu entry $shortcut"
[ -f "$planner_shortcut_unix" ] || fail "no Start-menu entry $planner_shortcut"
# Each entry starts its own program: a shortcut holds its target's path, in ANSI or UTF-16.
for entry in "$shortcut_unix:orvenly.exe" "$planner_shortcut_unix:orvenly-planner.exe"; do
    python3 - "${entry%:*}" "${entry##*:}" <<'CHECK' || fail "the Start-menu entry ${entry%:*} does not start ${entry##*:}"
import sys
data = open(sys.argv[1], "rb").read().lower()
name = "\\" + sys.argv[2]
sys.exit(0 if name.encode() in data or name.encode("utf-16-le") in data else 1)
CHECK
done

registered=$(wine reg query "$key" 2>/dev/null | tr -d '\r' || true)
for value in "DisplayName    REG_SZ    Orvenly" "DisplayVersion    REG_SZ    2.1.0" \
             "Publisher    REG_SZ    The Orvenly developers" \
             "UninstallString    REG_SZ    \"$install_dir\\uninstall.exe\"" \
             "QuietUninstallString    REG_SZ    \"$install_dir\\uninstall.exe\" /S"; do
    grep -qF "$value" <<<"$registered" || fail "Add/Remove Programs lacks: $value"
done

echo "== starting the installed program"
python3 "$end_to_end" --size 561x559 -- wine "$install_dir\\orvenly.exe" || fail "the installed program"
echo "== starting the installed planner"
python3 "$end_to_end" --planner "wine '$install_dir\\orvenly-cli.exe'" -- \
    wine "$install_dir\\orvenly-planner.exe" || fail "the installed planner"

# What the user keeps and what goes with the program: their own disks stay, the planner's
# settings (written when it closed above, and one more here in case it wrote none) go.
settings_key='HKCU\Software\Orvenly'
wine reg add "$settings_key\\Planner" /v Check /d kept /f >/dev/null 2>&1 || fail "cannot write $settings_key"
own_disks_unix="$(unix_path "$(windows_variable APPDATA)")/Orvenly/disks.json"
mkdir -p "$(dirname "$own_disks_unix")"
# A file the prefix already had is put back afterwards.
[ ! -e "$own_disks_unix" ] || mv "$own_disks_unix" "$own_disks_unix.before-installer-check"
own_disks='{"disks": [{"name": "Kept SATA", "class": "SATA", "raw_gb": 100, "base2_gb": 93, "right_sized_gb": 90}]}'
printf '%s\n' "$own_disks" >"$own_disks_unix"

echo "== uninstalling silently: uninstall.exe /S"
wine "$install_dir\\uninstall.exe" /S
# The uninstaller runs on from a copy of itself in the temporary folder.
for _ in $(seq 300); do
    [ -e "$install_unix" ] || break
    sleep 0.1
done
[ ! -e "$install_unix" ] || fail "the uninstaller left $install_dir: $(ls "$install_unix" 2>/dev/null | tr '\n' ' ')"
[ ! -e "$shortcut_unix" ] || fail "the uninstaller left the Start-menu entry"
[ ! -e "$planner_shortcut_unix" ] || fail "the uninstaller left the planner's Start-menu entry"
! wine reg query "$key" >/dev/null 2>&1 || fail "the uninstaller left the registry key $key"
! wine reg query "$settings_key" >/dev/null 2>&1 || fail "the uninstaller left the settings under $settings_key"
[ "$(cat "$own_disks_unix" 2>/dev/null)" = "$own_disks" ] || fail "the uninstaller did not keep the user's disks in $own_disks_unix"
rm -f "$own_disks_unix"
[ ! -e "$own_disks_unix.before-installer-check" ] || mv "$own_disks_unix.before-installer-check" "$own_disks_unix"

if ((failures)); then
    echo "installer_check: $failures failure(s)"
    exit 1
fi
echo "installer_check: installed, started and uninstalled without a trace"
