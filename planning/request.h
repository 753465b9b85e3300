#pragma once
// A plan as a user asks for it: the twin's options by name with their values as given, read and
// checked exactly as the twin reads its command line. The twin, the planner window and saved
// scenarios all go through here, so a value means the same wherever it was typed.

#include "planning/catalogue.h"
#include "planning/plan.h"
#include "planning/scenario.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvenly::planning {

// An option's value when none is given: the dialog's default ("" for need and the options that
// are not the plan's). The options themselves are planning/run.h's table.
std::string DefaultValue(std::string_view option);

struct PlanRequest {
    PlanInputs plan;
    // One model, or every model for "disk": "all"; indexes into the catalogue, in its order.
    std::vector<std::size_t> disks;
    bool allDisks = false;
    // "raid": "all": each model planned in RAID-DP and in RAID 4, side by side.
    bool bothRaids = false;
};

// What is wrong with one option's value, without the option's name ("dp or 4, not "5"").
struct RequestProblem {
    std::string option;
    std::string message;
};

struct RequestRead {
    std::optional<PlanRequest> request;
    std::optional<RequestProblem> problem;
};

// Reads the values (options not set take their defaults). A "need" that is set, even empty, asks
// for the disks an amount needs, and then "total" is what is found.
RequestRead ReadRequest(const Scenario& values, const DiskCatalogue& catalogue);

} // namespace orvenly::planning
