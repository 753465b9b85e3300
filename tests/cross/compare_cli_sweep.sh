#!/usr/bin/env bash
# Runs the command-line twin of another platform (through its emulator) and the native one over
# the same sweep, and compares what they print byte for byte: every disk model, both RAID types,
# both units, both bases, totals around 0 and at both ends of the 32-bit range, and some spare,
# root, group-size and reserve values that make the counts wrap or the checks fail; then the
# planning: disks needed for targets, every model side by side, breakdowns and disks of one's own;
# and the reliability figures, the bound's search and a seeded simulation.
#
#   compare_cli_sweep.sh [--crlf] [--start-failure PATTERN] NATIVE_CLI -- FOREIGN_COMMAND...
#   e.g. compare_cli_sweep.sh build/orvenly-cli -- wine build-windows/orvenly-cli.exe
#
# Windows programs end their lines with CR LF: with --crlf every foreign line must end so, and
# the CR is dropped before the comparison. Exit 0 when every case printed the same bytes and
# exited with the same status.
#
# --start-failure names how the emulator reports failing to start the program at all (an
# extended regular expression for a line of its standard error). A foreign run that exits
# non-zero, prints nothing on standard output and has such a line never ran the program: it is
# reported as the emulator's failure, with the line, and the case runs again (three tries in
# all), which still tests the program. Any other difference, in status or output, is the
# program's and is never run again.
set -uo pipefail
# Arguments outside ASCII reach a Windows program under Wine as UTF-8 only in a UTF-8 locale.
export LC_ALL=C.UTF-8

usage="usage: compare_cli_sweep.sh [--crlf] [--start-failure PATTERN] NATIVE_CLI -- FOREIGN_COMMAND..."
crlf=0
start_failure=
while (($#)); do
    case $1 in
        --crlf) crlf=1; shift ;;
        --start-failure) start_failure=${2:?$usage}; shift 2 ;;
        *) break ;;
    esac
