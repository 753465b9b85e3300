#pragma once
// The user's own starting points for each disk class's reliability figures, edited under
// "Disk assumptions…" and kept with the window's settings: below a disk's own figures and a
// run's, above the class's defaults.

#include "model/disk_classes.h"
#include "planning/catalogue.h"
#include "planning/plan_reliability.h"

#include <array>
#include <optional>
#include <string>

namespace orvenly::planner {

struct ClassAssumption {
    std::optional<double> afrPercent;
    std::optional<double> ber;
    std::optional<double> rebuildMBs;
};
using ClassAssumptions = std::array<ClassAssumption, kDiskClasses.size()>;

// The run's options for one disk: each figure the run leaves open and the disk has none of its
// own takes the user's value for the disk's class, where there is one.
planning::ReliabilityOptions OptionsFor(const planning::ReliabilityOptions& run,
                                        const planning::DiskModelEntry& disk,
                                        const ClassAssumptions& classes);

// A figure as typed in the editor: empty for the class's default, or why it cannot be used
// ("AFR (%) for SATA: a number above 0 and below 100").
struct AssumptionRead {
    std::optional<double> value;
    std::optional<std::string> problem;
};
enum class AssumptionField { Afr, Ber, RebuildRate };
AssumptionRead ReadAssumption(AssumptionField field, DiskClass diskClass, const std::string& text);

} // namespace orvenly::planner
