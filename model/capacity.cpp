#include "capacity.h"

#include "extended.h"
#include "wrap32.h"

#include <cmath>

namespace orvenly {

namespace {

// A group needs this many disks before its parity is counted like a full group's.
constexpr std::int32_t kRaidDpSmallestGroup = 3;
constexpr std::int32_t kRaid4SmallestGroup = 2;
constexpr std::int32_t kRaidDpParityPerGroup = 2;

constexpr std::int32_t kWholePercent = 100;

// Extended -> float and Extended -> double, each rounded once.
float ToFloat(const Extended& value)
{
    return static_cast<float>(value);
}

double ToDouble(const Extended& value)
{
    return static_cast<double>(value);
}

} // namespace

ParityCount CountParity(std::int32_t dataAndParityDisks, std::int32_t raidGroupSize,
                        RaidType raidType) noexcept
{
    ParityCount count{};

    // The quotient passes through single precision, so beyond 2^24 disks the group count follows
    // the float, not the integer quotient.
    const float quotient =
        ToFloat(Extended(dataAndParityDisks) / Extended(raidGroupSize));
    // quotient lies in [0, 2^31]; 2^31 itself wraps to the most negative count.
    count.fullGroups = WrapToInt32(static_cast<std::int64_t>(std::floor(quotient)));
    count.remainder = dataAndParityDisks % raidGroupSize;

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

float ReserveFactor(std::int32_t percent)
{
    // 100 - percent is exact in the extended format for every 32-bit percent.
    const Extended remaining = Extended(kWholePercent) - Extended(percent);
    return ToFloat(remaining * OneHundredth());
}

CapacityTotals ComputeTotals(std::int32_t totalDisks, std::int32_t dataDisks,
                             const DiskCapacities& disk, const Reserves& reserves)
{
    const Extended total(totalDisks);

    CapacityTotals totals{};
    // A 32-bit count times a float needs at most 55 bits: exact before the one rounding to double.
    totals.rawGb = ToDouble(total * Extended(disk.rawGb));
    totals.base2Gb = ToDouble(total * Extended(disk.base2Gb));
    totals.rightSizedGb = ToDouble(total * Extended(disk.rightSizedGb));

    const float aggregateFactor = ReserveFactor(reserves.aggregatePercent);
    const float volumeFactor = ReserveFactor(reserves.volumePercent);
    const float waflFactor = ReserveFactor(reserves.waflPercent);

    // Strictly left to right, each product rounded to the extended format.
    Extended usable = Extended(dataDisks) * Extended(disk.rightSizedGb);
    usable = usable * Extended(aggregateFactor);
    usable = usable * Extended(volumeFactor);
    usable = usable * Extended(waflFactor);
    totals.usableGb = ToDouble(usable);
    return totals;
}

} // namespace orvenly
