// Editing the inputs: the ten messages in the order that decides, the two display states, the
// unit switch, and figures too long for their fields.

#include "tests/dialog/DialogFixture.h"
#include "tests/dialog/NativeWidgets.h"

#include <map>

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

// A figure's tooltip: its whole text on the first line, the explanation below.
struct Tooltip {
    wxString figure;
    wxString explanation;
};

Tooltip TooltipOf(const wxWindow* figure)
{
    const wxString tip = figure->GetToolTipText();
    return {tip.BeforeFirst('\n'), tip.AfterFirst('\n')};
}

TEST_F(ResultsTest, FiguresTooLongForTheirFieldsReadWholeInTheirTooltips)
{
    const int totals[] = {ids::txtTotalRawCapacity, ids::txtTotalBase2Capacity,
                          ids::txtTotalRightSizeCapacity, ids::txtUsableCapacity};
    const int lines[] = {ids::lbNetAppRecommendedStatus, ids::lbBestRaidGroupSizesBasedOnSelection};
    std::map<int, wxString> explanations;
    for (const int id : totals)
        explanations[id] = TooltipOf(Window(id)).explanation;
    for (const int id : lines)
        explanations[id] = TooltipOf(Window(id)).explanation;

    // The most disks there can be, of a 4 TB model: the largest totals and the longest layout.
    Pick(ids::cbDiskSizeTypes, 13);  // "4TB SATA X477A"
    Edit(ids::txtTotalDisks, "2147483647");
    const struct {
        const char* what;
        int unit;
        const char* reserve;  // volume, aggregate and WAFL alike
        const char* texts[4];  // in the order of `totals`
    } cases[] = {
        {"in GB", 0, nullptr,
         {"8589934588000.00 GB", "7999805976946.80 GB", "7985417941369.50 GB",
          "4681736298111.64 GB"}},
        {"in TB", 1, nullptr,
         {"8388607996.09 TB", "7812310524.36 TB", "7798259708.37 TB", "4572008103.62 TB"}},
        // Three reserves far beyond 100 % give the longest text any total can have.
        {"longest usable capacity", 0, "2147483647",
         {"8589934588000.00 GB", "7999805976946.80 GB", "7985417941369.50 GB",
          "-67786065123662964603011029864022016.00 GB"}},
    };
    const char* const limits = "Default - 14 , Max - 20 , Min - 3";
    const char* const layout = "113025454 Raid Group(s) of Size 19 and 1 RAID group of size 17";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pick(ids::cbOutputUnitFormat, c.unit);
        if (c.reserve) {
            for (const int id :
                 {ids::txtVolumeReserve, ids::txtAggregateReserve, ids::txtOtherReserve})
                Edit(id, c.reserve);
        }
        ASSERT_TRUE(ResultsShown());
        for (std::size_t i = 0; i < std::size(totals); ++i) {
            const int id = totals[i];
            EXPECT_EQ(TextOf(id), c.texts[i]) << id;
            EXPECT_EQ(TooltipOf(Window(id)).figure, c.texts[i]) << id;
            EXPECT_EQ(TooltipOf(Window(id)).explanation, explanations[id]) << id;
        }
        EXPECT_EQ(LabelOf(ids::lbNetAppRecommendedStatus), limits);
        EXPECT_EQ(TooltipOf(Window(ids::lbNetAppRecommendedStatus)).figure, limits);
        EXPECT_EQ(LabelOf(ids::lbBestRaidGroupSizesBasedOnSelection), layout);
        EXPECT_EQ(TooltipOf(Window(ids::lbBestRaidGroupSizesBasedOnSelection)).figure, layout);
        for (const int id : lines)
            EXPECT_EQ(TooltipOf(Window(id)).explanation, explanations[id]) << id;
    }
    // What the tooltips are for: the fields show only part of these texts.
    const wxWindow* raw = Window(ids::txtTotalRawCapacity);
    EXPECT_GT(raw->GetTextExtent(TextOf(ids::txtTotalRawCapacity)).x, raw->GetClientSize().x);
    const wxWindow* line = Window(ids::lbBestRaidGroupSizesBasedOnSelection);
    const native::TextLayout laidOut = native::LayoutOf(line);
    EXPECT_TRUE(laidOut.lines > 1 || laidOut.width > line->GetSize().x);

    // Back to small figures, the tooltips follow; an empty layout line leaves the explanation.
    Pick(ids::cbDiskSizeTypes, 0);
    Edit(ids::txtTotalDisks, "14");
    EXPECT_EQ(TooltipOf(Window(ids::txtTotalRawCapacity)).figure, "1008.00 GB");
    Edit(ids::txtTotalDisks, "x");
    EXPECT_EQ(LabelOf(ids::lbBestRaidGroupSizesBasedOnSelection), "");
    EXPECT_EQ(Window(ids::lbBestRaidGroupSizesBasedOnSelection)->GetToolTipText(),
              explanations[ids::lbBestRaidGroupSizesBasedOnSelection]);
}

} // namespace
