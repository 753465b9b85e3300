#!/usr/bin/python3
"""Reads the capacity picture's table over AT-SPI, as a screen reader would: a table with its
column headers and, row by row, each part with its amount and share as the twin gives them.

Run inside a session bus:
    dbus-run-session -- tests/a11y/capacity_table.py build/tests/planner_preview build/orvenly-cli
Needs Debian's at-spi2-core and python3-pyatspi.
"""

import json
from decimal import Decimal
import os
import subprocess
import sys
import tempfile
import time

from atspi_tree import find_application, walk

SCENARIO = {"disk": "2TB SATA", "need": "100TB", "group-size": "best", "unit": "TB"}
PARTS = [("right_sizing", "Right-sizing"), ("spares", "Spare disks"), ("root", "Root-volume disks"),
         ("parity", "Parity disks"), ("count_wrap", "Wrapped counts"),
         ("aggregate_reserve", "Aggregate Reserve"), ("volume_reserve", "Volume Reserve"),
         ("wafl_reserve", "WAFL Reserve")]


def expected_rows(cli, scenario):
    entry = json.loads(subprocess.run([cli, "--scenario", scenario, "--format", "json"],
                                      capture_output=True, text=True, check=True).stdout)
    capacity = entry["breakdown"]["capacity"]
    cents = lambda value: Decimal("%.2f" % value)
    # The twin's right-sizing is the units (raw to the base-2 total) and the right-sizing proper.
    units = cents(capacity["raw"]) - cents(capacity["base2"])
    rows = [["Total Raw Capacity", "%.2f" % capacity["raw"], "100.00 %"],
            ["Base-2 units", "%.2f" % units, None],
            ["Base-2 Capacity", "%.2f" % capacity["base2"], None]]
    for key, label in PARTS:
        if key == "count_wrap" and capacity[key] == 0:
            continue
        value = cents(capacity[key]) - units if key == "right_sizing" else cents(capacity[key])
        rows.append([label, "%.2f" % value, None])
    rows.append(["Usable Capacity", "%.2f" % capacity["usable"],
                 "%.2f %%" % entry["breakdown"]["efficiency_percent"]])
    return rows


def main():
    program, cli = sys.argv[1], sys.argv[2]
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as file:
        json.dump(SCENARIO, file)
        scenario = file.name
    expected = expected_rows(cli, scenario)
    env = dict(os.environ, GDK_BACKEND="x11")
    env.pop("NO_AT_BRIDGE", None)
    process = subprocess.Popen([program, "--scenario", scenario], env=env)
    failures = []
    try:
        app = find_application(os.path.basename(program), process, 20)
        if app is None:
            print("the program did not appear on the accessibility bus")
            return 1
        time.sleep(0.5)
        tables = [node for node in walk(app) if node.getRoleName() in ("table", "tree table")]
        if len(tables) != 1:
            print("FAIL: %d tables on the accessibility bus" % len(tables))
            return 1
        table = tables[0].queryTable()
        headers = [table.getColumnHeader(c).name for c in range(table.nColumns)]
        if headers != ["Part", "Amount (TB)", "Share"]:
            failures.append("column headers %r" % headers)
        read = [[table.getAccessibleAt(r, c).name for c in range(table.nColumns)]
                for r in range(table.nRows)]
        if len(read) != len(expected):
            failures.append("%d rows, expected %d" % (len(read), len(expected)))
        for got, want in zip(read, expected):
            # The parts' shares are the breakdown's own; the twin's JSON gives only the two totals'.
            if got[:2] != want[:2] or (want[2] is not None and got[2] != want[2]) or not got[2].endswith(" %"):
                failures.append("row %r, expected %r" % (got, want))
    finally:
        process.terminate()
        process.wait(timeout=10)
        os.unlink(scenario)
    for failure in failures:
        print("FAIL:", failure)
    print("%d rows read, %d failures" % (len(expected), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
