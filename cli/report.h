#pragma once
// What the command-line twin prints: the dialog's own texts, one per line with the dialog's
// caption; or CSV, one row per total; or JSON, the same texts with the numbers they show.

#include "model/recalculation.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvenly::cli {

// One calculation: the total as read (empty when it does not parse) and what the dialog shows.
struct Calculation {
    std::optional<std::int32_t> totalDisks;
    DisplayedResult shown;
};

Calculation Calculate(const RecalcInputs& inputs);

// The four totals and the two RAID-group lines, or the message and the two lines.
std::string Report(const Calculation& calculation);

std::string CsvHeader();
std::string CsvRow(const Calculation& calculation);

// One JSON object, on one line without indent, or spread over lines with `indent` blanks per
// level. README's section on the twin describes its fields.
std::string JsonObject(const Calculation& calculation, int indent = -1);

} // namespace orvenly::cli
