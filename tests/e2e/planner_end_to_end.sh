#!/usr/bin/env bash
# The planner end to end through the X server: opens a scenario the twin saved, asks for a
# usable capacity of its own at the keyboard (Alt+N picks "Need at least", Tab reaches the
# amount), copies the table through the Edit menu, saves with Ctrl+S and is closed as a close
# box would close it. The copied table must be the twin's plan of every model for the amount
# typed, the saved scenario must hold that amount, and the program must end with status 0
# without a warning from GTK (natively).
#
#   planner_end_to_end.sh WINDOW_DRIVER PLANNER CLI [EMULATOR...]
#
# EMULATOR, where given, starts the planner (qemu for a cross build); the twin that checks it is
# the native one. Runs on the current X display; with_openbox.sh adds a window manager.
set -euo pipefail
driver=${1:?usage: planner_end_to_end.sh WINDOW_DRIVER PLANNER CLI [EMULATOR...]}
planner=${2:?}
cli=${3:?}
shift 3
emulator=("$@")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Settings of its own: no window size or recent file from another run.
export XDG_CONFIG_HOME=$scratch/config
export GDK_BACKEND=x11

typed=250
"$cli" --need 100TB --disk all --group-size best --save-scenario "$scratch/plan.json" >/dev/null
title="plan.json – Orvenly Planner"

status=0
"$driver" --title "$title" \
    --keys "alt+n Tab ctrl+a" --type "$typed" --wait-title "*$title" \
    --keys "alt+e v" --clipboard "$scratch/copied.csv" \
    --keys "ctrl+s" --wait-title "$title" \
    -- "${emulator[@]}" "$planner" "$scratch/plan.json" 2>"$scratch/stderr" || status=$?
cat "$scratch/stderr" >&2
if ((status != 0)); then
    echo "planner_end_to_end: FAILED: the planner did not open, take the keys and close with 0"
    exit 1
fi

failures=0
fail() { echo "planner_end_to_end: FAILED: $*"; failures=$((failures + 1)); }

# Opened, worked and closed without a word from the toolkit, under a window manager too. Not
# under an emulator: there GTK is the other machine's, installed beside this one's for the
# build without all of its loaders (its theme's SVG icons cannot be read), which it says.
if ((${#emulator[@]} == 0)) && grep -q -E 'Gtk-(CRITICAL|WARNING)' "$scratch/stderr"; then
    fail "GTK complained while the planner ran (above)"
fi

# The table as shown is ordered by disks needed, the twin's CSV by the catalogue: the same
# header, the same rows.
"$cli" --need "${typed}TB" --disk all --group-size best --format csv >"$scratch/twin.csv"
if ! diff <(head -n 1 "$scratch/copied.csv") <(head -n 1 "$scratch/twin.csv") >/dev/null ||
   ! diff <(tail -n +2 "$scratch/copied.csv" | sort) <(tail -n +2 "$scratch/twin.csv" | sort); then
    fail "the copied table is not the twin's plan for ${typed} TB"
fi
rows=$(($(wc -l <"$scratch/copied.csv") - 1))
((rows == 18)) || fail "the copied table has $rows rows, not one for each of the 18 models"

saved=$("$cli" --scenario "$scratch/plan.json" --format csv)
[ "$saved" = "$(cat "$scratch/twin.csv")" ] ||
    fail "the saved scenario does not ask for ${typed} TB: $(tr '\n' ' ' <"$scratch/plan.json")"

((failures == 0)) && echo "planner_end_to_end: typed ${typed} TB, the table and the saved scenario agree with the twin"
exit $((failures > 0))
