// Editing the inputs: the ten messages in the order that decides, the two display states and
// the unit switch.

#include "tests/dialog/DialogFixture.h"

namespace {

using ResultsTest = DialogFixture;

const int kResultControls[] = {ids::txtTotalRightSizeCapacity, ids::txtTotalBase2Capacity,
                               ids::txtUsableCapacity,         ids::txtTotalRawCapacity,
                               ids::lbTotalRightSizeCapacity,  ids::lbTotalBase2Capacity,
                               ids::lbUsableCapacity,          ids::lbTotalRawCapacity};

TEST_F(ResultsTest, EachMessageInTheOrderThatDecides)
{
    // Break every input at once, then mend them one by one: the message always names the first
    // input that is still bad.
    Edit(ids::txtTotalDisks, "");
    Edit(ids::txtSpareDisksToStartWith, "x");
    Edit(ids::txtDisksToAllocated, "1.5");
    Edit(ids::txtVolumeReserve, "");
    Edit(ids::txtAggregateReserve, " ");
    Edit(ids::txtRaidGroupSize, "+");
    Edit(ids::txtOtherReserve, "");
    Choice(ids::cbDiskSizeTypes)->SetSelection(wxNOT_FOUND);

    const struct {
        const char* message;
        int mendId;  // 0: mend the disk-type selection
        const char* mended;
    } steps[] = {
        {"Invalid Total Disks Value", ids::txtTotalDisks, "4"},
        {"Invalid Spare Disks Value", ids::txtSpareDisksToStartWith, "2"},
        {"Invalid Disks Allocated for Root Volume Value", ids::txtDisksToAllocated, "2"},
        {"Invalid Volume Reserve Value", ids::txtVolumeReserve, "20"},
        {"Invalid Aggregate Reserve Value", ids::txtAggregateReserve, "5"},
        {"Invalid Raid Group Size", ids::txtRaidGroupSize, "0"},
        {"Raid Group Size should be greater than Zero", ids::txtRaidGroupSize, "14"},
        {"Invalid Disk Size Types Value", 0, nullptr},
        {"Invalid WAFL Reserve Value", ids::txtOtherReserve, "10"},
        {"Invalid Value Total Disks", ids::txtTotalDisks, "14"},
    };
    Edit(ids::txtOtherReserve, "");  // one more edit, so the selection change is seen
    for (const auto& step : steps) {
        SCOPED_TRACE(step.message);
        EXPECT_EQ(LabelOf(ids::lbStatus), step.message);
        EXPECT_TRUE(Window(ids::lbStatus)->IsShown());
        for (int id : kResultControls)
            EXPECT_FALSE(Window(id)->IsShown()) << id;
        if (step.mendId == 0)
            Pick(ids::cbDiskSizeTypes, 0);
        else
            Edit(step.mendId, step.mended);
    }
    EXPECT_TRUE(ResultsShown());
    EXPECT_EQ(TextOf(ids::txtUsableCapacity), "363.34 GB");
}

TEST_F(ResultsTest, MessageStateKeepsTheLastResultsHiddenAndReturns)
{
    Edit(ids::txtTotalDisks, "24");
    const std::string usable = TextOf(ids::txtUsableCapacity);

    Edit(ids::txtRaidGroupSize, "-3");
    EXPECT_EQ(LabelOf(ids::lbStatus), "Raid Group Size should be greater than Zero");
    for (int id : kResultControls)
        EXPECT_FALSE(Window(id)->IsShown()) << id;
    EXPECT_EQ(TextOf(ids::txtUsableCapacity), usable);
    // The RAID-group lines stay visible in both states.
    EXPECT_TRUE(Window(ids::lbNetAppRecommendedStatus)->IsShown());
    EXPECT_TRUE(Window(ids::lbBestRaidGroupSizesBasedOnSelection)->IsShown());

    Edit(ids::txtRaidGroupSize, "14");
    EXPECT_TRUE(ResultsShown());
    for (int id : kResultControls)
        EXPECT_TRUE(Window(id)->IsShown()) << id;
    for (int id : {ids::txtTotalRightSizeCapacity, ids::txtTotalBase2Capacity,
                   ids::txtUsableCapacity, ids::txtTotalRawCapacity})
        EXPECT_EQ(Text(id)->GetBackgroundColour(), wxColour(192, 192, 192)) << id;
}

TEST_F(ResultsTest, UnitSwitchRewritesAllFourTotals)
{
    const unsigned long before = Recalculations();
    Pick(ids::cbOutputUnitFormat, 1);
    EXPECT_EQ(Recalculations(), before + 1);
    EXPECT_EQ(TextOf(ids::txtTotalRightSizeCapacity), "0.91 TB");
    EXPECT_EQ(TextOf(ids::txtTotalBase2Capacity), "0.94 TB");
    EXPECT_EQ(TextOf(ids::txtUsableCapacity), "0.35 TB");
    EXPECT_EQ(TextOf(ids::txtTotalRawCapacity), "0.98 TB");

    Pick(ids::cbOutputUnitFormat, 0);
    EXPECT_EQ(TextOf(ids::txtTotalRawCapacity), "1008.00 GB");
}

TEST_F(ResultsTest, EveryChoiceRecalculatesOncePerPick)
{
    for (int id : {ids::cbDiskSizeTypes, ids::cbRaidGroupType, ids::cbOutputUnitFormat,
                   ids::cbOutputBasedOn}) {
        const unsigned long before = Recalculations();
        Pick(id, 1);
        EXPECT_EQ(Recalculations(), before + 1) << id;
    }
    EXPECT_EQ(TextOf(ids::txtTotalRawCapacity), "1.97 TB");  // 14 x 144 GB
}

TEST_F(ResultsTest, ProgramsOwnWritesNeverRecalculate)
{
    // Construction wrote every output and label, yet only one recalculation ran.
    EXPECT_EQ(Recalculations(), 1u);
    // A text event from an output field has no handler.
    const unsigned long before = Recalculations();
    Text(ids::txtUsableCapacity)->SetValue("x");
    Text(ids::txtTotalRawCapacity)->SetValue("y");
    EXPECT_EQ(Recalculations(), before);
    // One edit is exactly one recalculation, including its own writes to the outputs.
    Edit(ids::txtTotalDisks, "15");
    EXPECT_EQ(Recalculations(), before + 1);
}

} // namespace
