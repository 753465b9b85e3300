#!/usr/bin/python3
"""Runs the real program natively on Wayland and checks it end to end: a headless sway shows
it, sway's tree gives its title, kind and size, wtype types into the total, the totals are read
back over AT-SPI as a screen reader would, grim captures the window and sway closes it.

    dbus-run-session -- python3 tests/wayland/check_on_sway.py --program build/orvenly \
        --cli build/orvenly-cli --config tests/wayland/sway.conf --size 561x559 --out DIR

Run it as an account that may start sway (sway refuses root), with XDG_RUNTIME_DIR set to a
private directory of that account (mode 700). sway's and the program's logs and the capture
(wayland.png) are left in DIR. Needs Debian's sway, wtype, grim, at-spi2-core, python3-pyatspi.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "a11y"))
import pyatspi  # noqa: E402
from accessible_names import find_application, text_of, walk  # noqa: E402

START_TIMEOUT = 20  # seconds for sway, the window or the accessibility tree to appear
STEP_TIMEOUT = 10   # seconds for one reaction: keyboard focus, a recalculation, the exit
SETTLE_TIME = 0.2   # seconds the window's place in sway's tree must stay put to count as settled
# A virtual keyboard held open while the check runs; killed as soon as the typing is done.
KEYBOARD_HOLD_MS = 1000 * (START_TIMEOUT + STEP_TIMEOUT)

TOTAL_DISKS = "Total Disks"
TOTALS = ("Total Raw Capacity", "Total Base 2 Capacity", "Total Right Size  Capacity",
          "Usable Capacity")
TYPED = "0"
RESULT_BACKGROUND = (192, 192, 192)  # the light grey of the result boxes
# Text and the rounded frame cover part of a result box; its background covers most of it.
MIN_BACKGROUND_SHARE = 0.5
TOOLKIT_WARNING = re.compile(r"-(WARNING|CRITICAL) \*\*")


class Failure(Exception):
    pass


def wait_for(what, timeout, probe, alive=None):
    """Polls probe() until it returns something true; fails after timeout, or as soon as the
    process alive (if given) has ended."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = probe()
        if value:
            return value
        if alive is not None and alive.poll() is not None:
            raise Failure("%s: the program exited with status %d first" % (what, alive.returncode))
        time.sleep(0.02)
    raise Failure("%s: nothing after %d s" % (what, timeout))


def cli_totals(cli, total):
    """The four totals the command-line twin prints for this total, keyed by their captions."""
    result = subprocess.run([cli, "--total", total], capture_output=True, text=True)
    lines = dict(line.split(": ", 1) for line in result.stdout.splitlines() if ": " in line)
    if result.returncode != 0 or any(name not in lines for name in TOTALS):
        raise Failure("the command-line twin gives no totals for %r: %s" % (total, result.stdout))
    return {name: lines[name] for name in TOTALS}


def read_ppm(data):
    """Width, height and RGB rows of a binary PPM as grim writes it (maxval 255)."""
    header = data.split(maxsplit=4)
    if header[0] != b"P6" or header[3] != b"255":
        raise Failure("grim wrote no 8-bit PPM")
    width, height = int(header[1]), int(header[2])
    pixels = header[4]
    return width, height, [pixels[row * width * 3:(row + 1) * width * 3] for row in range(height)]


