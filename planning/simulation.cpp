#include "planning/simulation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace orvenly::planning {

using fixedmath::Exp;
using fixedmath::Expm1;
using fixedmath::Log;
using fixedmath::Log1p;
using fixedmath::Pow;

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// Runs per block, the unit of work of a thread and of the random streams: 1,024, or more for runs
// beyond 2^26 so that there are at most 2^16 blocks to keep. It depends on the runs alone, never
// on the threads.
std::uint64_t BlockRunsFor(std::uint64_t runs)
{
    constexpr std::uint64_t kLeast = 1024;
    constexpr std::uint64_t kMostBlocks = 1 << 16;
    return std::max(kLeast, (runs + kMostBlocks - 1) / kMostBlocks);
}

// ---------------------------------------------------------------------------------------------
// Random numbers: SplitMix64's mixing function applied to a counter, keyed by the seed and the
// block, so that any block's stream can be made without the others.

std::uint64_t Mix(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

class Stream
{
public:
    Stream(std::uint64_t seed, std::uint64_t block)
        : key_(Mix(Mix(seed ^ 0x6A09E667F3BCC909ULL) + Mix(block + 0x3C6EF372FE94F82BULL)))
    {
    }
    // Uniform on (0, 1), never 0 or 1: 53 random bits and a half.
    double Uniform()
    {
        ++counter_;
        const std::uint64_t bits = Mix(key_ + counter_ * 0x9E3779B97F4A7C15ULL);
        return (static_cast<double>(bits >> 11) + 0.5) * 0x1.0p-53;
    }
    double Exponential() { return -Log(Uniform()); }

private:
    std::uint64_t key_;
    std::uint64_t counter_ = 0;
};

// ---------------------------------------------------------------------------------------------
// The model of one run.

struct GroupSpec {
    std::int32_t disks = 0;
    std::int32_t count = 0;
    double readHazard = 0.0; // -log(1 - h): h = 1 - e^-readHazard
};

struct Model {
    std::int32_t parity = 2;
    double eta = 0.0; // Weibull scale, hours
    double beta = 1.0;
    double mission = 0.0; // hours
    double window = 0.0;  // MTTR, hours
    double windowShape = 0.0;
    double defectRate = 0.0;
    double scrub = 0.0;
    double newSurvival = 0.0; // P(a disk new at 0 outlives the mission)
    std::vector<GroupSpec> groups;

    // Cumulative hazard at age a, and its inverse.
    double Hazard(double age) const
    {
        if (age <= 0.0)
            return 0.0;
        return beta == 1.0 ? age / eta : Pow(age / eta, beta);
    }
    double AgeAtHazard(double hazard) const
    {
        if (hazard <= 0.0)
            return 0.0;
        return beta == 1.0 ? eta * hazard : eta * Pow(hazard, 1.0 / beta);
    }
    // H(a + w) - H(a) without the cancellation of the difference.
    double HazardOver(double age, double width) const
    {
        if (width <= 0.0)
            return 0.0;
        if (beta == 1.0)
            return width / eta;
        if (age <= 0.0)
            return Hazard(width);
        return Hazard(age) * Expm1(beta * Log1p(width / age));
    }
    double Window(Stream& rng) const
    {
        if (windowShape <= 0.0)
            return window;
        return window *
               (windowShape == 1.0 ? rng.Exponential() : Pow(rng.Exponential(), 1.0 / windowShape));
    }
    // How long a disk installed at `installed` has gathered latent defects at time t.
    double DefectAge(double t, double installed) const
    {
        const double lastScrub = scrub > 0.0 ? std::floor(t / scrub) * scrub : 0.0;
        return t - std::max(lastScrub, installed);
    }
};

// A failed disk and the end of its window.
struct Down {
    int disk;
    double end;
};

// The disks of one group during a run.
struct Disks {
    std::vector<Down> down;
    std::vector<double> fails; // time of failure, kNever beyond the mission
    std::vector<double> installed;
    std::vector<char> failed;
    std::vector<double> scratch;
    std::vector<double> suffix;
};

double FailureOfNew(const Model& m, Stream& rng, double installed)
{
    const double u = rng.Uniform();
    if (installed == 0.0) {
        // Most disks outlive the mission: tell so without a logarithm.
        if (u <= m.newSurvival)
            return kNever;
    }
    const double t = installed + m.AgeAtHazard(-Log(u));
    return t < m.mission ? t : kNever;
}

void Replace(const Model& m, Stream& rng, Disks& d, int i, double when)
{
    d.installed[i] = when;
    d.failed[i] = 0;
    d.fails[i] = FailureOfNew(m, rng, when);
}

// Every working disk but `a` and `b` that would fail by `until` is made to outlive it instead
// (its failure drawn again, conditioned on surviving to `until`).
void SurvivePast(const Model& m, Stream& rng, Disks& d, int n, int a, int b, double until)
{
    for (int i = 0; i < n; ++i) {
        if (i == a || i == b || d.failed[i] || d.fails[i] > until)
            continue;
        const double age = until - d.installed[i];
        const double t = d.installed[i] + m.AgeAtHazard(m.Hazard(age) + rng.Exponential());
        d.fails[i] = t < m.mission ? t : kNever;
    }
}

// The hazard of loss for a group entering its critical state at `from` until `until`, its
// survivors being every working disk but `a` and `b`: a read error (h), a latent defect on any
// survivor, or a further failure before the critical state ends.
double CriticalHazard(const Model& m, const GroupSpec& g, const Disks& d, int a, int b, double from,
                      double until)
{
    double hazard = g.readHazard;
    double defectAge = 0.0;
    for (int i = 0; i < g.disks; ++i) {
        if (i == a || i == b || d.failed[i])
            continue;
        defectAge += m.DefectAge(from, d.installed[i]);
        hazard += m.HazardOver(from - d.installed[i], until - from);
    }
    return hazard + m.defectRate * defectAge;
}

void StartGroup(const Model& m, Stream& rng, Disks& d, int n)
{
    d.fails.resize(n);
    d.installed.assign(n, 0.0);
    d.failed.assign(n, 0);
    d.scratch.resize(n);
    d.suffix.resize(n);
    for (int i = 0; i < n; ++i)
        d.fails[i] = FailureOfNew(m, rng, 0.0);
}

int FirstToFail(const Disks& d, int n)
{
    int first = -1;
    double when = kNever;
    for (int i = 0; i < n; ++i) {
        if (!d.failed[i] && d.fails[i] < when) {
            when = d.fails[i];
            first = i;
        }
    }
    return first;
}

// One group's mission, each run's loss an indicator.
double PlainGroup(const Model& m, const GroupSpec& g, Stream& rng, Disks& d)
{
    const int n = g.disks;
    StartGroup(m, rng, d, n);
    std::vector<Down>& down = d.down;
    down.clear();
    for (;;) {
        const int f = FirstToFail(d, n);
        const double tf = f < 0 ? kNever : d.fails[f];
        std::size_t r = 0;
        for (std::size_t k = 1; k < down.size(); ++k)
            if (down[k].end < down[r].end)
                r = k;
        const double te = down.empty() ? kNever : down[r].end;
        if (std::min(tf, te) >= m.mission)
            return 0.0;
        if (te <= tf) {
            Replace(m, rng, d, down[r].disk, te);
            down.erase(down.begin() + static_cast<std::ptrdiff_t>(r));
            continue;
        }
        d.failed[f] = 1;
        down.push_back({f, tf + m.Window(rng)});
        const int k = static_cast<int>(down.size());
        if (k > m.parity)
            return 1.0;
        if (k == m.parity) {
            double defectAge = 0.0;
            for (int i = 0; i < n; ++i)
                if (!d.failed[i])
                    defectAge += m.DefectAge(tf, d.installed[i]);
            const double readLoss = -Expm1(-(g.readHazard + m.defectRate * defectAge));
            if (rng.Uniform() < readLoss)
                return 1.0;
        }
    }
}

// One group's mission by the conditional estimator: its estimate of the group's loss probability.
double ConditionalGroup(const Model& m, const GroupSpec& g, Stream& rng, Disks& d)
{
    const int n = g.disks;
    StartGroup(m, rng, d, n);
    double weight = 1.0;
    double loss = 0.0;
    for (;;) {
        const int f = FirstToFail(d, n);
        if (f < 0)
            return loss;
        const double t0 = d.fails[f];
        d.failed[f] = 1;
        const double end = t0 + m.Window(rng);
        if (m.parity == 1) {
            // Critical at once: the loss within this window, from the survivors' ages.
            const double until = std::min(end, m.mission);
            const double hazard = CriticalHazard(m, g, d, f, -1, t0, until);
            loss += weight * -Expm1(-hazard);
            weight *= Exp(-hazard);
            SurvivePast(m, rng, d, n, f, -1, until);
            if (end >= m.mission)
                return loss;
            Replace(m, rng, d, f, end);
            continue;
        }
        // RAID-DP, one disk down (a, until ea): the chance that another fails in the window, its
        // time and disk drawn given that it does, and the loss in the critical state it opens.
        int a = f;
        double ea = end;
        double from = t0;
        for (;;) {
            const double windowEnd = std::min(ea, m.mission);
            double total = 0.0;
            for (int i = 0; i < n; ++i) {
                d.scratch[i] = 0.0;
                if (i == a || d.failed[i])
                    continue;
                d.scratch[i] = m.HazardOver(from - d.installed[i], windowEnd - from);
                total += d.scratch[i];
            }
            const double second = -Expm1(-total);
            bool survivedSecond = false;
            int b = -1;
            double tb = kNever;
            double eb = kNever;
            double criticalEnd = 0.0;
            if (second > 0.0) {
                // At least one survivor fails in the window: which ones, disk by disk given that
                // none before did and that one will, then the earliest of their times.
                double rest = 0.0;
                for (int i = n - 1; i >= 0; --i) {
                    rest += d.scratch[i];
                    d.suffix[i] = rest;
                }
                bool found = false;
                for (int i = 0; i < n; ++i) {
                    if (i == a || d.failed[i])
                        continue;
                    const double own = -Expm1(-d.scratch[i]);
                    // The last candidate's chance is exactly 1 when none before it failed.
                    const double chance = found ? own : own / -Expm1(-d.suffix[i]);
                    if (rng.Uniform() >= chance)
                        continue;
                    found = true;
                    const double drawn = -Log1p(-rng.Uniform() * own);
                    const double age = from - d.installed[i];
                    const double t = m.beta == 1.0
                                         ? from + m.eta * drawn
                                         : d.installed[i] + m.AgeAtHazard(m.Hazard(age) + drawn);
                    const double when = std::min(std::max(t, from), windowEnd);
                    if (when < tb) {
                        tb = when;
                        b = i;
                    }
                }
                if (b >= 0) {
                    eb = tb + m.Window(rng);
                    criticalEnd = std::min({ea, eb, m.mission});
                    const double hazard = CriticalHazard(m, g, d, a, b, tb, criticalEnd);
                    const double critical = -Expm1(-hazard);
                    const double lost = second * critical;
                    loss += weight * lost;
                    if (lost >= 1.0)
                        return loss;
                    // The no-loss branches: a second failure survived, or none in the window.
                    const double survived = second * Exp(-hazard) / (1.0 - lost);
                    weight *= 1.0 - lost;
                    survivedSecond = rng.Uniform() < survived;
                }
            }
            if (!survivedSecond) {
                SurvivePast(m, rng, d, n, a, -1, windowEnd);
                if (ea >= m.mission)
                    return loss;
                Replace(m, rng, d, a, ea);
                break;
            }
            d.failed[b] = 1;
            SurvivePast(m, rng, d, n, a, b, criticalEnd);
            if (criticalEnd >= m.mission)
                return loss;
            // The first rebuild to finish ends the critical state; the other disk stays down.
            if (ea <= eb) {
                Replace(m, rng, d, a, ea);
                a = b;
                ea = eb;
            } else {
                Replace(m, rng, d, b, eb);
            }
            from = criticalEnd;
        }
    }
}

struct BlockSums {
    std::uint64_t runs = 0;
    double sum = 0.0;
    double squares = 0.0;
    bool done = false;
};

BlockSums RunBlock(const Model& m, SimulationEstimator estimator, std::uint64_t seed,
                   std::uint64_t block, std::uint64_t runs)
{
    Stream rng(seed, block);
    Disks disks;
    BlockSums sums;
    sums.runs = runs;
    for (std::uint64_t r = 0; r < runs; ++r) {
        double y = 0.0;
        if (estimator == SimulationEstimator::kPlain) {
            for (const GroupSpec& g : m.groups) {
                for (std::int32_t c = 0; c < g.count && y == 0.0; ++c)
                    y = PlainGroup(m, g, rng, disks);
            }
        } else {
            // 1 - prod(1 - X_g) over independent groups is unbiased for the plan's loss.
            double logSurvival = 0.0;
            bool certain = false;
            for (const GroupSpec& g : m.groups) {
                for (std::int32_t c = 0; c < g.count; ++c) {
                    const double x = ConditionalGroup(m, g, rng, disks);
                    if (x >= 1.0)
                        certain = true;
                    else
                        logSurvival += Log1p(-x);
                }
            }
            y = certain ? 1.0 : -Expm1(logSurvival);
        }
        sums.sum += y;
        sums.squares += y * y;
    }
    sums.done = true;
    return sums;
}

Model ModelOf(const ReliabilityInput& plan, const SimulationSettings& s)
{
    Model m;
    m.parity = plan.parity;
    m.eta = kHoursPerYear * 100.0 / plan.assumptions.afrPercent;
    m.beta = s.lifetimeShape;
    m.mission = plan.assumptions.missionYears * kHoursPerYear;
    m.window = WindowHours(plan);
    m.windowShape = s.windowShape;
    m.defectRate = s.latentDefectRate;
    m.scrub = s.scrubHours;
    m.newSurvival = Exp(-m.Hazard(m.mission));
    for (const GroupCount& g : plan.groups) {
        if (g.groups <= 0)
            continue;
        GroupSpec spec;
        spec.disks = g.size;
        spec.count = g.groups;
        const double bits = 8.0 * plan.rawGB * 1e9 * static_cast<double>(g.size - plan.parity);
        spec.readHazard = -bits * Log1p(-plan.assumptions.ber);
        m.groups.push_back(spec);
    }
    return m;
}

} // namespace

