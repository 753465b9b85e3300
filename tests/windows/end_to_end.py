#!/usr/bin/env python3
"""Runs the Windows dialog or planner under Wine on the current X display as a user would, and
checks what the user sees.

The dialog: a window titled "Orvenly" with the given outer size, centred on the screen; typing a
digit into the focused Total Disks field redraws the totals; alt+F4 ends the program with status
0.

The planner (--planner TWIN): opened on a scenario the twin saves, it is asked for a usable
capacity of its own at the keyboard (Alt+N picks "Need at least", Tab reaches the amount), its
table is copied through the Edit menu and read from the clipboard, where it must hold the twin's
plan of every model for that amount; Ctrl+S saves the scenario, which must then ask for it, and
alt+F4 ends the program with status 0. TWIN is the twin's command, as one string.

  end_to_end.py [--size WxH] [--dpi N] [--no-typing] [--planner TWIN] -- COMMAND...
      e.g. end_to_end.py --size 561x559 -- wine build-windows/orvenly.exe
           end_to_end.py --planner "wine build-windows/orvenly-cli.exe" -- wine build-windows/orvenly-planner.exe

With --dpi the Wine prefix's screen is set to N dots per inch for the run (and back to 96 after).

Wine must draw its own frame (HKCU\\Software\\Wine\\X11 Driver, Managed=N): the X window is then the
whole Windows window, frame included. Needs xdotool, xwininfo and xwd, and xclip for the
planner.
"""

import argparse
import json
import os
import re
import shlex
import struct
import subprocess
import sys
import tempfile
import time

APPEAR_TIMEOUT = 30.0
CHANGE_TIMEOUT = 5.0
EXIT_TIMEOUT = 10.0
# Rows of the window (frame included) that hold the "Usable Space" box with the four totals, in
# a 559-pixel-high window: client rows 327-406 below Wine's title bar, and no other control that
# changes on its own (the caret blinks in Total Disks, higher up). They scale with the window.
TOTALS_ROWS = (340, 430)
LAYOUT_HEIGHT = 559
# The planner: the usable capacity typed in place of the scenario's, and how long the title and
# the clipboard may take to follow a key.
PLANNER_TYPED = "250"
PLANNER_TITLE = "plan.json - Orvenly Planner"
PLANNER_SETTINGS = "HKCU\\Software\\Orvenly"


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
    parser.add_argument("--planner", metavar="TWIN", help="check the planner, against this twin")
    parser.add_argument("--just-run", action="store_true",
                        help="only run the command (a suite that checks itself) at the DPI given")
    parser.add_argument("command", nargs="+")
    options = parser.parse_args()
    run_check = just_run if options.just_run else check_planner if options.planner else check
    if not options.dpi:
        return run_check(options)
    set_dpi(options.dpi)
    try:
        return run_check(options)
    finally:
        set_dpi(96)


def just_run(options):
    return subprocess.call(options.command)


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


def windows_path(path):
    return run("winepath", "-w", path).strip()


def wait_for(probe, timeout=CHANGE_TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = probe()
        if value:
            return value
        time.sleep(0.1)
    return probe()


def window_title(window):
    result = subprocess.run(["xdotool", "getwindowname", str(window)], capture_output=True, text=True)
    return result.stdout.rstrip("\n") if result.returncode == 0 else None


def clipboard():
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
                            capture_output=True, timeout=10)
    return result.stdout.decode("utf-8", errors="replace") if result.returncode == 0 else ""


def lines(text):
    return [line.rstrip("\r") for line in text.splitlines()]


def check_planner(options):
    twin = shlex.split(options.planner)
    failures = []
    scratch = tempfile.mkdtemp()
    scenario = os.path.join(scratch, "plan.json")
    subprocess.run(twin + ["--need", "100TB", "--disk", "all", "--group-size", "best",
                           "--save-scenario", windows_path(scenario)], check=True, capture_output=True)
    expected = lines(subprocess.run(twin + ["--need", PLANNER_TYPED + "TB", "--disk", "all",
                                            "--group-size", "best", "--format", "csv"],
                                    check=True, capture_output=True, text=True).stdout)
    # Settings of its own: no window place or recent file from another run.
    subprocess.run(["wine", "reg", "delete", PLANNER_SETTINGS, "/f"], capture_output=True)
    # The driver holds the clipboard until the planner takes it (xclip serves it meanwhile).
    subprocess.run(["xclip", "-selection", "clipboard", "-i", "/dev/null"], check=False)

    started = time.monotonic()
    program = subprocess.Popen(options.command + [windows_path(scenario)])
    window = None
    while window is None:
        if program.poll() is not None:
            print("end_to_end: the planner exited with %d before its window appeared" % program.returncode)
            return 1
        if time.monotonic() - started > APPEAR_TIMEOUT:
            print("end_to_end: no window \"%s\" appeared" % PLANNER_TITLE)
            program.kill()
            return 1
        time.sleep(0.05)
        window = find_window(PLANNER_TITLE)
    print("window \"%s\" visible after %d ms" % (PLANNER_TITLE, (time.monotonic() - started) * 1000))
    time.sleep(0.5)  # let it paint
    x, y, width, height = geometry(window)
    print("outer %dx%d at %d,%d" % (width, height, x, y))

    subprocess.run(["xdotool", "windowfocus", "--sync", str(window)], check=False)
    run("xdotool", "key", "--delay", "50", "alt+n", "Tab", "Home", "shift+End")
    run("xdotool", "type", "--delay", "50", PLANNER_TYPED)
    if wait_for(lambda: window_title(window) == "*" + PLANNER_TITLE) is not True:
        failures.append("after typing the title reads %r" % window_title(window))
    run("xdotool", "key", "--delay", "100", "alt+e", "v")
    copied = wait_for(lambda: lines(clipboard()))
    if not copied or copied[0] != expected[0] or sorted(copied[1:]) != sorted(expected[1:]):
        failures.append("the copied table is not the twin's plan for %s TB: %r" % (
            PLANNER_TYPED, copied[:2]))
    else:
        print("the copied table is the twin's plan of %d models for %s TB" % (len(copied) - 1, PLANNER_TYPED))
    run("xdotool", "key", "ctrl+s")
    if wait_for(lambda: window_title(window) == PLANNER_TITLE) is not True:
        failures.append("after Ctrl+S the title reads %r" % window_title(window))
    with open(scenario, encoding="utf-8") as saved:
        need = json.load(saved).get("need")
    if need != PLANNER_TYPED + "TB":
        failures.append("the saved scenario asks for %r" % need)

    run("xdotool", "key", "alt+F4")
    try:
        status = program.wait(timeout=EXIT_TIMEOUT)
    except subprocess.TimeoutExpired:
        program.kill()
        failures.append("alt+F4 did not end the planner")
        status = None
    if status is not None and status != 0:
        failures.append("the planner exited with status %d" % status)
    elif status == 0:
        print("alt+F4 ended it with status 0")
    subprocess.run(["rm", "-rf", scratch], check=False)

    for failure in failures:
        print("end_to_end: FAILED: %s" % failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
