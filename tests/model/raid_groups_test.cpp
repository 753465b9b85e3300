#include "model/raid_groups.h"

#include <gtest/gtest.h>

#include <string>

namespace orvenly {
namespace {

std::string Short(int count, int size)
{
    return std::to_string(count) + " Raid Group(s) of Size " + std::to_string(size);
}

std::string Long(int count, int size, int extra)
{
    return Short(count, size) + " and 1 RAID group of size " + std::to_string(extra);
}

std::string LayoutFor(DiskClass diskClass, RaidType raidType, RecommendationBasis basis, int total,
                      int spare, int root)
{
    RaidGroupLimits limits{};
    if (!LookUpRaidGroupLimits(diskClass, raidType, limits))
        return "(no rules)";
    return LayoutLine(EstimateRaidGroupLayout(limits, basis, total, spare, root));
}

TEST(RaidGroupLimits, LimitsLineForEveryPairOfTheTable)
{
    const struct {
        DiskClass diskClass;
        RaidType raidType;
        const char* expected;
    } cases[] = {
        {kDiskClassSsd, kRaidDp, "Default - 23 , Max - 28 , Min - 3"},
        {kDiskClassSas, kRaidDp, "Default - 16 , Max - 28 , Min - 3"},
        {kDiskClassFc, kRaidDp, "Default - 16 , Max - 28 , Min - 3"},
        {kDiskClassSata, kRaidDp, "Default - 14 , Max - 20 , Min - 3"},
        {kDiskClassSsd, kRaid4, "Default - 8 , Max - 14 , Min - 2"},
        {kDiskClassSas, kRaid4, "Default - 8 , Max - 14 , Min - 2"},
        {kDiskClassFc, kRaid4, "Default - 8 , Max - 14 , Min - 2"},
        {kDiskClassSata, kRaid4, "Default - 7 , Max - 7 , Min - 2"},
        {kDiskClassSata, 7, "Default - 7 , Max - 7 , Min - 2"},  // any other type is RAID 4
    };
    for (const auto& c : cases) {
        RaidGroupLimits limits{};
        ASSERT_TRUE(LookUpRaidGroupLimits(c.diskClass, c.raidType, limits));
        EXPECT_EQ(limits.diskClass, c.diskClass);
        EXPECT_EQ(limits.raidType, c.raidType);
        EXPECT_EQ(LimitsLine(limits), c.expected);
    }
}

TEST(RaidGroupLimits, UnknownClassFindsNoRulesAndKeepsTheSizes)
{
    for (DiskClass unknown : {-1, kDiskClassCount, -2147483647 - 1, 2147483647}) {
        RaidGroupLimits limits{9, 9, 111, 222, 333};
        EXPECT_FALSE(LookUpRaidGroupLimits(unknown, kRaidDp, limits));
        EXPECT_EQ(limits.diskClass, unknown);
        EXPECT_EQ(limits.raidType, kRaidDp);
        EXPECT_EQ(limits.defaultSize, 111);
        EXPECT_EQ(limits.maxSize, 222);
        EXPECT_EQ(limits.minSize, 333);
    }
}

TEST(EstimateRaidGroupLayout, KnownLayoutsOnBothBases)
{
    const auto optimal = RecommendationBasis::OptimalCapacity;
    const auto recommended = RecommendationBasis::Recommendations;
    const struct {
        const char* what;
        DiskClass diskClass;
        RaidType raidType;
        int total;
        std::string optimalLine;
        std::string recommendedLine;
    } cases[] = {
        {"defaults", kDiskClassFc, kRaidDp, 14, Long(0, 28, 10), Long(0, 16, 10)},
        {"FC 32", kDiskClassFc, kRaidDp, 36, Long(1, 28, 4), Short(2, 16)},
        {"SAS 56", kDiskClassSas, kRaidDp, 60, Short(2, 28), Long(2, 19, 18)},
        // 28 leaves 2 and 27 leaves 3, the minimum itself: the test is strict, 26 wins.
        {"strictness", kDiskClassSas, kRaidDp, 34, Long(1, 26, 4), Long(1, 16, 14)},
        {"SATA 46", kDiskClassSata, kRaidDp, 50, Long(2, 20, 6), Long(2, 16, 14)},
        {"SSD 96", kDiskClassSsd, kRaidDp, 100, Long(3, 28, 12), Long(3, 25, 21)},
        {"SAS RAID 4 26", kDiskClassSas, kRaid4, 30, Long(1, 14, 12), Long(2, 9, 8)},
        // 9 and 12 both leave 8: the smaller size wins.
        {"tie", kDiskClassSas, kRaid4, 48, Long(3, 13, 5), Long(4, 9, 8)},
        // The maximum is never tried for recommendations, and SATA RAID 4 has no other size.
        {"SATA RAID 4 10", kDiskClassSata, kRaid4, 14, Long(1, 7, 3), "Invalid input"},
        {"SATA RAID 4 14", kDiskClassSata, kRaid4, 18, Short(2, 7), Short(2, 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LayoutFor(c.diskClass, c.raidType, optimal, c.total, 2, 2), c.optimalLine);
        EXPECT_EQ(LayoutFor(c.diskClass, c.raidType, recommended, c.total, 2, 2),
                  c.recommendedLine);
    }
}

// The two cases the rules leave open: nothing is proposed without disks, and "Invalid input"
// stands where no size qualifies, never a layout with groups of size 0.
TEST(EstimateRaidGroupLayout, NoDisksLeftAndNoQualifyingSize)
{
    for (auto basis : {RecommendationBasis::OptimalCapacity, RecommendationBasis::Recommendations}) {
        EXPECT_EQ(LayoutFor(kDiskClassFc, kRaidDp, basis, 0, 0, 0), "");
        EXPECT_EQ(LayoutFor(kDiskClassFc, kRaidDp, basis, 4, 2, 2), "");
        EXPECT_EQ(LayoutFor(kDiskClassFc, kRaidDp, basis, 4, 3, 2), "");
        EXPECT_EQ(LayoutFor(kDiskClassFc, kRaidDp, basis, 2147483647, -1, 0), "");
        EXPECT_EQ(LayoutFor(kDiskClassFc, kRaidDp, basis, -2147483647 - 1, 1, 0), "");
        // A total of 0 is not looked at further, even with negative spares.
        EXPECT_EQ(LayoutFor(kDiskClassFc, kRaidDp, basis, 0, -20, 0), "");
    }
    const auto optimal = RecommendationBasis::OptimalCapacity;
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(LayoutFor(kDiskClassSas, kRaidDp, optimal, n, 0, 0), "Invalid input") << n;
    EXPECT_EQ(LayoutFor(kDiskClassSas, kRaidDp, optimal, 4, 0, 0), Long(0, 28, 4));
    EXPECT_EQ(LayoutFor(kDiskClassSata, kRaid4, optimal, 8, 0, 0), "Invalid input");
    EXPECT_EQ(LayoutFor(kDiskClassSata, kRaid4, optimal, 9, 0, 0), "Invalid input");
    EXPECT_EQ(LayoutFor(kDiskClassSata, kRaid4, optimal, 10, 0, 0), Long(1, 7, 3));
}

// Every count, class, type and basis: a bounded search, no group above the maximum or below
// the minimum, no size 0, and "Invalid input" only where the rules have nothing that fits.
TEST(EstimateRaidGroupLayout, ExhaustivelySound)
{
    for (DiskClass diskClass = 0; diskClass < kDiskClassCount; ++diskClass) {
        for (RaidType raidType : {kRaidDp, kRaid4}) {
            RaidGroupLimits limits{};
            ASSERT_TRUE(LookUpRaidGroupLimits(diskClass, raidType, limits));
            for (auto basis :
                 {RecommendationBasis::OptimalCapacity, RecommendationBasis::Recommendations}) {
                for (int n = -100; n <= 10000; ++n) {
                    const RaidGroupEstimate estimate =
                        EstimateRaidGroupLayout(limits, basis, n + 4, 2, 2);
                    const std::string line = LayoutLine(estimate);
                    ASSERT_EQ(line.find("of Size 0"), std::string::npos) << line;
                    if (n < 1) {
                        ASSERT_EQ(estimate.kind, RaidGroupEstimate::Kind::NoProposal) << n;
                        continue;
                    }
                    if (estimate.kind != RaidGroupEstimate::Kind::Layout)
                        continue;
                    const RaidGroupLayout& layout = estimate.layout;
                    ASSERT_LE(layout.groupSize, limits.maxSize);
                    ASSERT_GT(layout.groupSize, limits.minSize);
                    ASSERT_GE(layout.groupCount, 0);
                    ASSERT_TRUE(layout.extraGroupSize == 0 || layout.extraGroupSize > limits.minSize ||
                                basis == RecommendationBasis::Recommendations);
                    ASSERT_LT(layout.extraGroupSize, layout.groupSize);
                    ASSERT_EQ(layout.groupCount * layout.groupSize + layout.extraGroupSize, n)
                        << "every disk is in exactly one group";
                }
            }
        }
    }
}

} // namespace
} // namespace orvenly