done
native=${1:?$usage}
shift
[ "${1:-}" = -- ] && shift
foreign=("$@")
((${#foreign[@]})) || { echo "no foreign command given" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Names as the twin lists them: the first 20 columns after the header row.
mapfile -t disks < <("$native" --list-disks | tail -n +2 | cut -c1-20 | sed 's/ *$//')
((${#disks[@]} == 18)) || { echo "expected 18 disk models, got ${#disks[@]}" >&2; exit 2; }

cases=()
add() { cases+=("$(printf '%q ' "$@")"); }

for disk in "${disks[@]}"; do
    for raid in dp 4; do
        for unit in GB TB; do
            for basis in optimal recommended; do
                common=(--disk "$disk" --raid "$raid" --unit "$unit" --basis "$basis")
                add "${common[@]}" --total -2147483648..-2147483500
                add "${common[@]}" --total -40..400
                add "${common[@]}" --total 2147483500..2147483647
            done
        done
    done
done
# Counts and reserves that wrap, overflow their text or fail a check, on the default disk.
for extra in "--total 2147483647 --spares -1" "--total -2147483648 --root 1" \
             "--total 2147483648" "--total 4294967310" "--spares 2147483647 --root 2147483647" \
             "--group-size 0" "--group-size 1" "--group-size 2" "--group-size 29" \
             "--group-size -2147483648" "--volume-reserve 100" "--volume-reserve 101" \
             "--aggregate-reserve -5" "--wafl-reserve 2147483647" "--total 600 --group-size 3" \
             "--total 0..40 --spares 0 --root 0 --group-size 3" \
             "--total 0..40 --raid 4 --spares 0 --root 0 --group-size 2"; do
    read -r -a words <<<"$extra"
    add "${words[@]}"
done

# Planning: disks needed for a target with each group-size choice, every model side by side, the
# breakdown of odd inputs, targets no total reaches, and disks of one's own (a name outside
# ASCII among them) from a catalogue file.
catalogue=$scratch/disks.json
cat >"$catalogue" <<'JSON'
{"disks": [
  {"name": "Café 18TB SATA", "class": "SATA", "raw_gb": 18000, "base2_gb": 16763.8, "right_sized_gb": 16704.0, "price": 310},
  {"name": "7.68TB SSD", "class": "ssd", "raw_gb": 7680, "base2_gb": 6985.1, "right_sized_gb": 6984.0},
  {"name": "600GB SAS", "price": 95.5}
]}
JSON
for disk in "${disks[@]}"; do
    add --disk "$disk" --need 100TB --group-size best
    add --disk "$disk" --need "7.5 tb" --raid 4 --group-size recommended --format json
    add --disk "$disk" --total 24 --breakdown --unit TB
done
for format in text csv json; do
    add --disk all --need 100TB --group-size best --format "$format"
    add --disk all --total 24 --unit tb --format "$format" --catalogue "$catalogue"
done
for extra in "--group-size 1" "--wafl-reserve 150" "--spares -2" "--wafl-reserve 100" \
             "--total -2147483648 --root 1" "--aggregate-reserve -5 --unit TB"; do
    read -r -a words <<<"$extra"
    add --breakdown "${words[@]}"
    add --breakdown --format json "${words[@]}"
done
add --need 1 --group-size 1
add --need 1 --wafl-reserve 100 --format json
add --need 1 --raid 4 --group-size 1
add --need 10TB --raid 4 --group-size 1
add --need 1 --group-size 1 --volume-reserve 150 --format csv
add --total 0..60 --breakdown --format json
add --total 0..60 --breakdown
add --catalogue "$catalogue" --list-disks
add --catalogue "$catalogue" --disk "café 18tb sata" --need 500TB --group-size best --format json
add --catalogue "$catalogue" --disk all --need 1PB
add --catalogue "$catalogue" --disk all --need 1024TB --group-size best
# Reliability: the exact figures with each system's own arithmetic left out, so the same digits
# everywhere; a bound in the search, both RAID types, assumptions of one's own, a disk carrying
# its own, and a simulation with a fixed seed.
cat >"$scratch/reliable.json" <<'JSON'
{"disks": [
  {"name": "Own 12TB SAS", "class": "SAS", "raw_gb": 12000, "base2_gb": 10914.0, "right_sized_gb": 10900.0, "afr_percent": 0.61, "ber": 1e-16, "rebuild_mb_s": 120}
]}
JSON
for disk in "4TB SATA X477A" "600GB SAS" "200GB SSD" "72 GB FC"; do
    add --disk "$disk" --need 100TB --reliability --format json
    add --disk "$disk" --need 100TB --group-size best --max-loss 0.01 --format json
done
add --disk all --need 100TB --group-size best --max-loss 0.01 --format json
add --disk all --need 100TB --group-size best --max-loss 0.01
add --disk all --raid all --need 50TB --reliability --format csv
add --disk "2TB SATA" --total 30 --reliability --afr 2.5 --ber 1e-14 --rebuild-rate 25 --replace-hours 72 --years 7
add --disk "4TB SATA X477A" --need 100TB --group-size 20 --max-loss 0.001 --format json
add --catalogue "$scratch/reliable.json" --disk "Own 12TB SAS" --need 500TB --group-size best --max-loss 0.1 --format json
add --disk "4TB SATA X477A" --total 46 --simulate 20000 --seed 11 --threads 2 --lifetime-shape 1.12 --latent-defect-rate 1e-6 --scrub-hours 168 --format json
# The emulator, by name, for what it reports.
emulator=$(basename "${foreign[0]}")
start_tries=3

# One case, in a folder of its own: what it found goes to its report, and its counts to
# "counts" (differing, start failures, not compared, lines), so that cases can run side by side
# and still be reported in their order.
run_case() {
    local index=$1 line=$2 folder=$scratch/case-$1
    local failures=0 start_failures=0 not_run=0 native_status foreign_status tries=0 evidence
    local -a args
    mkdir -p "$folder"
    exec 3>"$folder/report"
    eval "args=($line)"
    "$native" "${args[@]}" >"$folder/native" 2>"$folder/native.err"
    native_status=$?
    while :; do
        "${foreign[@]}" "${args[@]}" >"$folder/foreign.raw" 2>"$folder/foreign.err"
        foreign_status=$?
        evidence=
        if [ -n "$start_failure" ] && ((foreign_status != 0)) && [ ! -s "$folder/foreign.raw" ]; then
            evidence=$(grep -E -m 1 -- "$start_failure" "$folder/foreign.err")
        fi
        [ -n "$evidence" ] || break
        tries=$((tries + 1))
        start_failures=$((start_failures + 1))
        echo "$emulator FAILED [$line]: the program did not start (exit status $foreign_status, no output); $emulator said:" >&3
        echo "    $evidence" >&3
        ((tries < start_tries)) || break
        echo "    not the program's failure; running the case again" >&3
    done
    if [ -n "$evidence" ]; then
        echo "FAIL [$line]: not compared, $emulator failed to start the program $tries times in a row" >&3
        echo "0 $start_failures 1 0" >"$folder/counts"
        return
    fi
    if ((crlf)); then
        if grep -q -v $'\r$' "$folder/foreign.raw"; then
            echo "FAIL [$line]: a line without CR LF" >&3
            failures=$((failures + 1))
        fi
        tr -d '\r' <"$folder/foreign.raw" >"$folder/foreign"
    else
        cp "$folder/foreign.raw" "$folder/foreign"
    fi
    local same_output=0 printed
    cmp -s "$folder/native" "$folder/foreign" && same_output=1
    if [ "$native_status" != "$foreign_status" ]; then
        # Whether the program got as far as printing everything tells an exit path at fault
        # from a run that stopped early.
        if ((same_output)); then
            printed="the same output"
        elif [ -s "$folder/foreign.raw" ]; then
            printed="different output"
        else
            printed="no output"
        fi
        echo "FAIL [$line]: exit status $foreign_status, native $native_status, with $printed" >&3
        sed 's/^/    stderr: /' "$folder/foreign.err" | head -5 >&3
        failures=$((failures + 1))
    elif ((!same_output)); then
        echo "FAIL [$line]: output differs" >&3
        diff "$folder/native" "$folder/foreign" | head -6 | sed 's/^/    /' >&3
        failures=$((failures + 1))
    fi
    echo "$failures $start_failures $not_run $(wc -l <"$folder/native")" >"$folder/counts"
    # Only the findings are kept.
    rm -f "$folder"/native* "$folder"/foreign*
}

# As many cases at once as there are cores: each run is one process, mostly starting up.
workers=$(nproc)
index=0
running=0
for line in "${cases[@]}"; do
    index=$((index + 1))
    run_case "$index" "$line" &
    running=$((running + 1))
    if ((running >= workers)); then
        wait -n
        running=$((running - 1))
    fi
done
wait

failures=0
start_failures=0
not_run=0
lines=0
for ((at = 1; at <= index; at++)); do
    cat "$scratch/case-$at/report"
    if [ ! -s "$scratch/case-$at/counts" ]; then
        echo "FAIL [${cases[at - 1]}]: the case did not finish"
        failures=$((failures + 1))
        continue
    fi
    read -r case_failures case_start_failures case_not_run case_lines <"$scratch/case-$at/counts"
    failures=$((failures + case_failures))
    start_failures=$((start_failures + case_start_failures))
    not_run=$((not_run + case_not_run))
    lines=$((lines + case_lines))
done

summary="$index cases, $lines lines compared, $failures differing"
((not_run == 0)) || summary+=", $not_run not compared"
times=times
((start_failures == 1)) && times=time
((start_failures == 0)) ||
    summary+="; $emulator failed to start the program $start_failures $times (named above; not the program's failures)"
echo "$summary"
((failures == 0 && not_run == 0))
