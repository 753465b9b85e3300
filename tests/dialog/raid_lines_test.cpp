// The limits line and the layout line in the running dialog.

#include "tests/dialog/DialogFixture.h"

#include <map>

namespace {

using RaidLinesTest = DialogFixture;

const char kDefaultLimits[] = "Default - 16 , Max - 28 , Min - 3";
const char kDefaultOptimal[] = "0 Raid Group(s) of Size 28 and 1 RAID group of size 10";

// Every text the dialog shows, by control, to see what one change touched.
std::map<int, std::string> Snapshot(const wxWindow* dialog)
{
    std::map<int, std::string> texts;
    for (const wxWindow* child : dialog->GetChildren()) {
        if (auto* text = dynamic_cast<const wxTextCtrl*>(child))
            texts[child->GetId()] = text->GetValue().utf8_string();
        else
            texts[child->GetId()] = child->GetLabel().utf8_string();
        texts[child->GetId()] += child->IsShown() ? "" : " (hidden)";
    }
    return texts;
}

TEST_F(RaidLinesTest, DefaultsAndTheBasisSwitchChangesOnlyTheLayoutLine)
{
    EXPECT_EQ(LabelOf(ids::lbNetAppRecommendedStatus), kDefaultLimits);
    EXPECT_EQ(LabelOf(ids::lbBestRaidGroupSizesBasedOnSelection), kDefaultOptimal);

    std::map<int, std::string> before = Snapshot(dialog);
    Pick(ids::cbOutputBasedOn, 1);
    std::map<int, std::string> after = Snapshot(dialog);
    EXPECT_EQ(after[ids::lbBestRaidGroupSizesBasedOnSelection],
              "0 Raid Group(s) of Size 16 and 1 RAID group of size 10");
    after.erase(ids::lbBestRaidGroupSizesBasedOnSelection);
    before.erase(ids::lbBestRaidGroupSizesBasedOnSelection);
    after.erase(ids::cbOutputBasedOn);
    before.erase(ids::cbOutputBasedOn);
    EXPECT_EQ(after, before);
}

TEST_F(RaidLinesTest, LinesFollowTheCountsAndTheSelections)
{
    const struct {
        const char* what;
        int id;
        const char* text;
        const char* status;
        const char* layout;
    } steps[] = {
        {"unparsable total", ids::txtTotalDisks, "x", "Invalid Total Disks Value", ""},
        {"total of 0", ids::txtTotalDisks, "0", "Invalid Value Total Disks", ""},
        {"valid again", ids::txtTotalDisks, "36", nullptr,
         "1 Raid Group(s) of Size 28 and 1 RAID group of size 4"},
        {"unparsable volume reserve", ids::txtVolumeReserve, "", "Invalid Volume Reserve Value",
         "1 Raid Group(s) of Size 28 and 1 RAID group of size 4"},
        {"unparsable root count", ids::txtDisksToAllocated, "-",
         "Invalid Disks Allocated for Root Volume Value", ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        Edit(step.id, step.text);
        EXPECT_EQ(LabelOf(ids::lbNetAppRecommendedStatus), kDefaultLimits);
        EXPECT_EQ(LabelOf(ids::lbBestRaidGroupSizesBasedOnSelection), step.layout);
        if (step.status)
            EXPECT_EQ(LabelOf(ids::lbStatus), step.status);
        else
            EXPECT_TRUE(ResultsShown());
    }
}

TEST_F(RaidLinesTest, DiskTypeAndRaidTypePickTheRules)
{
    Pick(ids::cbDiskSizeTypes, 10);  // "2TB SATA"
    Pick(ids::cbRaidGroupType, 1);
    EXPECT_EQ(LabelOf(ids::lbNetAppRecommendedStatus), "Default - 7 , Max - 7 , Min - 2");
    EXPECT_EQ(LabelOf(ids::lbBestRaidGroupSizesBasedOnSelection),
              "1 Raid Group(s) of Size 7 and 1 RAID group of size 3");
    Pick(ids::cbOutputBasedOn, 1);
    EXPECT_EQ(LabelOf(ids::lbBestRaidGroupSizesBasedOnSelection), "Invalid input");

    // No disk type selected: no class, so both lines are empty.
    Choice(ids::cbDiskSizeTypes)->SetSelection(wxNOT_FOUND);
    Edit(ids::txtTotalDisks, "14");
    EXPECT_EQ(LabelOf(ids::lbStatus), "Invalid Disk Size Types Value");
    EXPECT_EQ(LabelOf(ids::lbNetAppRecommendedStatus), "");
    EXPECT_EQ(LabelOf(ids::lbBestRaidGroupSizesBasedOnSelection), "");
}

} // namespace