const char* EstimatorName(SimulationEstimator estimator)
{
    return estimator == SimulationEstimator::kPlain ? "plain" : "conditional";
}

std::string SimulationSummary(const SimulationResult& r)
{
    std::string text = "simulated loss over the mission: ";
    if (r.noneSeen) {
        text += "below 3/N = " + FormatSignificant(r.ciHigh, 3) + " (no loss seen)";
    } else {
        text += FormatSignificant(r.lossProbabilityMission, 4) + " (95 % interval " +
                FormatSignificant(r.ciLow, 3) + " to " + FormatSignificant(r.ciHigh, 3) + ")";
    }
    text += ", " + std::to_string(r.runs) + " runs, seed " + std::to_string(r.seed) + ", " +
            EstimatorName(r.estimator) + " estimator";
    if (r.cancelled)
        text += ", cancelled";
    return text;
}

std::optional<std::string> SimulationSettingsError(const SimulationSettings& s)
{
    if (s.runs == 0)
        return std::string("runs: must be a whole number above 0");
    if (!(s.lifetimeShape > 0.0 && std::isfinite(s.lifetimeShape)))
        return std::string("lifetime_shape: must be above 0");
    if (!(s.windowShape >= 0.0 && std::isfinite(s.windowShape)))
        return std::string("window_shape: must not be below 0");
    if (!(s.latentDefectRate >= 0.0 && std::isfinite(s.latentDefectRate)))
        return std::string("latent_defect_rate: must not be below 0");
    if (!(s.scrubHours >= 0.0 && std::isfinite(s.scrubHours)))
        return std::string("scrub_hours: must not be below 0");
    return std::nullopt;
}

