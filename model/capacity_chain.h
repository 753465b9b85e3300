#pragma once
// The capacity arithmetic, written once for any binary float type with a 64-bit significand:
// the program uses `Extended`, and a test runs both the hardware and the software type over the
// same inputs to show that they agree bit for bit.

#include "model/capacity.h"
#include "model/extended.h"
#include "model/wrap32.h"

#include <cmath>

namespace orvenly {

namespace chain {

// A group needs this many disks before its parity is counted like a full group's.
constexpr std::int32_t kRaidDpSmallestGroup = 3;
constexpr std::int32_t kRaid4SmallestGroup = 2;
constexpr std::int32_t kRaidDpParityPerGroup = 2;
constexpr std::int32_t kWholePercent = 100;

} // namespace chain

// The group count as the chain computes it: the quotient passes through single precision, so
// beyond 2^24 disks it follows the float, not the integer quotient.
template <class Ext>
std::int32_t FloatFullGroupsIn(std::int32_t dataAndParityDisks, std::int32_t raidGroupSize)
{
    const float quotient = static_cast<float>(Ext(dataAndParityDisks) / Ext(raidGroupSize));
    // quotient lies in [0, 2^31]; 2^31 itself wraps to the most negative count.
    return WrapToInt32(static_cast<std::int64_t>(std::floor(quotient)));
}

namespace chain {

// Below this many disks the float quotient's floor is the integer quotient. With n < 2^24 disks
// and groups of g, q = n / g < 2^24 / g, and rounding q to a float moves it by at most half a
// float's spacing there, q * 2^-24 < 1 / g; a quotient that is not whole lies at least 1 / g from
// the next whole number, so its floor stays. (The first rounding, to 64 bits, moves it by some
// 2^-40 of that margin.) The planning search counts parity for every total it tries, and the
// integer division is several times quicker than the extended one and its floor.
constexpr std::int32_t kExactQuotients = std::int32_t{1} << 24;

} // namespace chain

template <class Ext>
ParityCount CountParityIn(std::int32_t dataAndParityDisks, std::int32_t raidGroupSize,
                          RaidType raidType)
{
    ParityCount count{};

    if (dataAndParityDisks >= 0 && dataAndParityDisks < chain::kExactQuotients && raidGroupSize > 0) {
        // One division for both.
        count.fullGroups = dataAndParityDisks / raidGroupSize;
        count.remainder = dataAndParityDisks - count.fullGroups * raidGroupSize;
    } else {
        count.fullGroups = FloatFullGroupsIn<Ext>(dataAndParityDisks, raidGroupSize);
        count.remainder = dataAndParityDisks % raidGroupSize;
    }

    using namespace chain;
    if (raidType == kRaidDp) {
        count.parityDisks = count.remainder >= kRaidDpSmallestGroup
                                ? WrapMul(WrapAdd(count.fullGroups, 1), kRaidDpParityPerGroup)
                                : WrapAdd(WrapMul(count.fullGroups, kRaidDpParityPerGroup),
                                          count.remainder);
    } else {
        count.parityDisks = count.remainder >= kRaid4SmallestGroup
                                ? WrapAdd(count.fullGroups, 1)
                                : WrapAdd(count.fullGroups, count.remainder);
    }
    count.dataDisks = WrapSub(dataAndParityDisks, count.parityDisks);
    return count;
}

template <class Ext>
float ReserveFactorIn(std::int32_t percent)
{
    // 100 - percent is exact in the format for every 32-bit percent; the product is rounded to
    // the 64-bit significand, then once more to single precision.
    const Ext remaining = Ext(chain::kWholePercent) - Ext(percent);
    return static_cast<float>(remaining * OneHundredthIn<Ext>());
}

// The usable capacity on its way: the data disks at their right-sized capacity, then what is
// left after each reserve in turn. The last step, rounded to double, is the usable capacity.
template <class Ext>
struct UsableStepsIn {
    Ext dataCapacity;
    Ext afterAggregate;
    Ext afterVolume;
    Ext afterWafl;
};

template <class Ext>
UsableStepsIn<Ext> ComputeUsableStepsIn(std::int32_t dataDisks, const DiskCapacities& disk,
                                        const Reserves& reserves)
{
    const float aggregateFactor = ReserveFactorIn<Ext>(reserves.aggregatePercent);
    const float volumeFactor = ReserveFactorIn<Ext>(reserves.volumePercent);
    const float waflFactor = ReserveFactorIn<Ext>(reserves.waflPercent);

    // Strictly left to right, each product rounded to the 64-bit significand.
    UsableStepsIn<Ext> steps;
    steps.dataCapacity = Ext(dataDisks) * Ext(disk.rightSizedGb);
    steps.afterAggregate = steps.dataCapacity * Ext(aggregateFactor);
    steps.afterVolume = steps.afterAggregate * Ext(volumeFactor);
    steps.afterWafl = steps.afterVolume * Ext(waflFactor);
    return steps;
}

template <class Ext>
CapacityTotals ComputeTotalsIn(std::int32_t totalDisks, std::int32_t dataDisks,
                               const DiskCapacities& disk, const Reserves& reserves)
{
    const Ext total(totalDisks);

    CapacityTotals totals{};
    // A 32-bit count times a float needs at most 55 bits: exact before the one rounding to double.
    totals.rawGb = static_cast<double>(total * Ext(disk.rawGb));
    totals.base2Gb = static_cast<double>(total * Ext(disk.base2Gb));
    totals.rightSizedGb = static_cast<double>(total * Ext(disk.rightSizedGb));
    totals.usableGb = static_cast<double>(ComputeUsableStepsIn<Ext>(dataDisks, disk, reserves).afterWafl);
    return totals;
}

} // namespace orvenly
