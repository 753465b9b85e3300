#include "planner/comparison.h"

#include "planning/request.h"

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
    // As planning::PlanEvery plans them, each with its class's assumptions where given.
    std::vector<planning::PlanRow> planned;
    for (std::size_t index : read.request->disks) {
        const planning::DiskModelEntry& disk = catalogue.Disks()[index];
        planning::PlanInputs inputs = read.request->plan;
        if (classes && inputs.reliability)
            inputs.reliability = OptionsFor(*inputs.reliability, disk, *classes);
        planned.push_back(planning::Plan(inputs, disk));
    }
    for (planning::PlanRow& row : planned) {
        // A bad input is bad for every model alike: the first one says which.
        if (row.evaluation.error && !row.unreachable) {
            comparison.problem = ProblemOf(*row.evaluation.error);
            comparison.rows.clear();
            return comparison;
        }
        comparison.rows.push_back(std::move(row));
    }
    return comparison;
}

} // namespace orvenly::planner
