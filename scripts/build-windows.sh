#!/usr/bin/env bash
# Cross-builds Orvenly for 64-bit Windows: orvenly.exe (the dialog) and orvenly-cli.exe (the
# command-line twin), both static, the installer and the portable zip.
#
#   scripts/build-windows.sh        (into build-windows/)
#
# Installs the Debian packages that are missing, fetches Debian's own wxWidgets source (the
# version the Linux build uses), builds a static wxMSW from it once into a folder named after its
# configure flags, and cross-builds the project with the preset windows (CMakePresets.json), which
# takes that folder from ORVENLY_WXMSW_PREFIX. Later runs with the same flags reuse that wxMSW. It
# lives in ~/.cache/orvenly unless ORVENLY_WXMSW_CACHE names another folder.
#
#   scripts/build-windows.sh --toolkit-sources   only installs and fetches what the toolkit needs
#   scripts/build-windows.sh --toolkit           builds the toolkit too, not the project
#
# The suite runs the first (all of its apt-get), then the second in the background while the legs
# before the Windows leg run. The toolkit is built under a lock, so a build that finds it being
# built waits for it.
set -euo pipefail
ORVENLY_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ORVENLY_ROOT/scripts/setup.sh"

mode=all
case ${1:-} in
    --toolkit-sources) mode=sources ;;
    --toolkit) mode=toolkit ;;
    "") ;;
    *) echo "usage: scripts/build-windows.sh [--toolkit-sources | --toolkit]" >&2; exit 2 ;;
esac

host=x86_64-w64-mingw32
jobs=$(nproc)

ORVENLY_WINDOWS_PACKAGES=(
    cmake make dpkg-dev patch xz-utils    # the build, unpacking Debian's source
    g++-mingw-w64-x86-64-posix            # the posix thread model: wxWidgets needs std::thread
    libcli11-dev nlohmann-json3-dev       # header-only libraries, shared with the Linux build
    googletest                            # its source, built for Windows by the tests
    libz-mingw-w64-dev                    # zlib for Windows, under libpng
    nsis zip                              # the installer and the portable archive
)

# wxMSW as the dialog needs it and no more: everything off, then what the program and its tests
# use back on. A full build takes about two and a half times as long, on every CI run that starts
# without the cache. The dfsg source has no png, jpeg, tiff, zlib or expat (and Debian builds no
# mingw copies of them but zlib); nothing the dialog does needs them, and the planner's PNG export
# gets libpng built from Debian's own source below.
WX_CONFIGURE_FLAGS=(
    --host=$host --with-msw --disable-shared --disable-debug_info --with-dpi=per-monitor
    --disable-all-features
    # Precompiled headers, which "all features" had turned off too: half the build's time.
    --enable-precomp-headers
    --without-libjpeg --without-libtiff --without-expat
    --without-liblzma --without-libcurl --without-opengl --without-regex --without-nanosvg
    # The dialog: its controls and decoration, the themed look of the common controls, names for
    # screen readers, tooltips, the numeric filter, the XPM picture, the display it is centred on.
    --enable-choice --enable-textctrl --enable-stattext --enable-statbox --enable-statline
    --enable-statbmp --enable-uxtheme --enable-accessibility --enable-ole --enable-tooltips
    --enable-validators --enable-xpm --enable-image --enable-display
    # What wxMSW needs to compile and to run a dialog, DPI awareness included (the switch is
    # poorly kept: none of these is implied by the controls above).
    --enable-variant --enable-any --enable-regkey --enable-menubar --enable-menus --enable-wxdib
    --enable-dynlib --enable-dynamicloader --enable-longlong --enable-intl --enable-file
    --enable-ffile --enable-streams --enable-fontenum --enable-fontmap --enable-threads
    --enable-log --enable-datetime --enable-msgdlg --enable-button --enable-dccache
    # The tests: simulated input and the clipboard.
    --enable-uiactionsim --enable-clipboard --enable-dataobj
    # The planner's capacity picture and its exports: drawn with a graphics context (GDI+), saved
    # as PNG through libpng and Debian's mingw zlib, beside it the table a screen reader reads
    # (the data view; its header control links the list control's column code).
    --enable-graphics_ctx --enable-geometry --with-libpng=sys --with-zlib=sys
    --enable-dataviewctrl --enable-headerctrl --enable-timer --enable-listctrl --enable-imaglist
    # The planner window: its menus with their accelerators and recent files, the question's
    # radio buttons, the group size's combo box, the splitter, the bar that names a catalogue it
    # cannot read (with its close button and icons), the status bar, the list of one's own
    # disks, the file dialogs (whose source compiles only with the tree control and the check box
    # beside it), its settings in the registry and its files in the user's folder, the About box
    # (which shows the licence in a collapsible pane).
    --enable-accel --enable-filehistory --enable-radiobtn --enable-combobox --enable-splitter
    --enable-infobar --enable-bmpbutton --enable-artstd --enable-statusbar --enable-listbox
    --enable-filedlg --enable-treectrl --enable-checkbox --enable-config --enable-textbuf --enable-textfile
    --enable-stdpaths --enable-aboutdlg --enable-collpane --enable-mousewheel
    # The How safe panel: the simulation's progress bar; the pages under the table.
    --enable-gauge --enable-notebook
)

