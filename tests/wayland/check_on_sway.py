#!/usr/bin/python3
"""Runs the real programs natively on Wayland and checks them end to end: a headless sway shows
each, sway's tree gives its title, kind and size, wtype types into it, what it shows is read back
over AT-SPI as a screen reader would, grim captures the window and sway closes it. The dialog
gets a digit typed into its total; the planner, opened on a scenario, gets a usable capacity of
its own typed in and saved, and its table must then read as the twin's plans for it.

    dbus-run-session -- python3 tests/wayland/check_on_sway.py --program build/orvenly \
        --planner build/orvenly-planner --cli build/orvenly-cli --config tests/wayland/sway.conf \
        --size 561x559 --out DIR

Run it as an account that may start sway (sway refuses root), with XDG_RUNTIME_DIR set to a
private directory of that account (mode 700). sway's and the program's logs and the capture
(wayland.png, wayland-planner.png) are left in DIR. Needs Debian's sway, wtype, grim, at-spi2-core, python3-pyatspi.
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
from planner_accessible_names import read_table, twin_table  # noqa: E402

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
# The planner: the usable capacity typed in place of the scenario's, and WCAG's minimum that the
# table's caption must reach in the capture.
PLANNER_TYPED = "250"
PLANNER_TABLE = "Comparison of disk models"
MIN_TEXT_CONTRAST = 4.5
TOOLKIT_WARNING = re.compile(r"-(WARNING|CRITICAL) \*\*")

def toolkit_warnings(path):
    """The toolkit's warnings and critical messages in a program's log."""
    with open(path, errors="replace") as log:
        return [line.rstrip() for line in log if TOOLKIT_WARNING.search(line)]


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


def check_window(view, wanted, failures):
    """What the compositor shows against what is wanted of it: title, app id, kind, shell and,
    where given, size."""
    seen = {
        "title": view.get("name"),
        "app_id": view.get("app_id"),
        "kind": view.get("type"),
        "shell": view.get("shell"),
        "size": "%dx%d" % (view["window_rect"]["width"], view["window_rect"]["height"]),
    }
    for key in wanted:
        if seen[key] != wanted[key]:
            failures.append("window %s is %r, expected %r" % (key, seen[key], wanted[key]))


def capture(session, view):
    """The window's own area, as grim captures it: width, height and rows of RGB."""
    rect, inner = view["rect"], view["window_rect"]
    left, top = rect["x"] + inner["x"], rect["y"] + inner["y"]
    grab = subprocess.run(["grim", "-t", "ppm", "-g", "%d,%d %dx%d" % (
        left, top, inner["width"], inner["height"]), "-"], capture_output=True,
        env=session.client_env)
    if grab.returncode != 0:
        raise Failure("grim failed: %s" % grab.stderr.decode(errors="replace").strip())
    width, height, rows = read_ppm(grab.stdout)
    if (width, height) != (inner["width"], inner["height"]):
        raise Failure("capture is %dx%d" % (width, height))
    return width, height, rows


def save_whole_window(session, view, name):
    """The whole window with the title bar sway draws, for people to look at."""
    rect, deco = view["rect"], view["deco_rect"]
    frame_top = deco["y"] if deco["height"] > 0 else rect["y"]
    subprocess.run(["grim", "-g", "%d,%d %dx%d" % (
        rect["x"], frame_top, rect["width"], rect["y"] + rect["height"] - frame_top),
        os.path.join(session.args.out, name)], env=session.client_env, check=False)


def luminance(rgb):
    def linear(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    return 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2])


