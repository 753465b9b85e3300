#include "planner/comparison.h"

#include "planning/request.h"
#include "planning/run.h"

#include <algorithm>
#include <iterator>

namespace orvenly::planner {

CatalogueInUse LoadCatalogue(const std::string& file, bool missingIsFine)
{
    return CatalogueFrom(planning::LoadCatalogue(file, missingIsFine), file);
}

CatalogueInUse CatalogueFrom(planning::LoadedCatalogue loaded, const std::string& file)
{
    CatalogueInUse inUse;
    inUse.catalogue = std::move(loaded.catalogue);
    inUse.file = file;
    inUse.entries = std::move(loaded.entries);
    inUse.error = std::move(loaded.error);
    return inUse;
}

Comparison Compare(const planning::Scenario& values, const planning::DiskCatalogue& catalogue,
                   const ClassAssumptions* classes)
{
    Comparison comparison;
    const planning::RequestRead read = planning::ReadRequest(values, catalogue);
    if (read.problem) {
        comparison.problem = ProblemOf(*read.problem);
        return comparison;
    }
    comparison.inputs = read.request->plan;
    // Each model with its class's assumptions where the user gave any.
    const auto withClassAssumptions = [classes](const planning::PlanInputs& inputs,
                                                const planning::DiskModelEntry& disk) {
        planning::PlanInputs adjusted = inputs;
        if (classes && adjusted.reliability)
            adjusted.reliability = OptionsFor(*adjusted.reliability, disk, *classes);
        return adjusted;
    };
    std::deque<planning::PlanRow> planned =
        planning::PlanEvery(*read.request, catalogue, withClassAssumptions);
    std::vector<planning::PlanRow> rows(std::make_move_iterator(planned.begin()),
                                        std::make_move_iterator(planned.end()));
    for (const planning::PlanRow& row : rows) {
        // A bad input is bad for every model alike: the first one says which.
        if (row.evaluation.error && !row.unreachable) {
            comparison.problem = ProblemOf(*row.evaluation.error);
            return comparison;
        }
    }
    comparison.rows = std::move(rows);
    return comparison;
}

} // namespace orvenly::planner
