#include "planning/plan.h"
#include "planning/plan_reliability.h"

#include <gtest/gtest.h>

namespace orvenly::planning {
namespace {

const DiskModelEntry& Named(const DiskCatalogue& catalogue, const char* name)
{
    const DiskModelEntry* disk = catalogue.Find(name);
    EXPECT_NE(disk, nullptr) << name;
    return *disk;
}

// The class row's defaults, then the disk's own, then the run's, field by field.
TEST(PlanReliability, AssumptionsLayerClassDiskAndRun)
{
    DiskModelEntry own;
    own.name = "mine";
    own.diskClass = kDiskClassSas;
    ReliabilityOptions options;
    ReliabilityAssumptions a = AssumptionsFor(own, options);
    const DiskClassRow& sas = *DiskClassRowOf(kDiskClassSas);
    EXPECT_EQ(a.afrPercent, sas.annualFailurePercent);
    EXPECT_EQ(a.ber, sas.readErrorsPerBit);
    EXPECT_EQ(a.rebuildMBs, sas.rebuildMbPerSecond);
    EXPECT_EQ(a.replaceHours, kDefaultReplaceHours);
    EXPECT_EQ(a.missionYears, kDefaultMissionYears);

    own.afrPercent = 0.7;
    own.rebuildMBs = 120;
    options.rebuildMBs = 90;
    options.replaceHours = 0;
    options.missionYears = 3;
    a = AssumptionsFor(own, options);
    EXPECT_EQ(a.afrPercent, 0.7);
    EXPECT_EQ(a.ber, sas.readErrorsPerBit);
    EXPECT_EQ(a.rebuildMBs, 90);
    EXPECT_EQ(a.replaceHours, 0);
    EXPECT_EQ(a.missionYears, 3);

    // A built-in model takes its class from its name.
    const DiskCatalogue catalogue;
    const ReliabilityAssumptions ssd = AssumptionsFor(Named(catalogue, "200GB SSD"), {});
    EXPECT_EQ(ssd.ber, DiskClassRowOf(kDiskClassSsd)->readErrorsPerBit);
}

TEST(PlanReliability, DefaultsTableIsTheClassTable)
{
    ASSERT_EQ(ReliabilityDefaultsTable().size(), kDiskClasses.size());
    for (const ClassReliabilityDefaults& row : ReliabilityDefaultsTable()) {
        const DiskClassRow& classRow = *DiskClassRowOf(row.diskClass);
        EXPECT_EQ(row.afrPercent, classRow.annualFailurePercent);
        EXPECT_EQ(row.ber, classRow.readErrorsPerBit);
        EXPECT_EQ(row.rebuildMBs, classRow.rebuildMbPerSecond);
    }
}

// The input is the layout to build: the balanced split, spare disks as a hot spare, parity from
// the RAID type, the raw capacity of the disk.
TEST(PlanReliability, InputIsTheLayoutToBuild)
{
    const DiskCatalogue catalogue;
    const DiskModelEntry& disk = Named(catalogue, "4TB SATA X477A");
    struct Case {
        const char* total;
        const char* spares;
        int raid;
        std::vector<GroupCount> groups;
        int parity;
        bool hotSpare;
    };
    const Case cases[] = {
        // 46 - 2 spare - 2 root = 42 in groups of at most 14: 14 + 14 + 14.
        {"46", "2", 0, {{14, 3}}, 2, true},
        // 36 - 2 root = 34 disks as 14 + 14 + 6, built as 12 + 11 + 11.
        {"36", "0", 0, {{12, 1}, {11, 2}}, 2, false},
        {"20", "1", 1, {{7, 2}, {3, 1}}, 1, true},
    };
    for (const Case& c : cases) {
        PlanInputs inputs;
        inputs.total = c.total;
        inputs.spares = c.spares;
        inputs.raidSelection = c.raid;
        inputs.groupSize = c.raid == 0 ? "14" : "7";
        inputs.reliability = ReliabilityOptions{};
        const PlanRow row = Plan(inputs, disk);
        ASSERT_TRUE(HasResult(row)) << c.total;
        const LayoutToBuild build = LayoutToBuildOf(*row.breakdown, row.evaluation.raidType);
        const std::optional<ReliabilityInput> input = ReliabilityInputOf(row, {});
        ASSERT_TRUE(input) << c.total;
        ASSERT_EQ(input->groups.size(), build.groups.size()) << c.total;
        for (std::size_t i = 0; i < build.groups.size(); ++i) {
            EXPECT_EQ(input->groups[i].size, build.groups[i].size) << c.total;
            EXPECT_EQ(input->groups[i].groups, build.groups[i].groups) << c.total;
        }
        std::int64_t grouped = 0;
        for (const GroupCount& g : c.groups)
            grouped += std::int64_t{g.size} * g.groups;
        std::int64_t built = 0;
        for (const GroupCount& g : input->groups)
            built += std::int64_t{g.size} * g.groups;
        EXPECT_EQ(built, grouped) << c.total;
        EXPECT_EQ(input->parity, c.parity) << c.total;
        EXPECT_EQ(input->hotSpare, c.hotSpare) << c.total;
        EXPECT_EQ(input->rawGB, 4000.0);
        ASSERT_TRUE(row.reliability) << c.total;
        const ReliabilityResult direct = ComputeReliability(*input);
        EXPECT_EQ(row.reliability->result.lossProbabilityMission, direct.lossProbabilityMission);
        EXPECT_EQ(row.reliability->result.mttdlYears, direct.mttdlYears);
        EXPECT_FALSE(row.reliability->withinBound);
    }
}

TEST(PlanReliability, NoFiguresWithoutAResultOrWhenNotAsked)
{
    const DiskCatalogue catalogue;
    const DiskModelEntry& disk = Named(catalogue, "4TB SATA X477A");
    PlanInputs inputs;
    inputs.total = "24";
    EXPECT_FALSE(Plan(inputs, disk).reliability);
    inputs.reliability = ReliabilityOptions{};
    inputs.total = "3";  // no disk left for groups
    const PlanRow row = Plan(inputs, disk);
    EXPECT_FALSE(HasResult(row));
    EXPECT_FALSE(row.reliability);
    EXPECT_FALSE(ReliabilityInputOf(row, {}));
}

TEST(PlanReliability, BoundIsInPercentOfAFraction)
{
    EXPECT_TRUE(WithinBound(0.0001, 0.01));
    EXPECT_FALSE(WithinBound(0.00010001, 0.01));
    EXPECT_TRUE(WithinBound(1.0, 100));
    EXPECT_FALSE(WithinBound(1e-12, 0));
}

} // namespace
} // namespace orvenly::planning