def text_contrast(rows, box):
    """The contrast of the text in box against its background, read as the theme tests read
    it: the most common colour is the background, the one furthest from it the text."""
    counts = {}
    for y in range(max(box.y, 0), min(box.y + box.height, len(rows))):
        row = rows[y]
        for x in range(max(box.x, 0), min(box.x + box.width, len(row) // 3)):
            pixel = tuple(row[3 * x:3 * x + 3])
            counts[pixel] = counts.get(pixel, 0) + 1
    if not counts:
        return 1.0
    background = luminance(max(counts, key=counts.get))
    return max((max(background, luminance(p)) + 0.05) / (min(background, luminance(p)) + 0.05)
               for p in counts)


def check_capture(session, view, fields, failures):
    """Captures the window's own area and checks that each result box is drawn light grey where
    the accessibility tree places it."""
    try:
        width, height, rows = capture(session, view)
    except Failure as failure:
        failures.append(str(failure))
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

    save_whole_window(session, view, "wayland.png")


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
    width, height = (int(n) for n in args.size.split("x"))
    check_window(session.settled_view(program), {
        "title": args.title,
        "app_id": os.path.basename(args.program),
        "kind": "floating_con",  # sway floats dialogs
        "shell": "xdg_shell",    # a native Wayland client, not one through Xwayland
        "size": "%dx%d" % (width, height),
    }, failures)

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

    failures.extend("the toolkit warned: " + line
                    for line in toolkit_warnings(os.path.join(args.out, "program.log")))


def run_planner(session, failures, timings):
    """The planner on a scenario the twin saved: a usable capacity of its own typed in at the
    keyboard, its table read back over AT-SPI against the twin, captured, and closed by sway;
    asked about the unsaved change, the user saves it."""
    args = session.args
    started = time.monotonic()

    def lap(what):
        timings.append("%-34s %5.2f s" % ("planner: " + what, time.monotonic() - started))

    scenario = os.path.join(args.out, "plan.json")
    subprocess.run([args.cli, "--need", "100TB", "--disk", "all", "--save-scenario", scenario],
                   check=True, capture_output=True)
    title = "plan.json \u2013 Orvenly Planner"
    name = os.path.basename(args.planner)
    program = session.start([args.planner, scenario], session.client_env, "planner.log")
    wait_for("the planner in sway's tree", START_TIMEOUT, lambda: session.view(program.pid), program)
    lap("window shown")
    # A main window: sway tiles it.
    check_window(session.settled_view(program), {
        "title": title, "app_id": name, "kind": "con", "shell": "xdg_shell"}, failures)

    app = find_application(name, program, START_TIMEOUT)
    if app is None:
        raise Failure("the planner did not appear on the accessibility bus")
    nodes = list(walk(app))
    amount = [n for n in nodes if n.getRoleName() == "text" and n.name == "Usable capacity needed"]
    tables = [n for n in nodes if n.getRoleName() in ("table", "tree table") and n.name == PLANNER_TABLE]
    captions = [n for n in nodes if n.getRoleName() == "label" and n.name == "Comparison"]
    if len(amount) != 1 or len(tables) != 1 or len(captions) != 1:
        raise Failure("the planner shows %d amounts, %d tables named %r and %d captions over AT-SPI" % (
            len(amount), len(tables), PLANNER_TABLE, len(captions)))
    amount, table = amount[0], tables[0]
    lap("accessibility tree read")

    # The question "Need at least" by its mnemonic, Tab to the amount, all of it replaced.
    keyboard = session.start(["wtype", "-s", str(KEYBOARD_HOLD_MS)], session.client_env,
                             "wtype-planner.log")
    wait_for("keyboard focus in the planner", STEP_TIMEOUT,
             lambda: any(n.getState().contains(pyatspi.STATE_FOCUSED) for n in walk(app)), program)
    subprocess.run(["wtype", "-M", "alt", "n", "-m", "alt", "-k", "Tab", "-M", "ctrl", "a", "-m",
                    "ctrl", PLANNER_TYPED], env=session.client_env, check=True)
    expected = twin_table(args.cli, "--need", PLANNER_TYPED + "TB")
    try:
        wait_for("the plans for %s TB" % PLANNER_TYPED, STEP_TIMEOUT,
                 lambda: text_of(amount) == PLANNER_TYPED and read_table(table) == expected, program)
    except Failure:
        failures.append("after typing %r the amount reads %r and the table %r; the twin plans %r" % (
            PLANNER_TYPED, text_of(amount), read_table(table)[1][:2], expected[1][:2]))
    keyboard.terminate()
    try:
        wait_for("the title to mark the change", STEP_TIMEOUT,
                 lambda: (session.view(program.pid) or {}).get("name") == "*" + title, program)
    except Failure:
        failures.append("after typing the title reads %r" % (session.view(program.pid) or {}).get("name"))
    lap("typed and planned")

    # The table's caption, where the accessibility tree places it, drawn readable.
    view = session.settled_view(program)
    try:
        _, _, rows = capture(session, view)
        box = captions[0].queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        contrast = text_contrast(rows, box)
        if contrast < MIN_TEXT_CONTRAST:
            failures.append("the caption 'Comparison' at %d,%d %dx%d reads at %.2f:1" % (
                box.x, box.y, box.width, box.height, contrast))
    except Failure as failure:
        failures.append(str(failure))
    save_whole_window(session, view, "wayland-planner.png")
    lap("captured")

    # Closed by sway with the amount unsaved: the planner asks first, and the user saves.
    if session.swaymsg("[app_id=%s]" % name, "kill") is None:
        failures.append("sway could not close the planner")

    def save_button():
        return next((n for n in walk(app) if n.getRoleName() == "push button" and n.name == "Save"
                     and n.getState().contains(pyatspi.STATE_SHOWING)), None)

    try:
        button = wait_for("the question before unsaved changes are lost", STEP_TIMEOUT, save_button,
                          program)
        button.queryAction().doAction(0)
    except Failure as failure:
        failures.append(str(failure))
    try:
        status = program.wait(timeout=STEP_TIMEOUT)
        if status != 0:
            failures.append("the planner exited with status %d" % status)
    except subprocess.TimeoutExpired:
        failures.append("the planner still ran %d s after sway closed its window" % STEP_TIMEOUT)
    lap("closed")
    saved = subprocess.run([args.cli, "--scenario", scenario, "--disk", "all"], capture_output=True,
                           text=True).stdout
    if "For %s TB usable" % PLANNER_TYPED not in saved:
        failures.append("the saved scenario does not ask for %s TB: %s" % (
            PLANNER_TYPED, open(scenario).read().replace("\n", " ")))

    failures.extend("the planner's toolkit warned: " + line
                    for line in toolkit_warnings(os.path.join(args.out, "planner.log")))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--planner", help="the planner, checked after the dialog")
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
        if args.planner:
            try:
                run_planner(session, failures, timings)
            except Failure as failure:
                failures.append("planner: %s" % failure)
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
