#pragma once
// What the planner window's inputs hold, as texts and choices, and the plan options they stand
// for: the window hands these to planning::ReadRequest exactly as the twin hands it its command
// line, so a value typed in either means the same.

#include "planning/catalogue.h"
#include "planning/request.h"
#include "planning/scenario.h"

#include <optional>
#include <string>

namespace orvenly::planner {

// The inputs, in the order the window shows them.
enum class Field {
    Total,
    Amount,
    Disk,
    Raid,
    Spares,
    Root,
    GroupSize,
    VolumeReserve,
    AggregateReserve,
    WaflReserve,
    Unit,
    Basis,
    MaxLoss,
    Years,
    Reliability,
    ReplaceHours,
};
inline constexpr std::size_t kFieldCount = 16;

// The group-size field's two words, as its list shows them.
inline constexpr const char* kRecommendedSize = "Recommended";
inline constexpr const char* kBestSize = "Best";

struct FormValues {
    std::string disk;        // a model's name; empty for every model
    int raid = 0;            // 0 RAID-DP, 1 RAID 4
    bool askNeed = false;    // "Need at least" rather than a total number of disks
    std::string total;
    std::string amount;      // the number of the amount needed, its unit apart
    int amountUnit = 1;      // 0 GB, 1 TB
    std::string spares;
    std::string root;
    std::string groupSize;   // a number, or one of the two words above
    std::string volumeReserve;
    std::string aggregateReserve;
    std::string waflReserve;
    int unit = 0;            // 0 GB, 1 TB
    int basis = 0;           // 0 Optimal Capacity, 1 NetApp Recommendations
    // How safe: the bound on the chance of data loss in percent (empty: none), over how many
    // years, and the hours until a failed disk is replaced where no spare takes its place.
    bool reliability = false;  // the figures in the table and the panel (always with a bound)
    std::string maxLoss;
    std::string years;
    std::string replaceHours;
};

// The dialog's defaults, every model, and an amount of 100 TB ready for the other question.
FormValues DefaultForm();

// Every plan option of the form, as a scenario holds them (the amount as "100TB").
planning::Scenario ScenarioOf(const FormValues& form);

// The form a scenario that planning::ReadRequest has read stands for; the texts as given.
FormValues FormOf(const planning::Scenario& values, const planning::PlanRequest& request,
                  const planning::DiskCatalogue& catalogue);

// A bad input: the message for it, and the field it belongs beside.
struct InputProblem {
    Field field;
    std::string message;
};


// ReadRequest's problem, by the option it names.
InputProblem ProblemOf(const planning::RequestProblem& problem);
// The dialog's message for a check of the calculation that failed.
InputProblem ProblemOf(InputError error);

} // namespace orvenly::planner
