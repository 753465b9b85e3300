#pragma once
// What the "How safe" panel says of one plan, computed without a window: the plan's figures,
// and its neighbours (the next smaller and larger RAID-group size, the other RAID type) planned
// by the same plan functions with only that changed, for the picture of loss over the years.

#include "planner/comparison.h"
#include "planning/plan_reliability.h"
#include "planning/reliability_chart.h"

#include <optional>
#include <string>
#include <vector>

namespace orvenly::planner {

struct SafetyFigures {
    std::string subject;  // "X286A 600GB SAS: RAID-DP, 24 disks"
    planning::PlanReliability reliability;
    std::optional<double> maxLossPercent;
    // The plan's own layout first, then its neighbours that plan.
    std::vector<planning::ChartLayoutInput> layouts;
};

// Empty for a row without figures. `inputs` are the ones the row was planned with.
std::optional<SafetyFigures> SafetyOf(const planning::PlanRow& row, const planning::PlanInputs& inputs);

// The panel's lines (the formula apart): tolerates, windows, MTTDL, the loss probabilities,
// the shares, the bound and the assumptions.
std::vector<std::string> SafetyLines(const SafetyFigures& figures);

// "RAID-DP, groups of 14": a layout as the picture's legend names it.
std::string LayoutLabel(const planning::ReliabilityInput& input);

} // namespace orvenly::planner
