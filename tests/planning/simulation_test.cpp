// The simulator: under the chain's own assumptions against the exact chain, its two estimators
// against each other where both are feasible, and the same figures whatever the threads.

#include "planning/simulation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace orvenly::planning {
namespace {

// Small, risky plans, so that a few tens of thousands of runs pin the figure down.
ReliabilityInput RiskyPlan(std::int32_t parity)
{
    ReliabilityInput in;
    in.parity = parity;
    in.groups = parity == 1 ? std::vector<GroupCount>{{8, 2}, {7, 1}}
                            : std::vector<GroupCount>{{12, 2}, {11, 1}};
    in.rawGB = 8000;
    in.hotSpare = false;
    in.assumptions.afrPercent = parity == 1 ? 4.0 : 8.0;
    in.assumptions.ber = 1e-15;
    in.assumptions.rebuildMBs = 40;
    in.assumptions.replaceHours = 72;
    in.assumptions.missionYears = 5;
    return in;
}

// How many standard errors apart two estimates are.
double Separation(const SimulationResult& a, const SimulationResult& b)
{
    const double sa = (a.ciHigh - a.ciLow) / (2 * 1.959963984540054);
    const double sb = (b.ciHigh - b.ciLow) / (2 * 1.959963984540054);
    return std::fabs(a.lossProbabilityMission - b.lossProbabilityMission) / std::hypot(sa, sb);
}

// A rare loss: 80 SSDs of 960 GB in RAID-DP groups of 20 with a hot spare, about 1.6e-7 over
// five years, out of reach of plain simulation (some 10^11 runs for +-1 %).
ReliabilityInput RarePlan()
{
    ReliabilityInput in;
    in.parity = 2;
    in.groups = {{20, 3}, {19, 1}};
    in.rawGB = 960;
    in.hotSpare = true;
    in.assumptions = *DefaultAssumptionsFor(kDiskClassSsd);
    return in;
}

TEST(Simulation, SelfTestAgreesWithTheExactChain)
{
    const ReliabilityInput plans[] = {RiskyPlan(1), RiskyPlan(2), RarePlan()};
    for (const ReliabilityInput& plan : plans) {
        for (const std::uint64_t seed : {1u, 2u}) {
            const SimulationSelfTest t = RunSimulationSelfTest(plan, 20000, seed);
            SCOPED_TRACE("parity " + std::to_string(plan.parity) + ", " +
                         SimulationSummary(t.simulated));
            EXPECT_TRUE(t.agrees) << "exact " << t.exact;
            // An interval that says something: within +-5 % of the figure.
            EXPECT_LT(t.simulated.ciHigh - t.simulated.ciLow, 0.1 * t.exact);
        }
    }
    EXPECT_LT(ComputeReliability(RarePlan()).lossProbabilityMission, 1e-6);
}

TEST(Simulation, PlainAgreesWithTheExactChainWhereLossIsCommon)
{
    SimulationSettings s;
    s.runs = 40000;
    s.seed = 7;
    s.windowShape = 1.0;
    s.estimator = SimulationEstimator::kPlain;
    const ReliabilityInput plan = RiskyPlan(1);
    const SimulationResult r = Simulate(plan, s);
    const double exact = ComputeReliability(plan).lossProbabilityMission;
    EXPECT_LE(r.ciLow, exact);
    EXPECT_GE(r.ciHigh, exact);
}

TEST(Simulation, ConditionalAgreesWithPlainBeyondTheChain)
{
    // Weibull lifetimes, fixed and Weibull windows, latent defects with a weekly scrub: no exact
    // figure, but the two estimators must agree (within 3 standard errors of their difference).
    struct Case {
        std::int32_t parity;
        double shape, windowShape, defects, scrub;
    };
    const Case cases[] = {
        {1, 1.12, 0.0, 1e-5, 168.0}, {2, 1.12, 0.0, 2e-5, 168.0}, {2, 0.8, 1.5, 0.0, 0.0}};
    for (const Case& c : cases) {
        SimulationSettings s;
        s.seed = 11;
        s.lifetimeShape = c.shape;
        s.windowShape = c.windowShape;
        s.latentDefectRate = c.defects;
        s.scrubHours = c.scrub;
        s.runs = 40000;
        s.estimator = SimulationEstimator::kPlain;
        const SimulationResult plain = Simulate(RiskyPlan(c.parity), s);
        s.runs = 10000;
        s.estimator = SimulationEstimator::kConditional;
        const SimulationResult conditional = Simulate(RiskyPlan(c.parity), s);
        SCOPED_TRACE(SimulationSummary(plain) + " | " + SimulationSummary(conditional));
        ASSERT_FALSE(plain.noneSeen);
        EXPECT_LT(Separation(plain, conditional), 3.0);
        // The conditional estimator's interval is the narrower, on a quarter of the runs.
        EXPECT_LT(conditional.ciHigh - conditional.ciLow, plain.ciHigh - plain.ciLow);
    }
}

TEST(Simulation, SameSeedSameBytesOnAnyThreads)
{
    SimulationSettings s;
    s.runs = 5000; // blocks of unequal length at the end
    s.seed = 42;
    s.lifetimeShape = 1.12;
    s.latentDefectRate = 1e-5;
    s.scrubHours = 168;
    const unsigned every = std::max(2u, std::thread::hardware_concurrency());
    for (const SimulationEstimator e :
         {SimulationEstimator::kPlain, SimulationEstimator::kConditional}) {
        s.estimator = e;
        s.threads = 1;
        const SimulationResult one = Simulate(RiskyPlan(2), s);
        for (const unsigned threads : {2u, every}) {
            s.threads = threads;
            const SimulationResult many = Simulate(RiskyPlan(2), s);
            EXPECT_EQ(std::memcmp(&one.lossProbabilityMission, &many.lossProbabilityMission,
                                  sizeof(double)),
                      0);
            EXPECT_EQ(std::memcmp(&one.ciLow, &many.ciLow, sizeof(double)), 0);
            EXPECT_EQ(std::memcmp(&one.ciHigh, &many.ciHigh, sizeof(double)), 0);
            EXPECT_EQ(SimulationSummary(one), SimulationSummary(many));
        }
        s.seed = 43;
        EXPECT_NE(Simulate(RiskyPlan(2), s).lossProbabilityMission, one.lossProbabilityMission);
        s.seed = 42;
    }
}

TEST(Simulation, NoLossSeenShowsBelowThreeOverN)
{
    ReliabilityInput plan = RiskyPlan(2);
    plan.assumptions.afrPercent = 0.5;
    plan.assumptions.ber = 1e-17;
    plan.hotSpare = true;
    SimulationSettings s;
    s.runs = 2000;
    s.estimator = SimulationEstimator::kPlain;
    const SimulationResult r = Simulate(plan, s);
    EXPECT_TRUE(r.noneSeen);
    EXPECT_EQ(r.lossProbabilityMission, 0.0);
    EXPECT_EQ(r.ciHigh, 3.0 / 2000);
    EXPECT_NE(SimulationSummary(r).find("below 3/N = 0.0015"), std::string::npos)
        << SimulationSummary(r);
    // The conditional estimator sees the risk all the same.
    s.estimator = SimulationEstimator::kConditional;
    const SimulationResult c = Simulate(plan, s);
    EXPECT_FALSE(c.noneSeen);
    EXPECT_GT(c.lossProbabilityMission, 0.0);
    EXPECT_LT(c.lossProbabilityMission, 3.0 / 2000);
}

TEST(Simulation, ProgressAndCancel)
{
    SimulationSettings s;
    s.runs = 3000;
    s.threads = 2;
    std::uint64_t last = 0;
    int calls = 0;
    Simulate(RiskyPlan(1), s, nullptr, [&](std::uint64_t done, std::uint64_t total) {
        EXPECT_EQ(total, 3000u);
        EXPECT_GE(done, last);
        last = done;
        ++calls;
    });
    EXPECT_EQ(last, 3000u);
    EXPECT_GE(calls, 1);

    std::atomic<bool> cancel{true};
    const SimulationResult r = Simulate(RiskyPlan(1), s, &cancel);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.runs, 0u);
}

TEST(Simulation, BadSettingsNameTheirField)
{
    struct Case {
        void (*change)(SimulationSettings&);
        const char* field;
    };
    const Case cases[] = {
        {[](SimulationSettings& s) { s.runs = 0; }, "runs"},
        {[](SimulationSettings& s) { s.lifetimeShape = 0; }, "lifetime_shape"},
        {[](SimulationSettings& s) { s.windowShape = -1; }, "window_shape"},
        {[](SimulationSettings& s) { s.latentDefectRate = -1e-6; }, "latent_defect_rate"},
        {[](SimulationSettings& s) { s.scrubHours = -1; }, "scrub_hours"},
    };
    EXPECT_FALSE(SimulationSettingsError(SimulationSettings{}));
    for (const Case& c : cases) {
        SimulationSettings s;
        c.change(s);
        const std::optional<std::string> error = SimulationSettingsError(s);
        ASSERT_TRUE(error) << c.field;
        EXPECT_EQ(error->rfind(c.field, 0), 0u) << *error;
    }
}

} // namespace
} // namespace orvenly::planning
