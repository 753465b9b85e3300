#!/usr/bin/env python3
"""Runs the Windows dialog under Wine on the current X display as a user would, and checks what
the user sees: a window titled "Orvenly" with the given outer size, centred on the screen; typing
a digit into the focused Total Disks field redraws the totals; alt+F4 ends the program with
status 0.

  end_to_end.py [--size WxH] [--dpi N] [--no-typing] -- COMMAND...
      e.g. end_to_end.py --size 561x559 -- wine build-windows/orvenly.exe

With --dpi the Wine prefix's screen is set to N dots per inch for the run (and back to 96 after).

Wine must draw its own frame (HKCU\\Software\\Wine\\X11 Driver, Managed=N): the X window is then the
whole Windows window, frame included. Needs xdotool, xwininfo and xwd.
"""

import argparse
import re
import struct
import subprocess
import sys
import time

APPEAR_TIMEOUT = 30.0
CHANGE_TIMEOUT = 5.0
EXIT_TIMEOUT = 10.0
# Rows of the window (frame included) that hold the "Usable Space" box with the four totals, in
# a 559-pixel-high window: client rows 327-406 below Wine's title bar, and no other control that
# changes on its own (the caret blinks in Total Disks, higher up). They scale with the window.
TOTALS_ROWS = (340, 430)
LAYOUT_HEIGHT = 559


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def find_window(title):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(title)],
                            capture_output=True, text=True)
    ids = result.stdout.split()
    return int(ids[0]) if ids else None


def geometry(window):
    info = run("xwininfo", "-id", str(window))
    value = lambda name: int(re.search(r"%s:\s+(-?\d+)" % name, info).group(1))
    return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
            value("Height"))


def screen_size():
    info = run("xwininfo", "-root")
    return (int(re.search(r"Width:\s+(\d+)", info).group(1)),
            int(re.search(r"Height:\s+(\d+)", info).group(1)))


def rows(window, first, last):
    """The raw pixels of rows first..last-1 of the window, as xwd dumps them."""
    dump = subprocess.run(["xwd", "-id", str(window), "-silent"], check=True,
                          capture_output=True).stdout
    header = struct.unpack(">25I", dump[:100])
    header_size, height, bytes_per_line, colours = header[0], header[5], header[12], header[19]
    pixels = dump[header_size + 12 * colours:]
    last = min(last, height)
    return pixels[first * bytes_per_line:last * bytes_per_line]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--size", help="expected outer size, WxH")
    parser.add_argument("--title", default="Orvenly")
    parser.add_argument("--no-typing", action="store_true", help="only open and close it")
    parser.add_argument("--dpi", type=int, help="the screen's DPI for this run")
    parser.add_argument("command", nargs="+")
    options = parser.parse_args()
    if not options.dpi:
        return check(options)
    set_dpi(options.dpi)
    try:
        return check(options)
    finally:
        set_dpi(96)


def set_dpi(dpi):
    # Read by every Wine program as it starts.
    run("wine", "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
        "/d", str(dpi), "/f")


def check(options):
    failures = []
    started = time.monotonic()
    program = subprocess.Popen(options.command)
    window = None
    while window is None:
        if program.poll() is not None:
            print("end_to_end: the program exited with %d before its window appeared" % program.returncode)
            return 1
        if time.monotonic() - started > APPEAR_TIMEOUT:
            print("end_to_end: no window \"%s\" appeared" % options.title)
            program.kill()
            return 1
        time.sleep(0.05)
        window = find_window(options.title)
    print("window \"%s\" visible after %d ms" % (options.title, (time.monotonic() - started) * 1000))
    time.sleep(0.5)  # let it paint

    x, y, width, height = geometry(window)
    screen_width, screen_height = screen_size()
    print("outer %dx%d at %d,%d on %dx%d" % (width, height, x, y, screen_width, screen_height))
    if options.size:
        wanted_width, wanted_height = (int(n) for n in options.size.split("x"))
        if (width, height) != (wanted_width, wanted_height):
            failures.append("outer size %dx%d, expected %s" % (width, height, options.size))
        if abs(x - (screen_width - width) // 2) > 1 or abs(y - (screen_height - height) // 2) > 1:
            failures.append("not centred")

    # The program starts with the keyboard focus in Total Disks, after its text.
    subprocess.run(["xdotool", "windowfocus", "--sync", str(window)], check=False)
    if not options.no_typing:
        totals = tuple(row * height // LAYOUT_HEIGHT for row in TOTALS_ROWS)
        before = rows(window, *totals)
        run("xdotool", "type", "--delay", "50", "0")
        deadline = time.monotonic() + CHANGE_TIMEOUT
        while rows(window, *totals) == before and time.monotonic() < deadline:
            time.sleep(0.1)
        if rows(window, *totals) == before:
            failures.append("typing into Total Disks did not redraw the totals")
        else:
            print("typing into Total Disks redrew the totals")

    run("xdotool", "key", "alt+F4")
    try:
        status = program.wait(timeout=EXIT_TIMEOUT)
    except subprocess.TimeoutExpired:
        program.kill()
        failures.append("alt+F4 did not end the program")
        status = None
    if status is not None and status != 0:
        failures.append("the program exited with status %d" % status)
    elif status == 0:
        print("alt+F4 ended it with status 0")

    for failure in failures:
        print("end_to_end: FAILED: %s" % failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
