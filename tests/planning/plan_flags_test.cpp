// Inputs the dialog plans for but a planner should question: each flagged once, with its reason,
// and the plan itself as the dialog computes it.

#include "planning/plan_flags.h"

#include "planning/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvenly::planning {
namespace {

PlanRow RowOf(const char* disk, const std::string& total, const std::string& groupSize, int raid = 0,
              const std::string& wafl = "10", const std::string& spares = "2")
{
    static const DiskCatalogue catalogue;
    PlanInputs inputs;
    inputs.raidSelection = raid;
    inputs.waflReserve = wafl;
    inputs.spares = spares;
    return PlanAtTotal(inputs, *catalogue.Find(disk), total, groupSize, false);
}

std::vector<FlagKind> KindsOf(const std::vector<PlanFlag>& flags)
{
    std::vector<FlagKind> kinds;
    for (const PlanFlag& flag : flags)
        kinds.push_back(flag.kind);
    return kinds;
}

TEST(PlanFlags, EachQuestionableInputIsFlaggedWithItsReason)
{
    const struct {
        const char* what;
        PlanRow row;
        std::vector<FlagKind> kinds;
        const char* sentence;  // of the first flag
    } cases[] = {
        {"the defaults", RowOf("4TB SATA X477A", "48", "15"), {}, ""},
        {"RAID-DP in groups of 2", RowOf("4TB SATA X477A", "14", "2"),
         {FlagKind::GroupBelowMinimum, FlagKind::GroupAllParity, FlagKind::NoUsableCapacity},
         "RAID-group size 2 is below the smallest for this disk class under RAID-DP, 3."},
        {"a group above the class's largest", RowOf("4TB SATA X477A", "48", "30"),
         {FlagKind::GroupAboveMaximum},
         "RAID-group size 30 is above the largest for this disk class under RAID-DP, 20."},
        {"a last group below the smallest", RowOf("4TB SATA X477A", "49", "11"),
         {FlagKind::LastGroupSmall},
         "The last RAID group has 1 disk, fewer than the smallest group for this disk class, 3."},
        {"a WAFL reserve of 150 %", RowOf("4TB SATA X477A", "48", "15", 0, "150"),
         {FlagKind::NoUsableCapacity, FlagKind::ReserveAboveAll}, "The usable capacity is below zero."},
        {"a negative reserve", RowOf("4TB SATA X477A", "48", "15", 0, "-5"), {FlagKind::ReserveBelowZero},
         "A WAFL reserve of -5 % adds capacity that the disks do not hold."},
        {"one disk left for groups", RowOf("4TB SATA X477A", "5", "15"),
         {FlagKind::LastGroupSmall, FlagKind::NoDataDisk, FlagKind::NoUsableCapacity},
         "The last RAID group has 1 disk, fewer than the smallest group for this disk class, 3."},
        {"RAID 4 above the class's largest", RowOf("4TB SATA X477A", "48", "15", 1),
         {FlagKind::GroupAboveMaximum},
         "RAID-group size 15 is above the largest for this disk class under RAID 4, 7."},
        {"negative spares", RowOf("4TB SATA X477A", "48", "15", 0, "10", "-2"), {FlagKind::CountBelowZero},
         "A count of -2 spare disks adds disks that are not there."},
        {"a wrapped count", RowOf("4TB SATA X477A", "-2147483648", "15", 0, "10", "0"),
         {FlagKind::CountWrapped},
         "The disk counts wrapped around 2^32, as the calculator's counts do: the disks by role do not add "
         "up to the total."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(HasResult(c.row));
        const std::vector<PlanFlag> flags = PlanFlags(c.row);
        EXPECT_EQ(KindsOf(flags), c.kinds);
        if (!flags.empty()) {
            EXPECT_EQ(flags.front().sentence, c.sentence);
        }
        for (const PlanFlag& flag : flags) {
            EXPECT_FALSE(flag.sentence.empty());
            EXPECT_EQ(flag.sentence.back(), '.') << flag.sentence;
            EXPECT_NE(std::string(FlagKey(flag.kind)), "");
        }
    }
}

TEST(PlanFlags, NoneWithoutAResultNorWithoutTheClassesRules)
{
    EXPECT_TRUE(PlanFlags(RowOf("4TB SATA X477A", "x", "15")).empty());
    // Without rules no size is above or below them; what the sizes imply still is.
    const PlanRow row = RowOf("4TB SATA X477A", "14", "2");
    EXPECT_EQ(KindsOf(PlanFlags(row.evaluation, std::nullopt)),
              (std::vector<FlagKind>{FlagKind::GroupAllParity, FlagKind::NoUsableCapacity}));
}

} // namespace
} // namespace orvenly::planning
