// The breakdown is the dialog's own calculation taken apart: its usable amount is the dialog's
// usable capacity bit for bit, and its parts add up to the raw total, unrounded and as shown.

#include "planning/breakdown.h"
#include "planning/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace orvenly::planning {
namespace {

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string UnitText(const std::string& shown)
{
    return shown.substr(0, shown.find(' '));
}

// Checks one calculation's breakdown against what the dialog shows for it.
void ExpectAddsUp(const RecalcInputs& inputs, const std::string& label)
{
    const Evaluation evaluation = Evaluate(inputs);
    const std::optional<Breakdown> breakdown = BreakDown(inputs, evaluation);
    ASSERT_EQ(breakdown.has_value(), !evaluation.error) << label;
    if (!breakdown)
        return;
    const DisplayedResult shown = Present(inputs);
    const CapacityWaterfall& capacity = breakdown->capacity;

    EXPECT_TRUE(SameBits(capacity.usableGb, evaluation.totals.usableGb)) << label;
    EXPECT_TRUE(SameBits(capacity.rawGb, evaluation.totals.rawGb)) << label;
    EXPECT_EQ(capacity.usableText, UnitText(shown.usable)) << label;
    EXPECT_EQ(capacity.rawText, UnitText(shown.raw)) << label;
    EXPECT_EQ(capacity.base2Text, UnitText(shown.base2)) << label;
    // The right-sized total is the raw total less the right-sizing, as shown.
    EXPECT_EQ(SubtractTwoDecimals(capacity.rawText, capacity.partText[0]), UnitText(shown.rightSized))
        << label;

    // As shown: the parts and the usable capacity add up to the raw total to the cent.
    std::string left = capacity.rawText;
    for (const std::string& part : capacity.partText)
        left = SubtractTwoDecimals(left, part);
    EXPECT_EQ(left, SubtractTwoDecimals(capacity.usableText, "0.00")) << label;
    if (capacity.partShare) {
        std::string share = "100.00";
        for (const std::string& part : *capacity.partShare)
            share = SubtractTwoDecimals(share, part);
        EXPECT_EQ(share, SubtractTwoDecimals(*capacity.usableShare, "0.00")) << label;
    }

    // Unrounded: to the last bits of a double.
    double sum = capacity.usableGb;
    double magnitude = std::fabs(capacity.usableGb);
    for (double part : capacity.partGb) {
        sum += part;
        magnitude += std::fabs(part);
    }
    EXPECT_LE(std::fabs(sum - capacity.rawGb), 1e-13 * std::max(magnitude, std::fabs(capacity.rawGb)))
        << label;

    // The disks by role come to the total, but for whole wraps of the 32-bit counts.
    const DiskRoles& disks = breakdown->disks;
    EXPECT_EQ(disks.countWrap % (std::int64_t{1} << 32), 0) << label;
    EXPECT_EQ(disks.countWrap == 0, capacity.partText[static_cast<std::size_t>(Part::CountWrap)] == "0.00")
        << label;
}

// The totals the command-line sweep compares across platforms: both ends of the 32-bit range and
// around zero, for every model, RAID type and unit.
TEST(Breakdown, AddsUpToTheDialogsTotalsOverTheSweep)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges{
        {-2147483648LL, -2147483500LL}, {-40, 400}, {2147483500LL, 2147483647LL}};
    for (std::size_t disk = 0; disk < kDiskCatalogue.size(); ++disk) {
        for (int raid : {0, 1}) {
            for (int unit : {0, 1}) {
                for (const auto& [first, last] : ranges) {
                    for (std::int64_t total = first; total <= last; ++total) {
                        RecalcInputs inputs = DefaultInputs(static_cast<int>(disk));
                        const std::string text = std::to_string(total);
                        inputs.totalDisks = text;
                        inputs.raidTypeSelection = raid;
                        inputs.outputUnitSelection = unit;
                        ExpectAddsUp(inputs, std::string(kDiskCatalogue[disk].name) + " " + text);
                        if (HasFailure())
                            return;
                    }
                }
            }
        }
    }
}

