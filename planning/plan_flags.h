#pragma once
// Inputs the dialog accepts and plans for, but that a planner should question before building:
// each found with the reason in a sentence. The plan itself stays as the dialog computes it.

#include "model/raid_groups.h"
#include "model/recalculation.h"
#include "planning/plan.h"

#include <optional>
#include <string>
#include <vector>

namespace orvenly::planning {

enum class FlagKind {
    GroupAboveMaximum,   // the RAID-group size is above the class's largest
    GroupBelowMinimum,   // the RAID-group size is below the class's smallest
    LastGroupSmall,      // the partial group is below the class's smallest
    GroupAllParity,      // a group no larger than its parity: every disk holds parity
    NoDataDisk,          // no disk is left to hold data
    NoUsableCapacity,    // the usable capacity is nothing or below
    ReserveAboveAll,     // a reserve above 100 %
    ReserveBelowZero,    // a reserve below 0 %, which adds capacity
    CountBelowZero,      // spare or root-volume disks below zero, which add disks
    CountWrapped,        // a count wrapped around the dialog's 32 bits
};

struct PlanFlag {
    FlagKind kind;
    std::string sentence;  // "RAID-group size 30 is above the largest for this disk class, 20."
};

// In the order of FlagKind; none for an evaluation that ended in a message. `limits` are the
// disk class's RAID-group rules under the evaluation's RAID type, where it has any.
std::vector<PlanFlag> PlanFlags(const Evaluation& evaluation, const std::optional<RaidGroupLimits>& limits);
// For a row with a result, with its class's rules; none for a row without.
std::vector<PlanFlag> PlanFlags(const PlanRow& row);

// "group_above_maximum", ...: the flag's name for a machine reader.
const char* FlagKey(FlagKind kind);

} // namespace orvenly::planning
