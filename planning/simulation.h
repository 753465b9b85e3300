#pragma once
// The cross-check of the reliability figures by simulation, without the chain's simplifications:
// disk lifetimes Weibull (shape β, scale 1 / λ; β = 1 is the chain's exponential case), windows
// (replacement and rebuild) fixed or Weibull, replacements new disks, and optionally latent
// sector defects that arrive at a rate per disk-hour and are cleared by a scrub every S hours.
// A group entering its critical state loses data by a read error (probability h) or by a defect
// on one of its survivors; a further failure while critical loses data too.
//
// Runs are split into fixed blocks (their size set by the number of runs alone), each with its
// own counter-based random stream keyed by the seed and the block's index, and the blocks' sums
// are added in block order: the same seed gives the same figures whatever the number of threads,
// and on every system (no library distributions; the transforms use the library's own fixed
// elementary functions).

#include "planning/reliability.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace orvenly::planning {

enum class SimulationEstimator {
    // Each run an indicator of loss.
    kPlain,
    // The failures that open a window are simulated; within each window the chance of reaching
    // the critical state, and of losing data there, is computed from the survivors' ages, the
    // run continuing on the no-loss branch with its weight reduced accordingly (conditional
    // Monte Carlo). Unbiased, and its variance does not grow as losses become rare.
    kConditional,
};

struct SimulationSettings {
    std::uint64_t runs = 100000; // missions, above 0
    std::uint64_t seed = 1;
    unsigned threads = 0;          // 0: every core
    double lifetimeShape = 1.0;    // Weibull β, above 0
    double windowShape = 0.0;      // 0: fixed windows of MTTR; above 0: Weibull, scale MTTR
    double latentDefectRate = 0.0; // per disk-hour; 0: none
    double scrubHours = 0.0;       // 0: no scrub
    SimulationEstimator estimator = SimulationEstimator::kConditional;
};

struct SimulationResult {
    std::uint64_t runs = 0; // missions simulated (fewer than asked when cancelled)
    std::uint64_t seed = 0;
    SimulationEstimator estimator = SimulationEstimator::kConditional;
    double lossProbabilityMission = 0.0; // the estimate
    double ciLow = 0.0;                  // 95 % interval
    double ciHigh = 0.0;
    bool noneSeen = false; // no loss in any run: the interval is [0, 3 / runs]
    bool cancelled = false;
    double lifetimeShape = 1.0;
    double latentDefectRate = 0.0;
    double scrubHours = 0.0;
};

// "plain" or "conditional".
const char* EstimatorName(SimulationEstimator estimator);
// One line: the estimate with its interval (or "below 3/N"), runs, seed and estimator.
std::string SimulationSummary(const SimulationResult& result);

// Why the settings cannot be simulated, naming the field; empty when they can.
std::optional<std::string> SimulationSettingsError(const SimulationSettings& settings);

// Called on the calling thread at most ten times a second and once at the end, with the runs
// done so far.
using SimulationProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// The plan must pass ReliabilityInputError, the settings SimulationSettingsError. `cancel`, when
// given and set, stops the run after the blocks in progress.
SimulationResult Simulate(const ReliabilityInput& plan, const SimulationSettings& settings,
                          const std::atomic<bool>* cancel = nullptr,
                          const SimulationProgress& progress = {});

// The simulator under the chain's own assumptions (exponential lifetimes and windows, no latent
// defects) against the exact figure; it must lie in the simulation's 95 % interval.
struct SimulationSelfTest {
    double exact = 0.0;
    SimulationResult simulated;
    bool agrees = false;
};
SimulationSelfTest RunSimulationSelfTest(const ReliabilityInput& plan, std::uint64_t runs,
                                         std::uint64_t seed, unsigned threads = 0);

} // namespace orvenly::planning
