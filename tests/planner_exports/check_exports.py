#!/usr/bin/env python3
"""The planner's exports as a user's tools read them, against the command-line twin's numbers.

    check_exports.py PLANNER CLI

For a few scenarios, PLANNER --scenario S --export-report/--export-csv/--export-svg writes the
files, and CLI --scenario S --breakdown answers the same question as CSV and JSON:
  - the CSV parses (RFC 4180) and its rows are the twin's, in the table's order;
  - the SVG is well-formed XML whose texts are the picture's labels and the twin's amounts;
  - headless Chromium opens the report, and its document holds the twin's numbers in the table
    and beside the picture;
  - printed to PDF on A4 and on Letter, every page is whole: no text beyond the margins, every
    table row on one page with all its cells, the picture's texts all on one page.
"""

import csv
from decimal import Decimal
import html.parser
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLANNER, CLI = sys.argv[1], sys.argv[2]
SVG = "{http://www.w3.org/2000/svg}"
# The report's print margins (@page), less what a glyph's box may reach beyond its line.
MARGIN_X_PT = 12 / 25.4 * 72 - 2
MARGIN_Y_PT = 14 / 25.4 * 72 - 3
PAGES = {"A4": (595.28, 841.89), "Letter": (612.0, 792.0)}
PART_LABELS = [("right_sizing", "Right-sizing"), ("spares", "Spare disks"),
               ("root", "Root-volume disks"), ("parity", "Parity disks"),
               ("count_wrap", "Wrapped counts"), ("aggregate_reserve", "Aggregate Reserve"),
               ("volume_reserve", "Volume Reserve"), ("wafl_reserve", "WAFL Reserve")]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)
    return condition


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=180, **kwargs)


def amount(value):
    return "%.2f" % value


def cents(value):
    return Decimal(amount(value))


def steps_of(entry):
    """The picture's rows from the twin's JSON: label, amount. The twin's right-sizing is the
    picture's units (raw to the base-2 total) and right-sizing (from there), to the cent."""
    capacity = entry["breakdown"]["capacity"]
    units = cents(capacity["raw"]) - cents(capacity["base2"])
    steps = [("Total Raw Capacity", amount(capacity["raw"])), ("Base-2 units", "%.2f" % units),
             ("Base-2 Capacity", amount(capacity["base2"]))]
    for key, label in PART_LABELS:
        if key == "count_wrap" and capacity[key] == 0:
            continue
        if key == "right_sizing":
            steps.append((label, "%.2f" % (cents(capacity[key]) - units)))
            continue
        steps.append((label, amount(capacity[key])))
    steps.append(("Usable Capacity", amount(capacity["usable"])))
    return steps


def table_order(entries):
    """Fewer disks first, then more usable; rows without a result last, in catalogue order."""
    with_result = [e for e in entries if e.get("breakdown")]
    without = [e for e in entries if not e.get("breakdown")]
    return sorted(with_result, key=lambda e: (e["total_disks"], -e["breakdown"]["capacity"]["usable"])) + without


class Tables(html.parser.HTMLParser):
    """The text of every cell of every table, by the table's class."""

    def __init__(self):
        super().__init__()
        self.tables, self.current, self.row, self.cell, self.svgs = {}, None, None, None, 0

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "table":
            self.current = self.tables.setdefault(attrs.get("class", ""), [])
        elif tag == "tr" and self.current is not None:
            self.row = []
            self.current.append(self.row)
        elif tag in ("td", "th") and self.row is not None:
            self.cell = []
        elif tag == "svg":
            self.svgs += 1

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None:
            self.row.append(" ".join("".join(self.cell).split()))
            self.cell = None
        elif tag == "table":
            self.current = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell.append(data)