SimulationResult Simulate(const ReliabilityInput& plan, const SimulationSettings& settings,
                          const std::atomic<bool>* cancel, const SimulationProgress& progress)
{
    const Model model = ModelOf(plan, settings);
    const std::uint64_t blockRuns = BlockRunsFor(settings.runs);
    const std::uint64_t blocks = (settings.runs + blockRuns - 1) / blockRuns;
    std::vector<BlockSums> sums(blocks);
    unsigned threads = settings.threads;
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::min<std::uint64_t>(threads, blocks));

    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> runsDone{0};
    std::mutex mutex;
    std::condition_variable changed;
    unsigned finished = 0;
    auto work = [&] {
        for (;;) {
            if (cancel != nullptr && cancel->load())
                break;
            const std::uint64_t b = next.fetch_add(1);
            if (b >= blocks)
                break;
            const std::uint64_t first = b * blockRuns;
            const std::uint64_t runs = std::min(blockRuns, settings.runs - first);
            sums[b] = RunBlock(model, settings.estimator, settings.seed, b, runs);
            runsDone.fetch_add(runs);
        }
        std::lock_guard<std::mutex> lock(mutex);
        ++finished;
        changed.notify_all();
    };
    std::vector<std::thread> workers;
    workers.reserve(threads);
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back(work);
    {
        // Progress ten times a second at most, however small the blocks: enough for a bar.
        constexpr auto kEvery = std::chrono::milliseconds(100);
        auto due = std::chrono::steady_clock::now() + kEvery;
        std::unique_lock<std::mutex> lock(mutex);
        while (finished < threads) {
            changed.wait_until(lock, due);
            if (progress && finished < threads && std::chrono::steady_clock::now() >= due) {
                lock.unlock();
                progress(runsDone.load(), settings.runs);
                lock.lock();
                due = std::chrono::steady_clock::now() + kEvery;
            }
        }
    }
    for (std::thread& w : workers)
        w.join();
    if (progress)
        progress(runsDone.load(), settings.runs);

    SimulationResult result;
    result.seed = settings.seed;
    result.estimator = settings.estimator;
    result.lifetimeShape = settings.lifetimeShape;
    result.latentDefectRate = settings.latentDefectRate;
    result.scrubHours = settings.scrubHours;
    // The blocks in order, up to the first one not done (all of them unless cancelled).
    double sum = 0.0;
    double squares = 0.0;
    std::uint64_t runs = 0;
    for (const BlockSums& b : sums) {
        if (!b.done) {
            result.cancelled = true;
            break;
        }
        sum += b.sum;
        squares += b.squares;
        runs += b.runs;
    }
    result.runs = runs;
    if (runs == 0) {
        result.noneSeen = true;
        return result;
    }
    const double n = static_cast<double>(runs);
    const double mean = sum / n;
    result.lossProbabilityMission = mean;
    if (sum == 0.0) {
        result.noneSeen = true;
        result.ciHigh = 3.0 / n;
        return result;
    }
    const double variance = runs > 1 ? std::max(0.0, (squares - sum * mean) / (n - 1.0)) : 0.0;
    const double half = 1.959963984540054 * std::sqrt(variance / n);
    result.ciLow = std::max(0.0, mean - half);
    result.ciHigh = std::min(1.0, mean + half);
    return result;
}

SimulationSelfTest RunSimulationSelfTest(const ReliabilityInput& plan, std::uint64_t runs,
                                         std::uint64_t seed, unsigned threads)
{
    SimulationSettings s;
    s.runs = runs;
    s.seed = seed;
    s.threads = threads;
    s.lifetimeShape = 1.0;
    s.windowShape = 1.0; // exponential windows: the chain's repairs at rate 1 / MTTR
    s.latentDefectRate = 0.0;
    s.estimator = SimulationEstimator::kConditional;
    SimulationSelfTest t;
    t.exact = ComputeReliability(plan).lossProbabilityMission;
    t.simulated = Simulate(plan, s);
    t.agrees = t.simulated.ciLow <= t.exact && t.exact <= t.simulated.ciHigh;
    return t;
}

} // namespace orvenly::planning
