#pragma once
// What the command-line twin prints: the dialog's own texts, one per line with the dialog's
// caption, or one CSV row per total for a sweep.

#include "recalculation.h"

#include <cstdint>
#include <string>

namespace orvenly::cli {

// The four totals and the two RAID-group lines, or the message and the two lines.
std::string Report(const DisplayedResult& shown);

std::string CsvHeader();
std::string CsvRow(std::int32_t totalDisks, const DisplayedResult& shown);

} // namespace orvenly::cli
