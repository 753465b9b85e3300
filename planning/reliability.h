#pragma once
// How safe a layout is: each RAID group as the continuous-time Markov chain of its failed-disk
// count, solved exactly for its mean time to data loss and its probability of loss by a time, and
// the groups combined as independent.
//
// A group of n disks with p parity disks (p = 1 RAID 4, p = 2 RAID-DP) fails at (n - k)λ with k
// disks failed and repairs at kμ. Entering the critical state (p failed) it must read its n - p
// survivors whole and loses data there with probability h; a further failure in the critical
// state loses data too.
//
// Every figure comes out with the same digits on every system: the exponentials and logarithms
// are this file's own, built from operations IEEE 754 rounds correctly everywhere, and the
// sources are compiled without contraction into fused multiply-adds.

#include "model/disk_catalogue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvenly::planning {

// ---------------------------------------------------------------------------------------------
// Elementary functions with the same result on every system. Each is within 2 units in the last
// place of the exact value (checked against 50-digit values at points over the whole domain).
namespace fixedmath {
double Exp(double x);
double Expm1(double x);         // e^x - 1 without cancellation near 0
double Log(double x);           // x > 0
double Log1p(double x);         // log(1 + x), x > -1, without cancellation near 0
double Pow(double x, double y); // x > 0: Exp(y * Log(x)), good to about |y log x| ulps
} // namespace fixedmath

// ---------------------------------------------------------------------------------------------
// The assumptions.

struct ReliabilityAssumptions {
    double afrPercent = 1.5;    // failures per drive-year, in percent: (0, 100)
    double ber = 1e-15;         // unrecoverable read errors per bit read: (0, 1)
    double rebuildMBs = 40.0;   // rebuild rate, 10^6 bytes per second: above 0
    double replaceHours = 48.0; // until a failed disk is replaced when there is no hot spare: >= 0
    double missionYears = 5.0;  // above 0
};

inline constexpr double kDefaultReplaceHours = 48.0;
inline constexpr double kDefaultMissionYears = 5.0;
inline constexpr double kHoursPerYear = 8760.0;

// The starting points per disk class, as the class table holds them (one row each; see the
// reliability document for sources).
struct ClassReliabilityDefaults {
    DiskClass diskClass;
    double afrPercent;
    double ber;
    double rebuildMBs;
};
const std::vector<ClassReliabilityDefaults>& ReliabilityDefaultsTable();
// The class's row with the default replacement delay and mission; empty for a class not in it.
std::optional<ReliabilityAssumptions> DefaultAssumptionsFor(DiskClass diskClass);

// ---------------------------------------------------------------------------------------------
// One group's chain, in rates per hour.

struct GroupChain {
    std::int32_t disks = 0;            // n, above the parity
    std::int32_t parity = 1;           // p: 1 or 2
    double failureRate = 0.0;          // λ per disk per hour, above 0
    double repairRate = 0.0;           // μ = 1 / MTTR, above 0
    double readErrorProbability = 0.0; // h, in [0, 1]
};

// The mean time to absorption from no failed disk, in hours.
double ChainMttdlHours(const GroupChain& chain);
// The probability of absorption by `hours` (>= 0) from no failed disk: the exact transient
// solution, not 1 - e^(-T/MTTDL).
double ChainLossProbability(const GroupChain& chain, double hours);
// Of the losses, the fraction that a read error in the critical state causes (the rest: a disk
// failure beyond the parity).
double ChainReadErrorShare(const GroupChain& chain);

// h = 1 - (1 - BER)^(8 C (n - p)) for C bytes per disk and `survivors` = n - p disks read whole.
double ReadErrorProbability(double ber, double capacityBytes, std::int32_t survivors);

// ---------------------------------------------------------------------------------------------
// A plan's figures.

struct GroupCount {
    std::int32_t size = 0;   // disks per group
    std::int32_t groups = 0; // groups of that size
};

struct ReliabilityInput {
    std::vector<GroupCount> groups; // as built; spare and root disks are in none
    std::int32_t parity = 2;        // 1 RAID 4, 2 RAID-DP
    double rawGB = 0.0;             // the disk's raw capacity, 10^9 bytes
    bool hotSpare = false;
    ReliabilityAssumptions assumptions;
};

struct GroupReliability {
    std::int32_t size = 0;
    std::int32_t groups = 0;
    std::int32_t parity = 0;
    double readErrorProbability = 0.0; // h for this size
    double mttdlHours = 0.0;           // one group
    double mttdlYears = 0.0;
    double lossProbabilityYear = 0.0;    // one group
    double lossProbabilityMission = 0.0; // one group
    double readErrorShare = 0.0;         // of this group's losses
};

struct ReliabilityResult {
    std::vector<GroupReliability> groups; // in the input's order
    std::int32_t tolerates = 0;           // failed disks per group
    double rebuildHours = 0.0;            // C / R
    double windowHours = 0.0; // MTTR: the rebuild, after the replacement delay without a spare
    double readErrorProbability = 0.0;   // h for the largest group
    double mttdlYears = 0.0;             // 1 / sum(1 / MTTDL_g), over every group
    double lossProbabilityYear = 0.0;    // 1 - prod(1 - P_g(1 year))
    double lossProbabilityMission = 0.0; // the same over the mission
    double missionYears = 0.0;
    double shareDiskFailures = 0.0; // of the loss rate
    double shareReadErrors = 0.0;
    std::string formula; // the first-order form with the plan's numbers
};

// Why the input cannot be computed, naming the field; empty when it can.
std::optional<std::string> ReliabilityInputError(const ReliabilityInput& input);

// The figures; the input must pass ReliabilityInputError. A plan without groups has no risk.
ReliabilityResult ComputeReliability(const ReliabilityInput& input);

// P(loss by T) for each of `years` (>= 0), for a small picture of the risk over time.
std::vector<double> LossProbabilityOverYears(const ReliabilityInput& input,
                                             const std::vector<double>& years);

// The chain of one group of `size` disks under the input's assumptions.
GroupChain ChainFor(const ReliabilityInput& input, std::int32_t size);
double RebuildHours(const ReliabilityInput& input);
double WindowHours(const ReliabilityInput& input);

// A number as the figures' texts write it: `digits` significant digits, scientific where it is
// very large or small, the same on every system.
std::string FormatSignificant(double value, int digits);

} // namespace orvenly::planning