def chromium(work, *args):
    profile = tempfile.mkdtemp(dir=work, prefix="chromium-")
    command = ["chromium", "--headless", "--disable-gpu", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--user-data-dir=" + profile, *args]
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    result = run(command)
    shutil.rmtree(profile, ignore_errors=True)
    return result


def check_csv(name, ours, twins, entries):
    # A file starts with the byte-order mark that tells spreadsheets it is UTF-8; the twin's
    # output has none.
    check(ours.startswith("\ufeff"), f"{name}: the CSV starts with the UTF-8 byte-order mark")
    ours = ours[1:] if ours.startswith("\ufeff") else ours
    rows = list(csv.reader(io.StringIO(ours, newline=""), strict=True))
    twin_rows = list(csv.reader(io.StringIO(twins, newline=""), strict=True))
    check(rows and rows[0] == twin_rows[0], f"{name}: the CSV header is the twin's")
    width = len(rows[0]) if rows else 0
    check(all(len(row) == width for row in rows), f"{name}: every CSV row has {width} fields")
    by_disk = {row[0]: row for row in twin_rows[1:]}
    order = [e["disk"] for e in table_order(entries)]
    check([row[0] for row in rows[1:]] == order, f"{name}: the CSV rows are in the table's order")
    for row in rows[1:]:
        check(by_disk.get(row[0]) == row, f"{name}: CSV row of {row[0]!r} is the twin's: {row} vs {by_disk.get(row[0])}")


def check_svg(name, path, entry):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as error:
        check(False, f"{name}: the SVG is not well-formed XML: {error}")
        return
    check(root.tag == SVG + "svg" and root.get("viewBox"), f"{name}: an <svg> with a viewBox")
    texts = ["".join(t.itertext()) for t in root.iter(SVG + "text")]
    title = "".join(root.find(SVG + "title").itertext())
    subject = f"{entry['disk']}, {entry['total_disks']} disks"
    check(subject in texts and subject in title, f"{name}: the SVG names {subject!r}")
    for label, value in steps_of(entry):
        check(label in texts, f"{name}: the SVG labels {label!r}")
        check(value in texts, f"{name}: the SVG shows {label} {value}")
    check(entry["breakdown"]["efficiency_percent"] is None or
          amount(entry["breakdown"]["efficiency_percent"]) + " %" in texts,
          f"{name}: the SVG shows the usable share")


def check_dom(name, work, report, entries, pictured):
    result = chromium(work, "--dump-dom", "file://" + report)
    check(result.returncode == 0, f"{name}: Chromium opened the report ({result.returncode})")
    tables = Tables()
    tables.feed(result.stdout)
    check(tables.svgs == 1, f"{name}: the rendered report holds the picture")
    comparison = tables.tables.get("comparison", [])[1:]
    ordered = table_order(entries)
    check(len(comparison) == len(ordered), f"{name}: one table row per model")
    for row, entry in zip(comparison, ordered):
        disk = entry["disk"]
        if not entry.get("breakdown"):
            check(row == [disk, entry["message"]], f"{name}: {disk!r} shows its message: {row}")
            continue
        capacity = entry["breakdown"]["capacity"]
        expected = [disk + (" (pictured)" if entry is pictured else ""), str(entry["total_disks"]),
                    str(entry["breakdown"]["raid_groups"]["count"]), amount(capacity["raw"]),
                    amount(capacity["usable"]), amount(entry["breakdown"]["efficiency_percent"]) + " %"]
        if "price" in entry:
            price = entry["price"]
            expected += [amount(price["total"]),
                         "-" if price["per_usable_tb"] is None else amount(price["per_usable_tb"])]
        elif len(row) == 8:
            expected += ["-", "-"]
        check(row == expected, f"{name}: the row of {disk!r} is the twin's: {row} vs {expected}")
    parts = [row[:2] for row in tables.tables.get("parts", [])[1:]]
    check(parts == [list(step) for step in steps_of(pictured)],
          f"{name}: the numbers beside the picture are the twin's: {parts}")


def pdf_words(pdf):
    """Per page: its size and the words with their boxes."""
    bbox = run(["pdftotext", "-bbox", pdf, "-"]).stdout
    pages = []
    for page in re.finditer(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', bbox, re.S):
        words = [(float(a), float(b), float(c), float(d), html.unescape(w)) for a, b, c, d, w in re.findall(
            r'<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">(.*?)</word>', page.group(3))]
        pages.append((float(page.group(1)), float(page.group(2)), words))
    return pages


def check_print(name, work, report, entries, pictured, svg_texts):
    with open(report, encoding="utf-8") as file:
        page = file.read()
    for paper, (width, height) in PAGES.items():
        sized = os.path.join(work, f"{name}-{paper}.html")
        with open(sized, "w", encoding="utf-8") as file:
            file.write(page.replace("</head>", f"<style>@page{{size:{paper}}}</style></head>", 1))
        pdf = os.path.join(work, f"{name}-{paper}.pdf")
        result = chromium(work, "--no-pdf-header-footer", "--print-to-pdf=" + pdf, "file://" + sized)
        if not check(result.returncode == 0 and os.path.exists(pdf), f"{name}: printed on {paper}"):
            continue
        info = run(["pdfinfo", pdf]).stdout
        size = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info)
        count = int(re.search(r"Pages:\s+(\d+)", info).group(1))
        check(size and abs(float(size.group(1)) - width) < 1 and abs(float(size.group(2)) - height) < 1,
              f"{name}: the pages are {paper}: {size and size.group(0)}")
        check(1 <= count <= 3, f"{name}: {count} pages on {paper}")
        pages = pdf_words(pdf)
        check(len(pages) == count, f"{name}: pdftotext reads every page")
        for number, (page_width, page_height, words) in enumerate(pages, 1):
            outside = [w for w in words if w[0] < MARGIN_X_PT or w[2] > page_width - MARGIN_X_PT or
                       w[1] < MARGIN_Y_PT or w[3] > page_height - MARGIN_Y_PT]
            check(not outside, f"{name}: on {paper} page {number} no text is beyond the margins: {outside[:3]}")
        # Lines of text per page, in order, each with its words.
        layouts = [run(["pdftotext", "-layout", "-f", str(n), "-l", str(n), pdf, "-"]).stdout
                   for n in range(1, count + 1)]
        lines = [[" ".join(line.split()) for line in text.splitlines()] for text in layouts]
        for entry in table_order(entries):
            if not entry.get("breakdown"):
                continue
            capacity = entry["breakdown"]["capacity"]
            cells = [amount(capacity["raw"]), amount(capacity["usable"]),
                     amount(entry["breakdown"]["efficiency_percent"]) + " %"]
            first_word = entry["disk"].split()[0]
            whole = any(re.search(r"(^|\s)" + re.escape(" ".join(cells)) + r"(\s|$)", line) and first_word in line
                        for page_lines in lines for line in page_lines)
            check(whole, f"{name}: on {paper} the row of {entry['disk']!r} is whole on one line")
        joined = [" ".join(page_lines) for page_lines in lines]
        check(any(all(text in page_text for text in svg_texts) for page_text in joined),
              f"{name}: on {paper} every text of the picture is on one page")


def main():
    work = tempfile.mkdtemp(prefix="orvenly-exports-")
    catalogue = os.path.join(work, "disks.json")
    with open(catalogue, "w", encoding="utf-8") as file:
        json.dump({"disks": [{"name": "Disk <\"A\" & 'B'>", "class": "SATA", "raw_gb": 1000,
                              "base2_gb": 931.3, "right_sized_gb": 847.5, "price": 80}]}, file)
    scenarios = {
        "every-model": {"disk": "all", "total": "24", "spares": "2", "root": "3", "catalogue": catalogue},
        "needed": {"disk": "2TB SATA", "need": "100TB", "group-size": "best", "unit": "TB"},
        "group-of-one": {"disk": "72 GB FC", "total": "14", "group-size": "1"},
        "odd-name": {"disk": "Disk <\"A\" & 'B'>", "total": "40", "wafl-reserve": "150",
                     "catalogue": catalogue},
    }
    for name, values in scenarios.items():
        scenario = os.path.join(work, name + ".json")
        with open(scenario, "w", encoding="utf-8") as file:
            json.dump(values, file)
        report, table, picture = (os.path.join(work, name + suffix) for suffix in (".html", ".csv", ".svg"))
        result = run([PLANNER, "--scenario", scenario, "--export-report", report, "--export-csv", table,
                      "--export-svg", picture])
        if not check(result.returncode == 0, f"{name}: the planner exported ({result.returncode}): {result.stderr}"):
            continue
        twin = run([CLI, "--scenario", scenario, "--breakdown", "--format", "json"])
        entries = json.loads(twin.stdout)
        entries = entries if isinstance(entries, list) else [entries]
        twin_csv = run([CLI, "--scenario", scenario, "--breakdown", "--format", "csv"]).stdout
        pictured = table_order(entries)[0]

        with open(table, encoding="utf-8", newline="") as file:
            check_csv(name, file.read(), twin_csv, entries)
        check_svg(name, picture, pictured)
        check_dom(name, work, report, entries, pictured)
        svg_texts = [label for step in steps_of(pictured) for label in step]
        check_print(name, work, report, entries, pictured, svg_texts)
        print(f"{name}: checked {len(entries)} rows")
    if failures:
        print(f"{len(failures)} checks failed; the files are in {work}")
        return 1
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