// Inputs the dialog takes however odd give honest amounts: negative where they are.
TEST(Breakdown, OddInputsGiveHonestAmounts)
{
    const struct {
        const char* what;
        FieldTexts fields;  // total, spares, root, volume, aggregate, group size, WAFL
        std::int32_t parity, data;
        // right-sizing, spares, root, parity, count wrap, aggregate, volume, WAFL; usable
        std::vector<const char*> parts;
        const char* usable;
    } rows[] = {
        {"RAID-group size 1", {"14", "2", "2", "20", "5", "1", "10"}, 20, -10,
         {"78.40", "132.80", "132.80", "1328.00", "0.00", "-33.20", "-126.16", "-50.46"}, "-454.18"},
        {"WAFL reserve 100", {"14", "2", "2", "20", "5", "14", "100"}, 2, 8,
         {"78.40", "132.80", "132.80", "132.80", "0.00", "26.56", "100.93", "403.71"}, "0.00"},
        {"WAFL reserve 150", {"14", "2", "2", "20", "5", "14", "150"}, 2, 8,
         {"78.40", "132.80", "132.80", "132.80", "0.00", "26.56", "100.93", "605.57"}, "-201.86"},
        {"negative spares", {"14", "-2", "2", "20", "5", "14", "10"}, 2, 12,
         {"78.40", "-132.80", "132.80", "132.80", "0.00", "39.84", "151.39", "60.56"}, "545.01"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        RecalcInputs inputs = DefaultInputs(0);
        SetFieldTexts(inputs, row.fields);
        ExpectAddsUp(inputs, row.what);
        const std::optional<Breakdown> breakdown = BreakDown(inputs, Evaluate(inputs));
        ASSERT_TRUE(breakdown);
        EXPECT_EQ(breakdown->disks.parity, row.parity);
        EXPECT_EQ(breakdown->disks.data, row.data);
        for (std::size_t part = 0; part < kPartCount; ++part)
            EXPECT_EQ(breakdown->capacity.partText[part], row.parts[part]) << PartKey(static_cast<Part>(part));
        EXPECT_EQ(breakdown->capacity.usableText, row.usable);
        EXPECT_EQ(breakdown->capacity.rawText, "1008.00");
    }
}

// A total so negative that the disks left for groups wrap to the largest count: the roles count
// 2^32 more than the total, and the picture says so instead of hiding it in a reserve.
TEST(Breakdown, AWrappedCountIsAPartOfItsOwn)
{
    RecalcInputs inputs = DefaultInputs(0);
    SetFieldTexts(inputs, {"-2147483648", "0", "1", "20", "5", "14", "10"});
    const std::optional<Breakdown> breakdown = BreakDown(inputs, Evaluate(inputs));
    ASSERT_TRUE(breakdown);
    EXPECT_EQ(breakdown->disks.countWrap, std::int64_t{1} << 32);
    EXPECT_NE(breakdown->capacity.partText[static_cast<std::size_t>(Part::CountWrap)], "0.00");
    ExpectAddsUp(inputs, "wrapped");
}

TEST(Breakdown, GroupsAsTheParityCountImpliesThemAndBalanced)
{
    const struct {
        FieldTexts fields;
        int raid;
        std::vector<std::pair<std::int64_t, std::int64_t>> layout, split;  // size, groups
        bool belowMinimum;
    } rows[] = {
        // 30 disks in groups of 28 leave 2, which RAID-DP counts all as parity.
        {{"34", "2", "2", "20", "5", "28", "10"}, 0, {{28, 1}, {2, 1}}, {{15, 2}}, true},
        {{"60", "2", "2", "20", "5", "16", "10"}, 0, {{16, 3}, {8, 1}}, {{14, 4}}, false},
        {{"47", "2", "2", "20", "5", "16", "10"}, 0, {{16, 2}, {11, 1}}, {{15, 1}, {14, 2}}, false},
        {{"14", "2", "2", "20", "5", "1", "10"}, 0, {{1, 10}}, {{1, 10}}, true},
        {{"18", "2", "2", "20", "5", "7", "10"}, 1, {{7, 2}}, {{7, 2}}, false},
    };
    for (const auto& row : rows) {
        RecalcInputs inputs = DefaultInputs(0);
        SetFieldTexts(inputs, row.fields);
        inputs.raidTypeSelection = row.raid;
        const std::optional<Breakdown> breakdown = BreakDown(inputs, Evaluate(inputs));
        ASSERT_TRUE(breakdown) << row.fields[0];
        const RaidGroupPicture& groups = breakdown->groups;
        std::vector<std::pair<std::int64_t, std::int64_t>> layout, split;
        for (const GroupRun& run : groups.layout)
            layout.emplace_back(run.size, run.groups);
        for (const GroupRun& run : groups.split)
            split.emplace_back(run.size, run.groups);
        EXPECT_EQ(layout, row.layout) << row.fields[0];
        EXPECT_EQ(split, row.split) << row.fields[0];
        EXPECT_EQ(groups.belowMinimum, row.belowMinimum) << row.fields[0];
        std::int64_t count = 0;
        for (const GroupRun& run : groups.split)
            count += run.groups;
        EXPECT_EQ(count, groups.count);
    }
}

// The groups to build are the balanced split only where it plans the same parity and data disks
// as the dialog's count: then the capacity shown is the capacity built.
TEST(Breakdown, TheLayoutToBuildKeepsThePlansDisks)
{
    const struct {
        FieldTexts fields;
        const char* groups;
        bool balanced;
        const char* roles;
    } rows[] = {
        {{"48", "2", "2", "20", "5", "15", "10"}, "2 RAID groups of 15 and 1 of 14", false,
         "2 spare + 2 root + 6 parity + 38 data = 48 disks"},
        {{"60", "2", "2", "20", "5", "16", "10"}, "4 RAID groups of 14", true,
         "2 spare + 2 root + 8 parity + 48 data = 60 disks"},
        // The 2 left over hold parity only, as the 2 parity disks of a 15 would.
        {{"34", "2", "2", "20", "5", "28", "10"}, "2 RAID groups of 15", true,
         "2 spare + 2 root + 4 parity + 26 data = 34 disks"},
        // The one left over is parity alone: a split into three would take a sixth parity disk.
        {{"49", "2", "2", "20", "5", "22", "10"}, "2 RAID groups of 22 and 1 of 1", false,
         "2 spare + 2 root + 5 parity + 40 data = 49 disks"},
        {{"14", "2", "2", "20", "5", "1", "10"}, "10 RAID groups of 1", false,
         "2 spare + 2 root + 20 parity + -10 data = 14 disks"},
        {{"5", "2", "2", "20", "5", "14", "10"}, "1 RAID group of 1", false,
         "2 spare + 2 root + 1 parity + 0 data = 5 disks"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.fields[0]) + " in groups of " + std::string(row.fields[5]));
        RecalcInputs inputs = DefaultInputs(0);
        SetFieldTexts(inputs, row.fields);
        const Evaluation evaluation = Evaluate(inputs);
        const std::optional<Breakdown> breakdown = BreakDown(inputs, evaluation);
        ASSERT_TRUE(breakdown);
        const LayoutToBuild build = LayoutToBuildOf(*breakdown, evaluation.raidType);
        EXPECT_EQ(GroupsText(build.groups), row.groups);
        EXPECT_EQ(build.balanced, row.balanced);
        EXPECT_EQ(RolesText(build.disks), row.roles);
        std::int64_t disks = 0;
        for (const GroupRun& run : build.groups)
            disks += run.size * run.groups;
        EXPECT_EQ(disks, evaluation.dataAndParityDisks);
    }
    EXPECT_EQ(GroupsText({}), "no RAID group");
}

} // namespace
} // namespace orvenly::planning
