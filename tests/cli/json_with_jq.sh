#!/usr/bin/env bash
# What a script planning many aggregates does with the twin's JSON: jq reads each total's value as
# the number its text shows, and sorting by usable capacity gives the order the CSV's texts sort
# in numerically.
#   json_with_jq.sh ORVENLY_CLI
set -euo pipefail
cli=$1
# 4 TB disks, totals 3 to 60 (the first few rows carry a message): the usable capacity runs from
# hundreds to tens of thousands of GB, so numbers sorted as strings would come out in another order.
sweep=(--disk "4TB SATA X477A" --total 3..60)

json=$("$cli" "${sweep[@]}" --format json)
jq -e 'map(select(.usable_capacity != null)) | length > 40' <<<"$json" >/dev/null ||
    { echo "FAIL: too few rows with a usable capacity"; exit 1; }
jq -e 'all(.[] | (.total_raw_capacity, .total_base2_capacity, .total_right_size_capacity,
                  .usable_capacity) | select(. != null);
           (.value | type) == "number" and
           .value == (.text | split(" ")[0] | tonumber) and .unit == (.text | split(" ")[1]))' \
    <<<"$json" >/dev/null || { echo "FAIL: a value is not the number its text shows"; exit 1; }

by_jq=$(jq -r 'map(select(.usable_capacity != null)) | sort_by(.usable_capacity.value) |
               .[].total_disks' <<<"$json")
# Column 5 is the usable capacity; rows with a message leave it empty.
by_csv=$("$cli" "${sweep[@]}" | tail -n +2 | awk -F, '$5 != ""' | sort -s -t, -k5,5g | cut -d, -f1)
if [ "$by_jq" != "$by_csv" ]; then
    echo "FAIL: sorted by usable capacity, jq and the CSV disagree"
    diff <(echo "$by_jq") <(echo "$by_csv") | head
    exit 1
fi
echo "jq sorts $(wc -l <<<"$by_jq") totals by usable capacity as the CSV's numbers sort"
