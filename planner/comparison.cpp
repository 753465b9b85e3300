#include "planner/comparison.h"

#include "planning/files.h"
#include "planning/request.h"

#include <filesystem>

namespace orvenly::planner {

namespace {

namespace fs = std::filesystem;

fs::path PathOf(const std::string& utf8)
{
    // A u8string keeps non-ASCII names whole on Windows, whose narrow paths are ANSI.
    return fs::u8path(utf8);
}

std::string Utf8Of(const fs::path& path)
{
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace

CatalogueInUse LoadCatalogue(const std::string& file, bool missingIsFine)
{
    CatalogueInUse loaded;
    loaded.file = file;
    std::error_code error;
    if (missingIsFine && !fs::exists(PathOf(file), error) && !error)
        return loaded;
    const planning::ReadResult read = planning::ReadWholeFile(file);
    if (!read.contents) {
        loaded.error = planning::FileError{file, "", "", "cannot be read: " + read.error};
        return loaded;
    }
    planning::CatalogueFileContents contents = planning::ParseCatalogueFile(file, *read.contents);
    if (!contents.error)
        contents.error = loaded.catalogue.Add(file, contents.entries);
    if (contents.error)
        loaded.error = contents.error;
    else
        loaded.entries = std::move(contents.entries);
    return loaded;
}

std::string CataloguePath(const std::string& catalogue, const std::string& scenarioFile)
{
    const fs::path path = PathOf(catalogue);
    if (path.is_absolute() || scenarioFile.empty())
        return catalogue;
    return Utf8Of(PathOf(scenarioFile).parent_path() / path);
}

Comparison Compare(const planning::Scenario& values, const planning::DiskCatalogue& catalogue)
{
    Comparison comparison;
    const planning::RequestRead read = planning::ReadRequest(values, catalogue);
    if (read.problem) {
        comparison.problem = ProblemOf(*read.problem);
        return comparison;
    }
    comparison.inputs = read.request->plan;
    for (std::size_t index : read.request->disks) {
        comparison.rows.push_back(planning::Plan(comparison.inputs, catalogue.Disks()[index]));
        // A bad input is bad for every model alike: the first one says which.
        const planning::PlanRow& row = comparison.rows.back();
        if (row.evaluation.error && !row.unreachable) {
            comparison.problem = ProblemOf(*row.evaluation.error);
            comparison.rows.clear();
            return comparison;
        }
    }
    return comparison;
}

} // namespace orvenly::planner
