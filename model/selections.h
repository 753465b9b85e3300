#pragma once
// What the selection indexes of the three small choices mean.

#include <cstdint>

namespace orvenly {

using RaidType = std::int32_t;
inline constexpr RaidType kRaidDp = 0;
inline constexpr RaidType kRaid4 = 1;

enum class OutputUnit { Gb, Tb };

enum class RecommendationBasis { OptimalCapacity, Recommendations };

// Index 0 is "Raid-DP"; every other index, "no selection" included, counts as RAID 4.
constexpr RaidType RaidTypeFromSelection(int selection) noexcept
{
    return selection == 0 ? kRaidDp : kRaid4;
}

// Only index 1 is "TB".
constexpr OutputUnit OutputUnitFromSelection(int selection) noexcept
{
    return selection == 1 ? OutputUnit::Tb : OutputUnit::Gb;
}

// Only index 0 is "Optimal Capacity".
constexpr RecommendationBasis BasisFromSelection(int selection) noexcept
{
    return selection == 0 ? RecommendationBasis::OptimalCapacity
                          : RecommendationBasis::Recommendations;
}

} // namespace orvenly