ensure_packages "${ORVENLY_WINDOWS_PACKAGES[@]}"

# The installed wx version's Debian source version, so both platforms build the same wxWidgets.
wx_source_version() {
    local version
    # One line per installed architecture; they are the same version.
    version=$(dpkg-query -W -f='${source:Version}\n' libwxgtk3.2-dev 2>/dev/null | head -n 1)
    [ -n "$version" ] ||
        version=$(apt-cache show --no-all-versions libwxbase3.2-1 2>/dev/null | sed -n 's/^Version: //p' | head -n 1)
    echo "$version"
}

# A fresh Debian machine lists only binary packages. The deb-src lines are the archive's own deb
# entries for this release, read from the apt configuration already there.
derive_source_entries() {
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    # A machine may have files of one kind only, or none of the other at all.
    local file sources=() lists=()
    for file in /etc/apt/sources.list.d/*.sources; do [ -e "$file" ] && sources+=("$file"); done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -e "$file" ] && lists+=("$file")
    done
    # deb822 files: each stanza that serves this release's binaries (with its updates and
    # security suites), as one-line deb-src entries.
    ((${#sources[@]} == 0)) || awk -v release="$codename" '
        BEGIN { RS = ""; FS = "\n" }
        {
            types = uris = suites = components = signed = ""; enabled = 1
            for (i = 1; i <= NF; i++) {
                if ($i ~ /^[ \t]*#/) continue
                split($i, kv, ":"); key = tolower(kv[1]); value = substr($i, length(kv[1]) + 2)
                gsub(/^[ \t]+|[ \t]+$/, "", value)
                if (key == "types") types = value
                else if (key == "uris") uris = value
                else if (key == "suites") suites = value
                else if (key == "components") components = value
                else if (key == "signed-by") signed = value
                else if (key == "enabled" && tolower(value) == "no") enabled = 0
            }
            if (!enabled || (" " types " ") !~ / deb /)
                next
            n = split(uris, list, /[ \t]+/)
            m = split(suites, suite, /[ \t]+/)
            for (k = 1; k <= m; k++) {
                if (suite[k] != release && suite[k] != release "-updates" &&
                    suite[k] != release "-security")
                    continue
                for (j = 1; j <= n; j++)
                    printf "deb-src %s%s %s %s\n",
                           (signed != "" ? "[signed-by=" signed "] " : ""), list[j], suite[k],
                           components
            }
        }' "${sources[@]}"
    # One-line entries: "deb [options] URI SUITE COMPONENTS...".
    ((${#lists[@]} == 0)) || awk -v release="$codename" '$1 == "deb" {
            for (i = 2; i <= NF; i++)
                if ($i == release || $i == release "-updates" || $i == release "-security") {
                    sub(/^deb/, "deb-src"); print; break
                }
        }' "${lists[@]}"
}

ensure_wx_source_entries() {
    # grep reads to the end: with -q, apt-cache could die of a closed pipe and fail the test.
    apt-cache showsrc wxwidgets3.2 2>/dev/null | grep '^Package: wxwidgets3.2' >/dev/null && return 0
    local entries
    entries=$(derive_source_entries | sort -u)
    if [ -z "$entries" ]; then
        echo "orvenly: found no Debian archive entry for this release in the apt configuration to derive a deb-src entry from" >&2
        return 1
    fi
    echo "orvenly: adding deb-src entries for Debian's own wxWidgets source:"
    echo "$entries" | sed 's/^/    /'
    echo "$entries" | as_root tee /etc/apt/sources.list.d/orvenly-sources.list >/dev/null
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -q </dev/null >/dev/null
}

# The libpng source Debian builds its own package from, the version installed where there is one.
png_source_version() {
    local version
    version=$(dpkg-query -W -f='${source:Version}\n' libpng16-16 2>/dev/null | head -n 1)
    [ -n "$version" ] ||
        version=$(apt-cache showsrc libpng1.6 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1)
    echo "$version"
}

# A wxMSW is reused only when its source, libpng's, its flags and the compiler are the same.
compiler_version=$($host-g++-posix --version | head -n 1)
version=$(wx_source_version)
png_version=$(png_source_version)
key=$(printf '%s\n' "$version" "$png_version" "$compiler_version" "${WX_CONFIGURE_FLAGS[@]}" | sha256sum | cut -c1-16)
cache=${ORVENLY_WXMSW_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orvenly}
wx_prefix=$cache/wxmsw-${version%%+*}-$key

work=$wx_prefix.build

# Debian's wxWidgets and libpng sources, unpacked into $work; a fetch that stopped half-way is
# never taken for a finished one.
fetch_wxmsw() {
    [ -f "$work/fetched" ] && return 0
    ensure_wx_source_entries
    rm -rf "$work"
    mkdir -p "$work"
    echo "== fetching Debian's wxWidgets ${version:-source}"
    (cd "$work" && apt-get source --download-only -q "wxwidgets3.2${version:+=$version}" >/dev/null 2>&1) ||
        { echo "orvenly: apt-get source wxwidgets3.2${version:+=$version} failed" >&2; return 1; }
    # dpkg-source applies Debian's patches too. apt-get has checked the files against the
    # archive's signed index; the maintainer's own signature needs a keyring nobody installs.
    (cd "$work" && dpkg-source -x ./wxwidgets3.2_*.dsc source >unpack.log 2>&1) ||
        { cat "$work/unpack.log" >&2; return 1; }

    echo "== fetching Debian's libpng ${png_version:-source}"
    # A mirror may lack the source of the newest security update: then the newest it serves.
    mkdir "$work/png"
    local candidate fetched=
    for candidate in "$png_version" $(apt-cache showsrc libpng1.6 2>/dev/null | sed -n 's/^Version: //p' | sort -rV); do
        if (cd "$work/png" && apt-get source --download-only -q "libpng1.6=$candidate" >/dev/null 2>&1); then
            fetched=$candidate
            break
        fi
        rm -f "$work"/png/libpng1.6_*
    done
    [ -n "$fetched" ] || { echo "orvenly: apt-get source libpng1.6 failed" >&2; return 1; }
    [ "$fetched" = "$png_version" ] || echo "orvenly: the source of libpng $png_version is not served; building $fetched"
    (cd "$work/png" && dpkg-source -x ./libpng1.6_*.dsc source >unpack.log 2>&1) ||
        { cat "$work/png/unpack.log" >&2; return 1; }
    echo "$fetched" >"$work/png/version"
    touch "$work/fetched"
}

# libpng, static, into the toolkit's prefix (wx-config's library path then finds it too), then
# wxMSW. A build that fails leaves nothing behind: the next one starts from fresh sources.
compile_wxmsw() {
    echo "== building Debian's libpng $(cat "$work/png/version") for Windows"
    (cd "$work/png/source" && ./configure --host=$host --prefix="$wx_prefix" --disable-shared --enable-static \
            CC=$host-gcc-posix >configure.log 2>&1 && make -j"$jobs" >make.log 2>&1 &&
        make install >/dev/null 2>&1) ||
        { tail -n 30 "$work"/png/source/*.log >&2 2>/dev/null; rm -rf "$work"; return 1; }
    cp "$work/png/version" "$wx_prefix/libpng-version"

    echo "== building wxMSW into $wx_prefix (configure: ${WX_CONFIGURE_FLAGS[*]})"
    # Whatever a build that was stopped left of its objects goes first.
    rm -rf "$work/objects"
    (cd "$work" && mkdir objects && cd objects &&
        ../source/configure --prefix="$wx_prefix" "${WX_CONFIGURE_FLAGS[@]}" \
            CXX=$host-g++-posix CC=$host-gcc-posix \
            CPPFLAGS="-I$wx_prefix/include" LDFLAGS="-L$wx_prefix/lib" >configure.log 2>&1 ||
        { tail -n 30 configure.log >&2; exit 1; }
        make -j"$jobs" >make.log 2>&1 || { grep -m 20 -B2 -A8 'error' make.log >&2; exit 1; }
        make install >/dev/null) || { rm -rf "$work"; return 1; }
    rm -rf "$work"
    # Written last: a build that stopped half-way is never taken for a finished one.
    printf '%s\n' "${WX_CONFIGURE_FLAGS[@]}" >"$wx_prefix/configure-flags"
}

# One toolkit build at a time: a second waits for the first and then finds the toolkit built.
mkdir -p "$cache"
exec 9>"$wx_prefix.lock"
if ! flock -n 9; then
    echo "== waiting for wxMSW, being built alongside"
    started=$SECONDS
    flock 9
    echo "orvenly: waited $((SECONDS - started)) s for wxMSW"
fi

if [ ! -f "$wx_prefix/configure-flags" ]; then
    fetch_wxmsw
    if [ "$mode" != sources ]; then
        started=$SECONDS
        compile_wxmsw
        echo "orvenly: wxMSW built in $((SECONDS - started)) s"
    fi
else
    echo "== reusing wxMSW in $wx_prefix"
fi

# utf8proc, which names are compared and lined up with: Debian's source of the version the native
# build links, compiled into the project (two C files), kept beside the wxMSW.
utf8proc_source_version() {
    local version
    version=$(dpkg-query -W -f='${source:Version}\n' libutf8proc-dev 2>/dev/null | head -n 1)
    [ -n "$version" ] ||
        version=$(apt-cache showsrc utf8proc 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1)
    echo "$version"
}
utf8proc_version=$(utf8proc_source_version)
utf8proc_dir=$cache/utf8proc-${utf8proc_version:-source}
if [ ! -f "$utf8proc_dir/utf8proc.c" ]; then
    ensure_wx_source_entries
    echo "== fetching Debian's utf8proc ${utf8proc_version:-source}"
    work=$utf8proc_dir.build
    rm -rf "$work" "$utf8proc_dir"
    mkdir -p "$work"
    fetched=
    for candidate in "$utf8proc_version" $(apt-cache showsrc utf8proc 2>/dev/null | sed -n 's/^Version: //p' | sort -rV); do
        if (cd "$work" && apt-get source --download-only -q "utf8proc${candidate:+=$candidate}" >/dev/null 2>&1); then
            fetched=$candidate
            break
        fi
        rm -f "$work"/utf8proc_*
    done
    [ -n "$fetched" ] || { echo "orvenly: apt-get source utf8proc failed" >&2; exit 1; }
    [ "$fetched" = "$utf8proc_version" ] || echo "orvenly: the source of utf8proc $utf8proc_version is not served; using $fetched"
    (cd "$work" && dpkg-source -x ./utf8proc_*.dsc source >unpack.log 2>&1) ||
        { cat "$work/unpack.log" >&2; exit 1; }
    # Moved into place whole, so that a fetch that stopped half-way is never taken for one done.
    mv "$work/source" "$utf8proc_dir"
    rm -rf "$work"
fi

flock -u 9
[ "$mode" = all ] || exit 0

echo "== cross-building Orvenly with the preset windows in $ORVENLY_ROOT/build-windows"
export ORVENLY_WXMSW_PREFIX=$wx_prefix
export ORVENLY_UTF8PROC_SOURCE=$utf8proc_dir
build_preset windows -DORVENLY_WERROR="${ORVENLY_WERROR:-OFF}"
