#pragma once
// Every model the inputs ask for, planned as the twin plans them, and the catalogue of the
// user's own disks it plans with. The planner window and its exports without a window both
// start here; neither computes anything of its own.

#include "planner/assumptions.h"
#include "planner/form_values.h"
#include "planning/catalogue.h"
#include "planning/plan.h"
#include "planning/run.h"
#include "planning/scenario.h"

#include <optional>
#include <string>
#include <vector>

namespace orvenly::planner {

// The built-in models and, when it reads, a catalogue file's disks and prices after them.
struct CatalogueInUse {
    planning::DiskCatalogue catalogue;
    std::string file;  // UTF-8; empty when none is used
    // The file's entries as it holds them, for the editor; empty when it does not read.
    std::vector<planning::CatalogueFileEntry> entries;
    // Why the file cannot be used; it is then left as it is and only the built-in models count.
    std::optional<planning::FileError> error;
};

// Reads a catalogue file, as planning::LoadCatalogue does.
CatalogueInUse LoadCatalogue(const std::string& file, bool missingIsFine);
// The catalogue a run read, from `file` (where My Disks edits it).
CatalogueInUse CatalogueFrom(planning::LoadedCatalogue loaded, const std::string& file);

struct Comparison {
    planning::PlanInputs inputs;
    // The models asked for, in catalogue order, pointing into the catalogue planned with.
    std::vector<planning::PlanRow> rows;
    // A bad input and the field it is in; the rows are then of no use.
    std::optional<InputProblem> problem;
};

// With `classes`, each model's figures start from the user's values for its class.
Comparison Compare(const planning::Scenario& values, const planning::DiskCatalogue& catalogue,
                   const ClassAssumptions* classes = nullptr);

} // namespace orvenly::planner
