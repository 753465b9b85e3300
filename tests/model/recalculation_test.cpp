#include "model/recalculation.h"

#include <gtest/gtest.h>

#include <string>

namespace orvenly {
namespace {

// Each row breaks one more input than the row after it, so the message must name the earliest.
TEST(Evaluate, FirstFailingCheckDecidesTheMessage)
{
    const struct {
        const char* broken;
        InputError expected;
        bool countsKnown;
    } steps[] = {
        {"total", InputError::TotalDisks, false},
        {"spare", InputError::SpareDisks, false},
        {"root", InputError::RootDisks, false},
        {"volume", InputError::VolumeReserve, true},
        {"aggregate", InputError::AggregateReserve, true},
        {"group size text", InputError::RaidGroupSize, true},
        {"group size value", InputError::RaidGroupSizeRange, true},
        {"disk type", InputError::DiskType, true},
        {"wafl", InputError::WaflReserve, true},
        {"no data disks", InputError::NoDataDisks, true},
    };

    RecalcInputs inputs = DefaultInputs(0);
    inputs.totalDisks = "";
    inputs.spareDisks = "x";
    inputs.rootDisks = "1.5";
    inputs.volumeReserve = "";
    inputs.aggregateReserve = " ";
    inputs.raidGroupSize = "+";
    inputs.diskTypeIndex = -1;
    inputs.diskTypeName = "";
    inputs.waflReserve = "1e2";

    for (const auto& step : steps) {
        SCOPED_TRACE(step.broken);
        const Evaluation evaluation = Evaluate(inputs);
        ASSERT_TRUE(evaluation.error);
        EXPECT_EQ(*evaluation.error, step.expected);
        EXPECT_EQ(evaluation.counts.has_value(), step.countsKnown);

        // Mend this input and go on to the next check.
        switch (step.expected) {
        case InputError::TotalDisks: inputs.totalDisks = "4"; break;
        case InputError::SpareDisks: inputs.spareDisks = "2"; break;
        case InputError::RootDisks: inputs.rootDisks = "2"; break;
        case InputError::VolumeReserve: inputs.volumeReserve = "20"; break;
        case InputError::AggregateReserve: inputs.aggregateReserve = "5"; break;
        case InputError::RaidGroupSize: inputs.raidGroupSize = "-3"; break;
        case InputError::RaidGroupSizeRange: inputs.raidGroupSize = "14"; break;
        case InputError::DiskType: inputs = [&] {
                RecalcInputs mended = DefaultInputs(0);
                mended.totalDisks = "4";
                mended.waflReserve = inputs.waflReserve;
                return mended;
            }();
            break;
        case InputError::WaflReserve: inputs.waflReserve = "10"; break;
        case InputError::NoDataDisks: inputs.totalDisks = "14"; break;
        }
    }
    EXPECT_FALSE(Evaluate(inputs).error);
}

TEST(MessageOf, TheTenMessages)
{
    EXPECT_EQ(MessageOf(InputError::TotalDisks), "Invalid Total Disks Value");
    EXPECT_EQ(MessageOf(InputError::SpareDisks), "Invalid Spare Disks Value");
    EXPECT_EQ(MessageOf(InputError::RootDisks), "Invalid Disks Allocated for Root Volume Value");
    EXPECT_EQ(MessageOf(InputError::VolumeReserve), "Invalid Volume Reserve Value");
    EXPECT_EQ(MessageOf(InputError::AggregateReserve), "Invalid Aggregate Reserve Value");
    EXPECT_EQ(MessageOf(InputError::RaidGroupSize), "Invalid Raid Group Size");
    EXPECT_EQ(MessageOf(InputError::RaidGroupSizeRange),
              "Raid Group Size should be greater than Zero");
    EXPECT_EQ(MessageOf(InputError::DiskType), "Invalid Disk Size Types Value");
    EXPECT_EQ(MessageOf(InputError::WaflReserve), "Invalid WAFL Reserve Value");
    EXPECT_EQ(MessageOf(InputError::NoDataDisks), "Invalid Value Total Disks");
}

TEST(Present, LinesFollowTheCountsAndTheSelections)
{
    RecalcInputs inputs = DefaultInputs(0);
    DisplayedResult shown = Present(inputs);
    EXPECT_EQ(shown.limitsLine, "Default - 16 , Max - 28 , Min - 3");
    EXPECT_EQ(shown.layoutLine, "0 Raid Group(s) of Size 28 and 1 RAID group of size 10");

    // A bad count empties the layout line; a later bad input leaves it standing.
    inputs.spareDisks = "";
    shown = Present(inputs);
    EXPECT_EQ(shown.status, "Invalid Spare Disks Value");
    EXPECT_EQ(shown.layoutLine, "");
    EXPECT_EQ(shown.limitsLine, "Default - 16 , Max - 28 , Min - 3");

    inputs.spareDisks = "2";
    inputs.raidGroupSize = "";
    shown = Present(inputs);
    EXPECT_EQ(shown.status, "Invalid Raid Group Size");
    EXPECT_EQ(shown.layoutLine, "0 Raid Group(s) of Size 28 and 1 RAID group of size 10");

    // No disk type selected: no class, so neither line.
    inputs = DefaultInputs(-1);
    shown = Present(inputs);
    EXPECT_EQ(shown.status, "Invalid Disk Size Types Value");
    EXPECT_EQ(shown.limitsLine, "");
    EXPECT_EQ(shown.layoutLine, "");
}

} // namespace
} // namespace orvenly
