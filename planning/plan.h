#pragma once
// One plan for one disk model: the dialog's calculation at a given total or at the least total
// that gives a usable amount, with the RAID-group size given, the class's default or the best
// one, and where the disks and the capacity go. The twin and the planner window both show these
// and compute nothing of their own.

#include "model/recalculation.h"
#include "planning/amount.h"
#include "planning/breakdown.h"
#include "planning/catalogue.h"
#include "planning/disks_needed.h"
#include "planning/plan_reliability.h"

#include <optional>
#include <string>

namespace orvenly::planning {

enum class GroupSizeChoice {
    Given,        // the size as typed, read as the dialog reads it
    Recommended,  // the class's default size for the RAID type
    Best,         // of the class's sizes, the one that needs fewest disks (or gives most)
};

// The inputs as texts, read exactly as the dialog reads its fields, with the dialog's defaults.
struct PlanInputs {
    std::string total = "14";
    std::optional<Amount> need;  // when set, the total is what is found
    std::string spares = "2";
    std::string root = "2";
    GroupSizeChoice groupSizeChoice = GroupSizeChoice::Given;
    std::string groupSize = "14";
    std::string volumeReserve = "20";
    std::string aggregateReserve = "5";
    std::string waflReserve = "10";
    int raidSelection = 0;   // the dialog's choices: 0 RAID-DP, 1 RAID 4
    int unitSelection = 0;   // 0 GB, 1 TB
    int basisSelection = 0;  // 0 Optimal Capacity, 1 NetApp Recommendations
    // With a value, every row carries its reliability figures; with its bound as well, the
    // search for an amount keeps only the group sizes whose plan lies within it.
    std::optional<ReliabilityOptions> reliability{};
};

struct Price {
    double perDisk = 0;
    double total = 0;
    std::optional<double> perUsableTb;  // empty where nothing is usable
};

struct PlanRow {
    const DiskModelEntry* disk = nullptr;
    // The total and group size the calculation ran with, as texts; the calculation is exactly
    // the one the twin runs with --total and --group-size set to them.
    std::string totalText;
    std::string groupSizeText;
    std::optional<std::int32_t> groupSize;  // the size used, when it reads as a number
    Evaluation evaluation;
    DisplayedResult shown;
    std::optional<Breakdown> breakdown;
    // With an amount asked for: why no total reaches it (then `shown` holds no totals).
    std::optional<std::string> unreachable;
    std::optional<Price> price;
    // Where the inputs ask for reliability and the row has a result.
    std::optional<PlanReliability> reliability{};
    // With a bound, a size as typed or recommended that breaks it: the sentence naming the least
    // loss probability any size reaches at that capacity.
    std::optional<std::string> outsideBound{};
};

PlanRow Plan(const PlanInputs& inputs, const DiskModelEntry& disk);

// The calculation at one total and group size as texts, read as the dialog reads them; the
// breakdown only when asked for (a sweep of a million totals has no use for it).
PlanRow PlanAtTotal(const PlanInputs& inputs, const DiskModelEntry& disk, std::string total,
                    std::string groupSize, bool withBreakdown);

// The texts of the inputs read once for one model, the total left open: what a sweep over many
// totals computes from, with no text read again.
struct PlanReading {
    const DiskModelEntry* disk = nullptr;
    Reading reading;  // its total is set by each calculation
    std::string groupSizeText;
    std::optional<std::int32_t> groupSize;  // the size as typed, when it reads above zero
};
PlanReading ReadPlanInputs(const PlanInputs& inputs, const DiskModelEntry& disk);

// The same row as PlanAtTotal with the total written out and the group size as typed.
PlanRow PlanAtTotal(const PlanReading& read, std::int32_t total, bool withBreakdown);

// Whether the row shows totals: no message and, with an amount, a total that reaches it.
bool HasResult(const PlanRow& row);

// Fewer disks first, then more usable capacity; rows without a result last. The order a table
// of every model is shown in.
bool ShowsBefore(const PlanRow& a, const PlanRow& b);

} // namespace orvenly::planning
