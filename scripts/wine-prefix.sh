# A Wine prefix for running the Windows build on this machine's X display. Sourced by
# test-windows.sh and screenshot-windows.sh, after setup.sh.
# Usage: use_wine_prefix DIR   (sets WINEPREFIX and friends, prepares DIR once)

ORVENLY_WINE_PACKAGES=(wine wine64 fonts-wine)

use_wine_prefix() {
    export WINEPREFIX=$1
    export WINEARCH=win64
    # Wine's own messages off, but for its errors in setting up a process's memory: when one of
    # those stops a program before it runs, Wine exits with status 1 and says nothing else.
    export WINEDEBUG=-all,err+virtual
    # Keeps wineboot from offering to download Mono and Gecko, which the programs do not use.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    [ -f "$WINEPREFIX/.orvenly-ready" ] && return 0

    wineboot --init
    wineserver -w
    # Wine draws its own frame, so the X window is the whole Windows window and closing a
    # window does not wait for a window manager that is not there.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null
    # Wine's own fonts (Tahoma, the dialog font; Marlett, the caption buttons), where this
    # Wine looks for fonts: without them it substitutes whatever fontconfig offers.
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    wineserver -w
    touch "$WINEPREFIX/.orvenly-ready"
}

# One wineserver until the calling script ends: otherwise every program started waits for its
# own server to come up, and for it to linger after the program has ended.
keep_wineserver() {
    wineserver -p
    trap 'wineserver -k 2>/dev/null || true' EXIT
    # Wine's own services start with the first program and then live as long as the server.
    # Started here, they hold no test's output open (ctest would wait for them to close it).
    wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
    # The desktop (Wine's explorer.exe) closes a second or two after its last program ends, and
    # a program starting in that moment is refused its first window ("Invalid window handle"),
    # as one test after another starts a program. A waiting program keeps the desktop open for
    # the whole run; the server's end above ends it too.
    wine cmd.exe /c "ping -n 86400 127.0.0.1 >nul" </dev/null >/dev/null 2>&1 &
}
