#!/usr/bin/python3
"""Reads the running program's accessibility tree over AT-SPI, as a screen reader would, and
checks that every input and result is named after its own caption, has the right role and
labelled-by relation, and that the four totals read right.

Run inside a session bus:  dbus-run-session -- tests/a11y/accessible_names.py build/orvenly
Needs Debian's at-spi2-core and python3-pyatspi.
"""

import os
import subprocess
import sys
import time

import pyatspi

from atspi_tree import find_application, walk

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


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def labelled_by(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return []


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
    finally:
        process.terminate()
        process.wait(timeout=10)
    for failure in failures:
        print("FAIL:", failure)
    print("%d fields checked, %d failures" % (len(EXPECTED), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