class Session:
    def __init__(self, args):
        self.args = args
        self.runtime = os.environ["XDG_RUNTIME_DIR"]
        self.processes = []
        self.sway = None
        self.ipc = None
        self.client_env = None

    def start(self, command, env, log):
        with open(os.path.join(self.args.out, log), "w") as out:
            process = subprocess.Popen(command, env=env, stdout=out, stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process

    def stop_all(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def swaymsg(self, *arguments):
        result = subprocess.run(["swaymsg", "-s", self.ipc, "-r"] + list(arguments),
                                capture_output=True, text=True, env=self.client_env)
        return json.loads(result.stdout) if result.returncode == 0 else None

    def start_sway(self):
        env = dict(os.environ, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                   WLR_RENDERER="pixman")
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK"):
            env.pop(name, None)
        self.sway = self.start(["sway", "-c", self.args.config], env, "sway.log")
        self.ipc = "%s/sway-ipc.%d.%d.sock" % (self.runtime, os.getuid(), self.sway.pid)

        def socket():
            names = [n for n in os.listdir(self.runtime) if re.fullmatch(r"wayland-\d+", n)]
            return names[0] if len(names) == 1 and os.path.exists(self.ipc) else None

        display = wait_for("sway's sockets", START_TIMEOUT, socket, self.sway)
        self.client_env = dict(os.environ, WAYLAND_DISPLAY=display, GDK_BACKEND="wayland")
        for name in ("DISPLAY", "NO_AT_BRIDGE"):
            self.client_env.pop(name, None)
        # The program is started once the screen exists, as on a desktop.
        wait_for("sway's headless output", START_TIMEOUT,
                 lambda: any(o.get("active") for o in self.swaymsg("-t", "get_outputs") or []),
                 self.sway)

    def view(self, pid):
        def views(node):
            if node.get("pid") == pid:
                yield node
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                yield from views(child)

        tree = self.swaymsg("-t", "get_tree")
        found = list(views(tree)) if tree else []
        return found[0] if found and found[0]["window_rect"]["width"] > 0 else None

    def settled_view(self, program):
        """The window once sway has stopped moving it. Right after the first map sway still
        takes it for one that draws its own frame, until the toolkit asks for sway's title
        bar and border, and then lays it out again."""
        last, since = None, time.monotonic()

        def probe():
            nonlocal last, since
            view = self.view(program.pid)
            shape = view and [view[key] for key in ("rect", "deco_rect", "window_rect")]
            if shape != last:
                last, since = shape, time.monotonic()
                return None
            return view if view and time.monotonic() - since >= SETTLE_TIME else None

        return wait_for("the window to settle in sway's tree", STEP_TIMEOUT, probe, program)


def check_window(view, args, failures):
    """What the compositor shows: title, app id, a floating native dialog at the size."""
    width, height = (int(n) for n in args.size.split("x"))
    seen = {
        "title": view.get("name"),
        "app_id": view.get("app_id"),
        "kind": view.get("type"),
        "shell": view.get("shell"),
        "size": "%dx%d" % (view["window_rect"]["width"], view["window_rect"]["height"]),
    }
    wanted = {
        "title": args.title,
        "app_id": os.path.basename(args.program),
        "kind": "floating_con",  # sway floats dialogs
        "shell": "xdg_shell",    # a native Wayland client, not one through Xwayland
        "size": "%dx%d" % (width, height),
    }
    for key in wanted:
        if seen[key] != wanted[key]:
            failures.append("window %s is %r, expected %r" % (key, seen[key], wanted[key]))


def check_capture(session, view, fields, failures):
    """Captures the window's own area and checks that each result box is drawn light grey where
    the accessibility tree places it."""
    rect, inner = view["rect"], view["window_rect"]
    left, top = rect["x"] + inner["x"], rect["y"] + inner["y"]
    grab = subprocess.run(["grim", "-t", "ppm", "-g", "%d,%d %dx%d" % (
        left, top, inner["width"], inner["height"]), "-"], capture_output=True,
        env=session.client_env)
    if grab.returncode != 0:
        failures.append("grim failed: %s" % grab.stderr.decode(errors="replace").strip())
        return
    width, height, rows = read_ppm(grab.stdout)
    if (width, height) != (inner["width"], inner["height"]):
        failures.append("capture is %dx%d" % (width, height))
        return
    for name in TOTALS:
        box = fields[name].queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        grey = total = 0
        for y in range(max(box.y, 0), min(box.y + box.height, height)):
            row = rows[y]
            for x in range(max(box.x, 0), min(box.x + box.width, width)):
                total += 1
                grey += tuple(row[3 * x:3 * x + 3]) == RESULT_BACKGROUND
        if total == 0 or grey < MIN_BACKGROUND_SHARE * total:
            failures.append("%r: %d of %d pixels at %d,%d %dx%d are light grey" % (
                name, grey, total, box.x, box.y, box.width, box.height))

    # The whole window with the title bar sway draws, for people to look at.
    deco = view["deco_rect"]
    frame_top = deco["y"] if deco["height"] > 0 else rect["y"]
    subprocess.run(["grim", "-g", "%d,%d %dx%d" % (
        rect["x"], frame_top, rect["width"], rect["y"] + rect["height"] - frame_top),
        os.path.join(session.args.out, "wayland.png")], env=session.client_env, check=False)


def run(session, failures, timings):
    args = session.args
    started = time.monotonic()

    def lap(what):
        timings.append("%-34s %5.2f s" % (what, time.monotonic() - started))

    session.start_sway()
    lap("sway ready")

    program = session.start([args.program], session.client_env, "program.log")
    wait_for("the window in sway's tree", START_TIMEOUT, lambda: session.view(program.pid),
             program)
    lap("window shown")
    check_window(session.settled_view(program), args, failures)

    app = find_application(os.path.basename(args.program), program, START_TIMEOUT)
    if app is None:
        raise Failure("the program did not appear on the accessibility bus")
    fields = {}
    for node in walk(app):
        if node.getRoleName() == "text":
            fields[node.name] = node
    missing = [n for n in (TOTAL_DISKS,) + TOTALS if n not in fields]
    if missing:
        raise Failure("no fields named %r over AT-SPI" % missing)
    lap("accessibility tree read")

    def totals():
        return {name: text_of(fields[name]) for name in TOTALS}

    start = text_of(fields[TOTAL_DISKS])
    expected = cli_totals(args.cli, start)
    if totals() != expected:
        failures.append("at start the totals read %r, the command-line twin says %r" % (
            totals(), expected))

    # Without an input device the seat has no keyboard, so no window has keyboard focus yet.
    # One virtual keyboard stays for the whole typing, so the program has bound it (and focus
    # has come to the field) before the first key arrives.
    keyboard = session.start(["wtype", "-s", str(KEYBOARD_HOLD_MS)], session.client_env,
                             "wtype.log")
    total_disks = fields[TOTAL_DISKS]
    wait_for("keyboard focus in %r" % TOTAL_DISKS, STEP_TIMEOUT,
             lambda: total_disks.getState().contains(pyatspi.STATE_FOCUSED), program)
    lap("keyboard focus in the total")

    typed = start + TYPED
    expected = cli_totals(args.cli, typed)
    subprocess.run(["wtype", TYPED], env=session.client_env, check=True)
    try:
        wait_for("the recalculation", STEP_TIMEOUT,
                 lambda: text_of(total_disks) == typed and totals() == expected, program)
    except Failure:
        failures.append("after typing %r the total reads %r and the totals %r; the "
                        "command-line twin says %r for %s" % (
                            TYPED, text_of(total_disks), totals(), expected, typed))
    keyboard.terminate()
    lap("typed and recalculated")

    check_capture(session, session.settled_view(program), fields, failures)
    lap("captured")

    if session.swaymsg("[app_id=%s]" % os.path.basename(args.program), "kill") is None:
        failures.append("sway could not close the window")
    try:
        status = program.wait(timeout=STEP_TIMEOUT)
        if status != 0:
            failures.append("the program exited with status %d" % status)
    except subprocess.TimeoutExpired:
        failures.append("the program still ran %d s after sway closed its window" % STEP_TIMEOUT)
    lap("closed")

    with open(os.path.join(args.out, "program.log"), errors="replace") as log:
        warnings = [line.rstrip() for line in log if TOOLKIT_WARNING.search(line)]
    failures.extend("the toolkit warned: " + line for line in warnings)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--config", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--size", required=True, help="WIDTHxHEIGHT of the window")
    parser.add_argument("--title", default="Orvenly")
    args = parser.parse_args()

    session = Session(args)
    failures, timings = [], []
    try:
        run(session, failures, timings)
    except Failure as failure:
        failures.append(str(failure))
    finally:
        session.stop_all()
    for line in timings:
        print("  " + line)
    for failure in failures:
        print("FAIL:", failure)
    print("Wayland: %s" % ("all checks passed" if not failures else
                           "%d failures" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
