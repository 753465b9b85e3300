#include "model/capacity.h"

#include "model/capacity_chain.h"

namespace orvenly {

ParityCount CountParity(std::int32_t dataAndParityDisks, std::int32_t raidGroupSize,
                        RaidType raidType) noexcept
{
    return CountParityIn<Extended>(dataAndParityDisks, raidGroupSize, raidType);
}

float ReserveFactor(std::int32_t percent)
{
    return ReserveFactorIn<Extended>(percent);
}

CapacityTotals ComputeTotals(std::int32_t totalDisks, std::int32_t dataDisks,
                             const DiskCapacities& disk, const Reserves& reserves)
{
    return ComputeTotalsIn<Extended>(totalDisks, dataDisks, disk, reserves);
}

} // namespace orvenly
