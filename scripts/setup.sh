# Installs the Debian packages a task needs, only those missing. Sourced by run.sh and test.sh.
# Usage: ensure_packages pkg...

# Root runs commands as they are; anyone else through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "orvenly: need root or sudo to run: $*" >&2
        return 1
    fi
}

ensure_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    ((${#missing[@]})) || return 0

    echo "orvenly: installing with apt-get: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -q </dev/null >/dev/null
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q "${missing[@]}" </dev/null
}

# Generates the named UTF-8 locales (for example de_DE) that are not there yet. Each is listed in
# /etc/locale.gen, as Debian's own tooling expects: an upgrade of the C library (the arm64 leg's
# multiarch set-up makes one) regenerates the locales listed there and drops any other.
ensure_locales() {
    local name missing=()
    for name in "$@"; do
        if ! grep -qx "$name.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null; then
            echo "orvenly: listing the locale $name.UTF-8 in /etc/locale.gen"
            if grep -qx "# *$name.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null; then
                as_root sed -i "s/^# *\($name\.UTF-8 UTF-8\)\$/\1/" /etc/locale.gen
            else
                echo "$name.UTF-8 UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
            fi
        fi
        locale -a 2>/dev/null | grep -qix "$name.utf8" || missing+=("$name.UTF-8")
    done
    ((${#missing[@]})) || return 0
    echo "orvenly: generating the locales ${missing[*]}"
    # Adds to the locales there instead of making them all anew, so that tests running meanwhile
    # never find them gone.
    as_root locale-gen --keep-existing
}

# What building and running the calculator needs.
ORVENLY_BUILD_PACKAGES=(cmake make g++ pkg-config libwxgtk3.2-dev libgtk-3-dev libcli11-dev
    nlohmann-json3-dev libutf8proc-dev help2man)

# What the whole test suite needs on top of that.
ORVENLY_TEST_PACKAGES=(
    googletest libgtest-dev libbenchmark-dev   # unit, dialog and benchmark targets
    xvfb xauth openbox libx11-dev x11-utils    # a display, a window manager, the end-to-end driver
    libboost-dev                               # the portable extended-precision type
    clang libclang-rt-14-dev                   # the fuzzer and its sanitizers
    locales                                    # the dialog tests in other locales
    dbus at-spi2-core python3-pyatspi          # reading the dialog as a screen reader does
    desktop-file-utils appstream dpkg-dev file # validating the install, building the package
    jq                                         # reading the twin's JSON as a script would
    gnumeric                                   # reading the CSV exports as a spreadsheet does
    chromium poppler-utils                     # the planner's report in a browser and printed
    lintian man-db groff-base                  # checking the package and its manual pages
)

# Configures and builds the tree of one preset of CMakePresets.json, with any further cache
# settings given; later runs are incremental.
build_preset() {
    local preset=$1
    shift
    (cd "$ORVENLY_ROOT" && cmake --preset "$preset" "$@" >/dev/null &&
        cmake --build --preset "$preset" --parallel "$(nproc)")
}

# Runs the tests of one preset, with any further ctest options (-L LABEL picks by label).
test_preset() {
    local preset=$1
    shift
    (cd "$ORVENLY_ROOT" && ctest --preset "$preset" --parallel "$(nproc)" "$@")
}

# Runs one step of a test run under a heading and adds how long it took to the caller's array
# "timings"; a step that fails sets the caller's "status" to 1 and is named. Heading and name
# start with "$step_prefix" when there is one.
timed() {
    local what=$1 started=$SECONDS
    shift
    echo "== ${step_prefix:-}$what"
    "$@" || { status=1; echo "orvenly: FAILED: ${step_prefix:-}$what"; }
    timings+=("$(printf '%-40s %4d s' "$what" $((SECONDS - started)))")
}
