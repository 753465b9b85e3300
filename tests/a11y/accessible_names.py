#!/usr/bin/python3
"""Reads the running program's accessibility tree over AT-SPI, as a screen reader would, and
checks that every input and result is named after its own caption, has the right role and
labelled-by relation, and that the four totals read right; then, with the largest figures there
can be, that each total and RAID-group line reads whole, unit and all, although its field shows
only part of it.

Run inside a session bus:  dbus-run-session -- tests/a11y/accessible_names.py build/orvenly
Needs Debian's at-spi2-core and python3-pyatspi.
"""

import os
import subprocess
import sys
import time

import pyatspi

from atspi_tree import find_application, labelled_by, text_of, wait_until, walk

# name -> (role, text the field holds at start)
EXPECTED = {
    "Total Disks": ("text", "14"),
    "Disk Size / Type": ("combo box", None),
    "Spare Disks": ("text", "2"),
    "Disks Allocated for Root Volume": ("text", "2"),
    "Raid Group Type": ("combo box", None),
    "Output Unit Format": ("combo box", None),
    "Volume Reserve": ("text", "20"),
    "Raid Group Size": ("text", "14"),
    "WAFL Reserve": ("text", "10"),
    "Aggregate Reserve": ("text", "5"),
    "RG Output Based On": ("combo box", None),
    "Total Raw Capacity": ("text", "1008.00 GB"),
    "Total Base 2 Capacity": ("text", "966.00 GB"),
    "Total Right Size  Capacity": ("text", "929.60 GB"),
    "Usable Capacity": ("text", "363.34 GB"),
}

# 2147483647 disks of a 4 TB model, in each unit: total -> the text it reads.
LARGEST_DISK = "4TB SATA X477A"
LARGEST_TOTALS = {
    "GB": {
        "Total Raw Capacity": "8589934588000.00 GB",
        "Total Base 2 Capacity": "7999805976946.80 GB",
        "Total Right Size  Capacity": "7985417941369.50 GB",
        "Usable Capacity": "4681736298111.64 GB",
    },
    "TB": {
        "Total Raw Capacity": "8388607996.09 TB",
        "Total Base 2 Capacity": "7812310524.36 TB",
        "Total Right Size  Capacity": "7798259708.37 TB",
        "Usable Capacity": "4572008103.62 TB",
    },
}
# The two RAID-group lines for them; the second is the longest the layout line can be.
LARGEST_LINES = [
    "Default - 14 , Max - 20 , Min - 3",
    "113025454 Raid Group(s) of Size 19 and 1 RAID group of size 17",
]


def pick(combo, item):
    """Selects the combo box's item of that name, as a screen reader user would."""
    menu = combo.getChildAtIndex(0)
    for index in range(menu.childCount):
        if menu.getChildAtIndex(index).name == item:
            return combo.querySelection().selectChild(index)
    return False


def first_line(text):
    return text.split("\n", 1)[0]


def check_largest(app, fields):
    """Shows the largest figures and reads them back; returns the failures."""
    failures = []
    if not pick(fields["Disk Size / Type"][0], LARGEST_DISK):
        return ["cannot pick %r" % LARGEST_DISK]
    if not fields["Total Disks"][0].queryEditableText().setTextContents("2147483647"):
        return ["cannot type into Total Disks"]
    for unit, totals in LARGEST_TOTALS.items():
        if not pick(fields["Output Unit Format"][0], unit):
            failures.append("cannot pick %r" % unit)
            continue
        raw = fields["Total Raw Capacity"][0]
        wait_until(lambda: text_of(raw) == totals["Total Raw Capacity"])
        for name, expected in totals.items():
            node = fields[name][0]
            if text_of(node) != expected:
                failures.append("%r in %s: reads %r, expected %r" %
                                (name, unit, text_of(node), expected))
            if first_line(node.description) != expected:
                failures.append("%r in %s: description begins %r, expected %r" %
                                (name, unit, first_line(node.description), expected))
        labels = [n for n in walk(app) if n.getRoleName() == "label"]
        for expected in LARGEST_LINES:
            nodes = [n for n in labels if n.name == expected]
            if len(nodes) != 1:
                failures.append("in %s: %d labels read %r" % (unit, len(nodes), expected))
            elif first_line(nodes[0].description) != expected:
                failures.append("%r: description begins %r" %
                                (expected, first_line(nodes[0].description)))
    return failures


def main():
    program = sys.argv[1]
    env = dict(os.environ, GDK_BACKEND="x11")
    env.pop("NO_AT_BRIDGE", None)
    process = subprocess.Popen([program], env=env)
    failures = []
    try:
        app = find_application(os.path.basename(program), process, 20)
        if app is None:
            status = process.poll()
            print("the program did not appear on the accessibility bus" +
                  ("" if status is None else " (it exited with status %d)" % status))
            return 1
        time.sleep(0.5)
        fields = {}
        for node in walk(app):
            if node.getRoleName() in ("text", "combo box"):
                fields.setdefault(node.name, []).append(node)
        for name, (role, value) in EXPECTED.items():
            nodes = fields.get(name, [])
            if len(nodes) != 1:
                failures.append("%r: %d fields carry this name" % (name, len(nodes)))
                continue
            node = nodes[0]
            if node.getRoleName() != role:
                failures.append("%r: role %r, expected %r" % (name, node.getRoleName(), role))
            if labelled_by(node) != [name]:
                failures.append("%r: labelled by %r" % (name, labelled_by(node)))
            if value is not None and text_of(node) != value:
                failures.append("%r: reads %r, expected %r" % (name, text_of(node), value))
        unnamed = [n for n in fields if n not in EXPECTED]
        if unnamed:
            failures.append("fields with other names: %r" % unnamed)
        if not failures:
            failures += check_largest(app, fields)
    finally:
        process.terminate()
        process.wait(timeout=10)
    for failure in failures:
        print("FAIL:", failure)
    print("%d fields checked, and the largest figures in %d units, %d failures" %
          (len(EXPECTED), len(LARGEST_TOTALS), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
