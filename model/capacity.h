#pragma once
// Parity, reserve factors and the four capacity totals.

#include "model/disk_catalogue.h"
#include "model/selections.h"

#include <cstdint>

namespace orvenly {

struct ParityCount {
    std::int32_t fullGroups;
    std::int32_t remainder;
    std::int32_t parityDisks;
    std::int32_t dataDisks;
};

// Both counts must be positive. Every full group carries 2 parity disks under RAID-DP and 1 under
// RAID 4; a last partial group carries as many when it is large enough to be a group at all,
// otherwise all its disks are counted as parity.
ParityCount CountParity(std::int32_t dataAndParityDisks, std::int32_t raidGroupSize,
                        RaidType raidType) noexcept;

// (100 - percent) / 100 as the single-precision value the extended-precision chain produces.
// No range is imposed: 100 gives 0, more gives a negative factor.
float ReserveFactor(std::int32_t percent);

struct Reserves {
    std::int32_t aggregatePercent;
    std::int32_t volumePercent;
    std::int32_t waflPercent;
};

// Totals in GB, in the order they are shown.
struct CapacityTotals {
    double rightSizedGb;
    double base2Gb;
    double usableGb;
    double rawGb;
};

// The raw, base-2 and right-sized totals count every disk; the usable capacity only the data
// disks, less the three reserves.
CapacityTotals ComputeTotals(std::int32_t totalDisks, std::int32_t dataDisks,
                             const DiskCapacities& disk, const Reserves& reserves);

} // namespace orvenly
