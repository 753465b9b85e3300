# Installs the Debian packages a task needs, only those missing. Sourced by run.sh and test.sh.
# Usage: ensure_packages pkg...

ensure_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    ((${#missing[@]})) || return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "orvenly: these Debian packages are missing and neither root nor sudo is available to install them: ${missing[*]}" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    echo "orvenly: installing with apt-get: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q </dev/null >/dev/null
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" </dev/null
}

# What building and running the calculator needs.
ORVENLY_BUILD_PACKAGES=(cmake make g++ pkg-config libwxgtk3.2-dev libgtk-3-dev)

# What the whole test suite needs on top of that.
ORVENLY_TEST_PACKAGES=(
    googletest libgtest-dev libbenchmark-dev   # unit, dialog and benchmark targets
    xvfb xauth openbox libx11-dev              # a display, a window manager, the end-to-end driver
)

# Configures (once) and builds one tree; later runs are incremental.
build_tree() {
    local dir=$1
    shift
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$ORVENLY_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    else
        cmake "$dir" "$@" >/dev/null
    fi
    cmake --build "$dir" --parallel "$(nproc)"
}
