// The reliability figures: the exact figures of one plan, and the simulation of 44 disks of 4 TB
// SATA in RAID-DP (16 + 16 + 12) over 5 years with Weibull lifetimes of shape 1.12 and latent
// defects cleared by a weekly scrub: missions per second on 1, 2 and every core, and the time to
// a 95 % interval within +-1 % of the estimate.

#include "planning/reliability.h"
#include "planning/simulation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

using namespace orvenly;
using namespace orvenly::planning;

ReliabilityInput SataPlan()
{
    ReliabilityInput in;
    in.groups = {{16, 2}, {12, 1}};
    in.parity = 2;
    in.rawGB = 4000;
    in.hotSpare = true;
    in.assumptions = *DefaultAssumptionsFor(kDiskClassSata);
    return in;
}

SimulationSettings RequestCase(std::uint64_t runs, unsigned threads)
{
    SimulationSettings s;
    s.runs = runs;
    s.seed = 2026;
    s.threads = threads;
    s.lifetimeShape = 1.12;
    s.latentDefectRate = 1e-4; // an illustrative rate: a defect per disk every 10,000 hours
    s.scrubHours = 168;
    return s;
}

unsigned EveryCore()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

// Everything the plan's figures need: per group size its chain's MTTDL, its loss in a year and
// over the mission, its read-error share, and the formula's text.
void BM_ReliabilityPlan(benchmark::State& state)
{
    const ReliabilityInput plan = SataPlan();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeReliability(plan));
}
BENCHMARK(BM_ReliabilityPlan);

// One group's transient solution alone, by its eigen-form.
void BM_ChainLossProbability(benchmark::State& state)
{
    const GroupChain chain = ChainFor(SataPlan(), 16);
    for (auto _ : state)
        benchmark::DoNotOptimize(ChainLossProbability(chain, 5 * kHoursPerYear));
}
BENCHMARK(BM_ChainLossProbability);

// Missions per second: state.range(0) threads (0: every core), conditional or plain estimator.
void BM_SimulateMissions(benchmark::State& state)
{
    const unsigned threads =
        state.range(0) == 0 ? EveryCore() : static_cast<unsigned>(state.range(0));
    SimulationSettings s = RequestCase(1 << 17, threads);
    s.estimator =
        state.range(1) == 0 ? SimulationEstimator::kConditional : SimulationEstimator::kPlain;
    const ReliabilityInput plan = SataPlan();
    for (auto _ : state)
        benchmark::DoNotOptimize(Simulate(plan, s));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * s.runs));
    state.counters["threads"] = threads;
}
BENCHMARK(BM_SimulateMissions)
    ->ArgNames({"threads", "plain"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The time to a 95 % interval within +-1 % of the estimate: a pilot of 8,192 runs tells the
// spread, the runs that spread asks for are then simulated and timed (and checked to reach it).
void BM_TimeToOnePercent(benchmark::State& state)
{
    const unsigned threads =
        state.range(0) == 0 ? EveryCore() : static_cast<unsigned>(state.range(0));
    const ReliabilityInput plan = SataPlan();
    const SimulationResult pilot = Simulate(plan, RequestCase(8192, threads));
    const double relativeHalf = (pilot.ciHigh - pilot.ciLow) / 2 / pilot.lossProbabilityMission;
    const double factor = relativeHalf / 0.01;
    const auto runs = static_cast<std::uint64_t>(std::ceil(8192 * factor * factor * 1.2));
    SimulationResult last;
    for (auto _ : state)
        last = Simulate(plan, RequestCase(std::max<std::uint64_t>(runs, 1024), threads));
    state.counters["runs"] = static_cast<double>(last.runs);
    state.counters["threads"] = threads;
    state.counters["half_width_pct"] =
        100 * (last.ciHigh - last.ciLow) / 2 / last.lossProbabilityMission;
    state.counters["estimate"] = last.lossProbabilityMission;
}
BENCHMARK(BM_TimeToOnePercent)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
