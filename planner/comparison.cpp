#include "planner/comparison.h"

#include "planning/request.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace orvenly::planner {

namespace {

// Where a catalogue holds thousands of models each keystroke plans them all: the models are
// shared out among the processor's cores, in runs of this many. Fewer models than a few runs
// are planned on the caller's thread, where starting threads would cost more than it gains.
constexpr std::size_t kModelsPerRun = 64;
constexpr unsigned kMostThreads = 8;

std::vector<planning::PlanRow> PlanAll(const planning::PlanRequest& request, const planning::DiskCatalogue& catalogue)
{
    const std::vector<std::size_t>& wanted = request.disks;
    std::vector<planning::PlanRow> rows(wanted.size());
    const auto planRun = [&](std::size_t first) {
        const std::size_t last = std::min(first + kModelsPerRun, wanted.size());
        for (std::size_t at = first; at < last; ++at)
            rows[at] = planning::Plan(request.plan, catalogue.Disks()[wanted[at]]);
    };
    const std::size_t runs = (wanted.size() + kModelsPerRun - 1) / kModelsPerRun;
    const unsigned threads =
        static_cast<unsigned>(std::min<std::size_t>({runs, std::max(1u, std::thread::hardware_concurrency()), kMostThreads}));
    if (threads <= 1 || runs < 4) {
        for (std::size_t first = 0; first < wanted.size(); first += kModelsPerRun)
            planRun(first);
        return rows;
    }
    std::atomic<std::size_t> next{0};
    std::vector<std::exception_ptr> failures(threads);
    const auto work = [&](unsigned worker) {
        try {
            for (std::size_t run = next++; run < runs; run = next++)
                planRun(run * kModelsPerRun);
        } catch (...) {
            failures[worker] = std::current_exception();
            next = runs;
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned worker = 1; worker < threads; ++worker)
        helpers.emplace_back(work, worker);
    work(0);
    for (std::thread& helper : helpers)
        helper.join();
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
    return rows;
}

} // namespace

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

Comparison Compare(const planning::Scenario& values, const planning::DiskCatalogue& catalogue)
{
    Comparison comparison;
    const planning::RequestRead read = planning::ReadRequest(values, catalogue);
    if (read.problem) {
        comparison.problem = ProblemOf(*read.problem);
        return comparison;
    }
    comparison.inputs = read.request->plan;
    std::vector<planning::PlanRow> rows = PlanAll(*read.request, catalogue);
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
