// Planning's figures: disks needed for a target, per model and for every model with the best
// group size, and the cost of the rows of a sweep.

#include "planning/catalogue.h"
#include "planning/disks_needed.h"
#include "planning/json_writer.h"
#include "planning/plan.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <string>

namespace {

using namespace orvenly;
using namespace orvenly::planning;

// A query for one model at the dialog's defaults.
NeedQuery QueryFor(const DiskModelEntry& disk, RaidType raid, std::int32_t groupSize)
{
    NeedQuery query;
    query.spareDisks = 2;
    query.rootDisks = 2;
    query.raidGroupSize = groupSize;
    query.raidType = raid;
    query.disk = disk.capacities;
    query.reserves = {5, 20, 10};
    return query;
}

// The usable capacity of the largest count with no wrap, written exactly: the largest target a
// count can reach, where the search has the most range to cover.
Amount LargestReachable(const NeedQuery& query)
{
    const std::int32_t disks = INT32_MAX - query.spareDisks - query.rootDisks;
    const std::int32_t data = *DataDisksWithoutWrap(query, disks);
    char digits[128];
    const auto written = std::to_chars(
        digits, digits + sizeof digits,
        ComputeTotals(INT32_MAX, data, query.disk, query.reserves).usableGb, std::chars_format::fixed, 40);
    return *ParseAmount(std::string(digits, written.ptr), OutputUnit::Gb);
}

// One model: state.range(0) picks it, state.range(1) the target (0: 100 TB, 1: the largest a
// count reaches), RAID-DP with the class's default group size.
void BM_DisksNeeded(benchmark::State& state)
{
    const DiskCatalogue catalogue;
    const DiskModelEntry& disk = catalogue.Disks()[static_cast<std::size_t>(state.range(0))];
    RaidGroupLimits limits{};
    LookUpRaidGroupLimits(disk.diskClass, kRaidDp, limits);
    const NeedQuery query = QueryFor(disk, kRaidDp, limits.defaultSize);
    const Amount amount = state.range(1) == 0 ? *ParseAmount("100 TB", OutputUnit::Gb) : LargestReachable(query);
    std::int64_t ranges = 0;
    for (auto _ : state) {
        const NeedAnswer answer = FindDisksNeeded(query, amount, OutputUnit::Gb);
        ranges = answer.rangesVisited;
        benchmark::DoNotOptimize(answer);
    }
    state.counters["ranges"] = static_cast<double>(ranges);
    state.SetLabel(disk.name);
}
BENCHMARK(BM_DisksNeeded)->ArgsProduct({benchmark::CreateDenseRange(0, 17, 1), {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The planner window's whole table: every model with the best group size, 18 built-in and 20 (or
// 10,000) of the user's own.
void BM_EveryModelBestGroupSize(benchmark::State& state)
{
    DiskCatalogue catalogue;
    std::vector<CatalogueFileEntry> own;
    for (int i = 0; i < state.range(0); ++i) {
        const DiskCapacities& base = kDiskCatalogue[static_cast<std::size_t>(i) % kDiskCatalogue.size()].capacities;
        const float scale = 1.0f + static_cast<float>(i) * 0.37f;
        own.push_back({"own disk " + std::to_string(i), static_cast<DiskClass>(i % 4),
                       DiskCapacities{base.base2Gb * scale, base.rightSizedGb * scale, base.rawGb * scale},
                       100.0 + i});
    }
    catalogue.Add("bench.json", own);
    PlanInputs inputs;
    inputs.need = ParseAmount("100 TB", OutputUnit::Gb);
    inputs.groupSizeChoice = GroupSizeChoice::Best;
    for (auto _ : state) {
        for (const DiskModelEntry& disk : catalogue.Disks())
            benchmark::DoNotOptimize(Plan(inputs, disk));
    }
    state.counters["models"] = static_cast<double>(catalogue.Disks().size());
}
BENCHMARK(BM_EveryModelBestGroupSize)->Arg(0)->Arg(20)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same for the catalogue file named by ORVENLY_BENCH_CATALOGUE, read once: the planning
// alone that the twin does for `--disk all --need 100TB --group-size best` with that file
// (bench/many_disks.sh compares the two).
void BM_CatalogueFileBestGroupSize(benchmark::State& state)
{
    const char* file = std::getenv("ORVENLY_BENCH_CATALOGUE");
    DiskCatalogue catalogue;
    if (!file || LoadCatalogueFile(file, catalogue)) {
        state.SkipWithError("ORVENLY_BENCH_CATALOGUE names no catalogue that reads");
        return;
    }
    PlanInputs inputs;
    inputs.need = ParseAmount("100TB", OutputUnit::Gb);
    inputs.groupSizeChoice = GroupSizeChoice::Best;
    for (auto _ : state) {
        for (const DiskModelEntry& disk : catalogue.Disks())
            benchmark::DoNotOptimize(Plan(inputs, disk));
    }
    state.counters["models"] = static_cast<double>(catalogue.Disks().size());
}
BENCHMARK(BM_CatalogueFileBestGroupSize)->Unit(benchmark::kMillisecond);

// Disks needed for one model as the twin and the planner ask for it: the whole plan, from the
// request's texts to the row shown, at 100 TB with the given group size and with the best one.
void BM_PlanOneModel(benchmark::State& state)
{
    const DiskCatalogue catalogue;
    const DiskModelEntry& disk = catalogue.Disks()[static_cast<std::size_t>(state.range(0))];
    PlanInputs inputs;
    inputs.need = ParseAmount("100 TB", OutputUnit::Gb);
    inputs.groupSizeChoice = state.range(1) == 0 ? GroupSizeChoice::Given : GroupSizeChoice::Best;
    for (auto _ : state)
        benchmark::DoNotOptimize(Plan(inputs, disk));
    state.SetLabel(disk.name + (state.range(1) == 0 ? ", given size" : ", best size"));
}
BENCHMARK(BM_PlanOneModel)->ArgsProduct({{0, 10, 17}, {0, 1}})->Unit(benchmark::kMicrosecond);

constexpr std::int32_t kSweepRows = 100000;

// The rows of a sweep of 100,000 totals with the given group size, each from the texts of its
// total and the other fields, with and without the breakdown the planning formats show.
void BM_SweepFromTexts(benchmark::State& state)
{
    const DiskCatalogue catalogue;
    const DiskModelEntry& disk = catalogue.Disks().front();
    const PlanInputs inputs;
    const bool withBreakdown = state.range(0) != 0;
    for (auto _ : state) {
        for (std::int32_t total = 0; total < kSweepRows; ++total)
            benchmark::DoNotOptimize(
                PlanAtTotal(inputs, disk, std::to_string(total), inputs.groupSize, withBreakdown));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kSweepRows);
}
BENCHMARK(BM_SweepFromTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same rows from the inputs read once, each total an integer.
void BM_SweepFromReading(benchmark::State& state)
{
    const DiskCatalogue catalogue;
    const DiskModelEntry& disk = catalogue.Disks().front();
    const PlanInputs inputs;
    const bool withBreakdown = state.range(0) != 0;
    for (auto _ : state) {
        const PlanReading reading = ReadPlanInputs(inputs, disk);
        for (std::int32_t total = 0; total < kSweepRows; ++total)
            benchmark::DoNotOptimize(PlanAtTotal(reading, total, withBreakdown));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kSweepRows);
}
BENCHMARK(BM_SweepFromReading)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
