#pragma once
// A plan as one self-contained HTML file: the inputs, the table of disk models, the capacity
// picture of one of them with the same numbers as a table, the date and the version. Nothing
// outside the file is loaded and no script runs; it prints on A4 and on Letter alike.

#include "planning/plan.h"
#include "planning/scenario.h"

#include <string>
#include <vector>

namespace orvenly::planning {

struct ReportInput {
    std::string label;
    std::string value;
};

// The plan's options as the report names them, with their values as given (the defaults where
// none is): the dialog's captions, and for an amount needed the total is left out.
std::vector<ReportInput> ReportInputs(const Scenario& values);

struct PlanReport {
    std::vector<ReportInput> inputs;
    std::vector<const PlanRow*> rows;   // the table, in its order
    const PlanRow* selected = nullptr;  // the row pictured; none or one without a result: no picture
    PlanInputs plan;
    std::string version;  // "2.1.0"
    std::string date;     // "2024-05-31"
};

std::string ReportHtml(const PlanReport& report);

} // namespace orvenly::planning
