#pragma once
// The planning part of the twin's text output: where the disks and the capacity of one
// calculation go, and every disk model side by side.

#include "planning/plan.h"

#include <string>
#include <vector>

namespace orvenly::cli {

// Starts with a blank line: it follows the calculation's own lines.
std::string BreakdownText(const planning::PlanRow& row, const planning::PlanInputs& inputs);

// An aligned table, fewest disks first (then more usable capacity); the rows without a result
// follow, each with its reason.
std::string ComparisonText(std::vector<const planning::PlanRow*> rows,
                           const planning::PlanInputs& inputs);

} // namespace orvenly::cli
