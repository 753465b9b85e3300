#!/usr/bin/env bash
# The Wayland leg: the real programs, the dialog and the planner, natively on a headless sway
# compositor, typed into with wtype, read back over AT-SPI, captured with grim and closed through
# the compositor (tests/wayland/check_on_sway.py does the checking).
#
#   bash scripts/test-wayland.sh NATIVE_BUILD_DIR
#
# sway refuses to run as root, so as root the compositor and the program run as the account
# "nobody" that every Debian system has, with a runtime directory and a home of their own; as
# anyone else they run as that user. Logs and the capture are left in NATIVE_BUILD_DIR/wayland.
set -euo pipefail
ORVENLY_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ORVENLY_ROOT/scripts/setup.sh"
native=$(cd "${1:?usage: test-wayland.sh NATIVE_BUILD_DIR}" && pwd)

ensure_packages sway wtype grim dbus at-spi2-core python3-pyatspi

# The check takes a few seconds; past this it is stopped and fails.
readonly LEG_TIMEOUT=120
readonly WINDOW_SIZE=561x559
# A Unix socket's path holds at most 107 bytes; sway's IPC socket name takes up to 32 of them.
readonly MAX_RUNTIME_PATH=75

if [ "$(id -u)" -eq 0 ]; then
    account=nobody
    if ! id -u "$account" >/dev/null 2>&1; then
        echo "orvenly: there is no account $account to run sway as" >&2
        exit 1
    fi
    as_account=(runuser -u "$account" --)
    owner=(-o "$account" -g "$(id -g "$account")")
else
    account=$(id -un)
    as_account=()
    owner=()
fi

results=$native/wayland
rm -rf "$results"
mkdir -p "$results"

# What the account must read and run, as paths relative to the tree they sit in.
programs=("$native/orvenly" "$native/orvenly-planner" "$native/orvenly-cli")
scripts=(tests/wayland/check_on_sway.py tests/wayland/sway.conf tests/a11y/accessible_names.py
         tests/a11y/atspi_tree.py tests/a11y/planner_accessible_names.py)
reachable() {
    local file
    for file in "${programs[@]}"; do "${as_account[@]}" test -x "$file" || return 1; done
    for file in "${scripts[@]}"; do
        "${as_account[@]}" test -r "$ORVENLY_ROOT/$file" || return 1
    done
    "${as_account[@]}" test -x "$results"
}

private=
cleanup_private() { [ -z "$private" ] || rm -rf "$private"; }
if reachable && ((${#results} + 8 <= MAX_RUNTIME_PATH)); then
    stage=$results
    tree=$ORVENLY_ROOT
    bin=$native
else
    # The checkout is behind a directory the account cannot enter (root's home, say), or too
    # deep for a socket path: copy what it needs to a temporary directory it can reach.
    private=$(mktemp -d)
    trap cleanup_private EXIT
    chmod 755 "$private"
    stage=$private
    tree=$private
    bin=$private/bin
    install -m 755 -D -t "$bin" "${programs[@]}"
    for file in "${scripts[@]}"; do install -m 644 -D "$ORVENLY_ROOT/$file" "$tree/$file"; done
    "${as_account[@]}" test -x "$bin/orvenly" ||
        { echo "orvenly: $account cannot reach the temporary directory $private" >&2; exit 1; }
    echo "orvenly: $account cannot reach $native; running from a copy in $private"
fi
runtime=$stage/runtime
logs=$stage/logs
install -d -m 700 "${owner[@]}" "$runtime" "$stage/home"
install -d -m 755 "${owner[@]}" "$logs"

# Everything the check starts runs in one session of its own, so that whatever is left of it
# after a failure or a timeout can be found and stopped.
session=
# State, parent, group and session of a process: the fields after its command name, which may
# hold blanks.
stat_fields() {
    local line
    read -r line 2>/dev/null <"$1" || return 1
    read -r -a fields <<<"${line##*) }"
}
running() {
    local fields
    stat_fields "/proc/$1/stat" && [ "${fields[0]}" != Z ]
}
# Fills the array "left" with the session's processes that have not ended yet.
find_left() {
    local stat fields
    left=()
    for stat in /proc/[0-9]*/stat; do
        stat_fields "$stat" && [ "${fields[3]}" = "$session" ] && [ "${fields[0]}" != Z ] &&
            left+=("${stat//[^0-9]/}")
    done
    return 0
}
# Waits up to a number of tenths of a second for the session's processes to end by themselves
# (the accessibility bus ends a moment after the session bus), then stops what is left.
stop_session() {
    [ -n "$session" ] || return 0
    local grace=${1:-0} left
    for _ in $(seq 0 "$grace"); do
        find_left
        ((${#left[@]})) || return 0
        sleep 0.1
    done
    echo "orvenly: stopping what the Wayland check left running: ${left[*]}"
    kill -TERM "${left[@]}" 2>/dev/null || true
    for _ in $(seq 20); do
        find_left
        ((${#left[@]})) || return 0
        sleep 0.1
    done
    kill -KILL "${left[@]}" 2>/dev/null || true
}
trap 'stop_session; cleanup_private' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "orvenly: the Wayland check as $account on a headless sway"
# Outside the job control of an interactive shell the background job leads no process group,
# so setsid makes its own pid the new session's id.
setsid "${as_account[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 \
    PYTHONDONTWRITEBYTECODE=1 HOME="$stage/home" XDG_RUNTIME_DIR="$runtime" \
    dbus-run-session -- python3 "$tree/tests/wayland/check_on_sway.py" \
        --program "$bin/orvenly" --planner "$bin/orvenly-planner" --cli "$bin/orvenly-cli" \
        --config "$tree/tests/wayland/sway.conf" --size "$WINDOW_SIZE" --out "$logs" \
        2>"$logs/stderr.log" &
session=$!

deadline=$((SECONDS + LEG_TIMEOUT))
while running "$session"; do
    if ((SECONDS >= deadline)); then
        echo "orvenly: FAILED: the Wayland check took longer than $LEG_TIMEOUT s"
        stop_session
        break
    fi
    sleep 0.1
done
status=0
wait "$session" || status=$?
stop_session 20

if [ -n "$private" ]; then
    cp -r "$logs" "$results/"
fi
echo "orvenly: the Wayland check's logs and its captures of the dialog and the planner are in $results/logs"
if ((status != 0)); then
    for log in "$results"/logs/*.log; do
        echo "---- $(basename "$log")"
        tail -n 30 "$log"
    done
fi
exit $status
