// Editing the inputs: the ten messages in the order that decides, the two display states and
// the unit switch.

#include "tests/dialog/DialogFixture.h"

namespace {

using ResultsTest = DialogFixture;

const int kResultControls[] = {ids::kRightSize, ids::kBase2,  ids::kUsable, ids::kRaw,
                               ids::kLbRightSize, ids::kLbBase2, ids::kLbUsable, ids::kLbRaw};

TEST_F(ResultsTest, EachMessageInTheOrderThatDecides)
{
    // Break every input at once, then mend them one by one: the message always names the first
    // input that is still bad.
    Edit(ids::kTotalDisks, "");
    Edit(ids::kSpareDisks, "x");
    Edit(ids::kRootDisks, "1.5");
    Edit(ids::kVolumeReserve, "");
    Edit(ids::kAggregateReserve, " ");
    Edit(ids::kRaidGroupSize, "+");
    Edit(ids::kWaflReserve, "");
    Choice(ids::kDiskSizeTypes)->SetSelection(wxNOT_FOUND);

    const struct {
        const char* message;
        int mendId;  // 0: mend the disk-type selection
        const char* mended;
    } steps[] = {
        {"Invalid Total Disks Value", ids::kTotalDisks, "4"},
        {"Invalid Spare Disks Value", ids::kSpareDisks, "2"},
        {"Invalid Disks Allocated for Root Volume Value", ids::kRootDisks, "2"},
        {"Invalid Volume Reserve Value", ids::kVolumeReserve, "20"},
        {"Invalid Aggregate Reserve Value", ids::kAggregateReserve, "5"},
        {"Invalid Raid Group Size", ids::kRaidGroupSize, "0"},
        {"Raid Group Size should be greater than Zero", ids::kRaidGroupSize, "14"},
        {"Invalid Disk Size Types Value", 0, nullptr},
        {"Invalid WAFL Reserve Value", ids::kWaflReserve, "10"},
        {"Invalid Value Total Disks", ids::kTotalDisks, "14"},
    };
    Edit(ids::kWaflReserve, "");  // one more edit, so the selection change is seen
    for (const auto& step : steps) {
        SCOPED_TRACE(step.message);
        EXPECT_EQ(LabelOf(ids::kStatus), step.message);
        EXPECT_TRUE(Window(ids::kStatus)->IsShown());
        for (int id : kResultControls)
            EXPECT_FALSE(Window(id)->IsShown()) << id;
        if (step.mendId == 0)
            Pick(ids::kDiskSizeTypes, 0);
        else
            Edit(step.mendId, step.mended);
    }
    EXPECT_TRUE(ResultsShown());
    EXPECT_EQ(TextOf(ids::kUsable), "363.34 GB");
}

TEST_F(ResultsTest, MessageStateKeepsTheLastResultsHiddenAndReturns)
{
    Edit(ids::kTotalDisks, "24");
    const std::string usable = TextOf(ids::kUsable);

    Edit(ids::kRaidGroupSize, "-3");
    EXPECT_EQ(LabelOf(ids::kStatus), "Raid Group Size should be greater than Zero");
    for (int id : kResultControls)
        EXPECT_FALSE(Window(id)->IsShown()) << id;
    EXPECT_EQ(TextOf(ids::kUsable), usable);
    // The RAID-group lines stay visible in both states.
    EXPECT_TRUE(Window(ids::kRecommended)->IsShown());
    EXPECT_TRUE(Window(ids::kBestSizes)->IsShown());

    Edit(ids::kRaidGroupSize, "14");
    EXPECT_TRUE(ResultsShown());
    for (int id : kResultControls)
        EXPECT_TRUE(Window(id)->IsShown()) << id;
    for (int id : {ids::kRightSize, ids::kBase2, ids::kUsable, ids::kRaw})
        EXPECT_EQ(Text(id)->GetBackgroundColour(), wxColour(192, 192, 192)) << id;
}

TEST_F(ResultsTest, UnitSwitchRewritesAllFourTotals)
{
    const unsigned long before = Recalculations();
    Pick(ids::kOutputUnitFormat, 1);
    EXPECT_EQ(Recalculations(), before + 1);
    EXPECT_EQ(TextOf(ids::kRightSize), "0.91 TB");
    EXPECT_EQ(TextOf(ids::kBase2), "0.94 TB");
    EXPECT_EQ(TextOf(ids::kUsable), "0.35 TB");
    EXPECT_EQ(TextOf(ids::kRaw), "0.98 TB");

    Pick(ids::kOutputUnitFormat, 0);
    EXPECT_EQ(TextOf(ids::kRaw), "1008.00 GB");
}

TEST_F(ResultsTest, EveryChoiceRecalculatesOncePerPick)
{
    for (int id : {ids::kDiskSizeTypes, ids::kRaidGroupType, ids::kOutputUnitFormat,
                   ids::kOutputBasedOn}) {
        const unsigned long before = Recalculations();
        Pick(id, 1);
        EXPECT_EQ(Recalculations(), before + 1) << id;
    }
    EXPECT_EQ(TextOf(ids::kRaw), "1.97 TB");  // 14 x 144 GB
}

TEST_F(ResultsTest, ProgramsOwnWritesNeverRecalculate)
{
    // Construction wrote every output and label, yet only one recalculation ran.
    EXPECT_EQ(Recalculations(), 1u);
    // A text event from an output field has no handler.
    const unsigned long before = Recalculations();
    Text(ids::kUsable)->SetValue("x");
    Text(ids::kRaw)->SetValue("y");
    EXPECT_EQ(Recalculations(), before);
    // One edit is exactly one recalculation, including its own writes to the outputs.
    Edit(ids::kTotalDisks, "15");
    EXPECT_EQ(Recalculations(), before + 1);
}

} // namespace
