// A plan's options read as the twin reads them: every face of the program names the same
// problem for the same value.

#include "planning/request.h"

#include <gtest/gtest.h>

namespace orvenly::planning {
namespace {

Scenario Values(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    Scenario values;
    for (const auto& [option, value] : pairs)
        values.Set(option, value);
    return values;
}

TEST(Request, BadValuesNameTheirOption)
{
    const DiskCatalogue catalogue;
    const struct {
        Scenario values;
        const char* option;
        const char* message;
    } rows[] = {
        {Values({{"raid", "5"}}), "raid", "dp, 4 or all, not \"5\""},
        {Values({{"unit", "PB"}}), "unit", "GB or TB, not \"PB\""},
        {Values({{"basis", "best"}}), "basis", "optimal or recommended, not \"best\""},
        {Values({{"need", "0"}}), "need", "an amount above zero, such as 100TB, 512.5 GB or 40, not \"0\""},
        {Values({{"need", ""}}), "need", "an amount above zero, such as 100TB, 512.5 GB or 40, not \"\""},
        {Values({{"need", "1 TB"}, {"total", "40"}}), "total", "with an amount needed, the total is what is found"},
        {Values({{"disk", "4TB SATA"}}), "disk",
         "no disk model is named \"4TB SATA\"; the nearest are \"4TB SATA X477A\", \"4TB SATA X480A\", \"1TB SATA\""},
    };
    for (const auto& row : rows) {
        const RequestRead read = ReadRequest(row.values, catalogue);
        ASSERT_TRUE(read.problem) << row.option;
        EXPECT_FALSE(read.request);
        EXPECT_EQ(read.problem->option, row.option);
        EXPECT_EQ(read.problem->message, row.message);
    }
}

TEST(Request, GoodValuesInAnyCaseAndTheDefaults)
{
    const DiskCatalogue catalogue;
    const RequestRead defaults = ReadRequest(Scenario{}, catalogue);
    ASSERT_TRUE(defaults.request);
    EXPECT_EQ(defaults.request->disks, std::vector<std::size_t>{0});
    EXPECT_EQ(defaults.request->plan.total, "14");
    EXPECT_EQ(defaults.request->plan.groupSize, "14");
    EXPECT_FALSE(defaults.request->plan.need);

    const RequestRead read = ReadRequest(
        Values({{"disk", "ALL"}, {"raid", "4"}, {"unit", "tb"}, {"basis", "Recommended"},
                {"group-size", "BEST"}, {"need", "100"}, {"spares", " 3"}}),
        catalogue);
    ASSERT_TRUE(read.request);
    const PlanInputs& plan = read.request->plan;
    EXPECT_TRUE(read.request->allDisks);
    EXPECT_EQ(read.request->disks.size(), kDiskCatalogue.size());
    EXPECT_EQ(plan.raidSelection, 1);
    EXPECT_EQ(plan.unitSelection, 1);
    EXPECT_EQ(plan.basisSelection, 1);
    EXPECT_EQ(plan.groupSizeChoice, GroupSizeChoice::Best);
    // A bare amount is in the unit of the totals; the counts stay as typed for the dialog's reader.
    ASSERT_TRUE(plan.need);
    EXPECT_EQ(plan.need->unit, OutputUnit::Tb);
    EXPECT_EQ(plan.spares, " 3");
}

} // namespace
} // namespace orvenly::planning
