// The dialog as it opens: title, size, place, defaults, focus and the first results.

#include "tests/dialog/DialogFixture.h"

#include <wx/display.h>

namespace {

using StartupTest = DialogFixture;

TEST_F(StartupTest, OpensWithItsDefaultsAndOneRecalculation)
{
    EXPECT_EQ(dialog->GetTitle(), "Orvenly");
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_EQ(dialog->GetId(), ids::dialog);
    EXPECT_EQ(Recalculations(), 1u);

    EXPECT_EQ(Choice(ids::cbRaidGroupType)->GetStringSelection(), "Raid-DP");
    EXPECT_EQ(Choice(ids::cbOutputUnitFormat)->GetStringSelection(), "GB");
    EXPECT_EQ(Choice(ids::cbOutputBasedOn)->GetStringSelection(), "Optimal Capacity");
    EXPECT_EQ(Choice(ids::cbDiskSizeTypes)->GetStringSelection(), "72 GB FC");

    const std::pair<int, const char*> defaults[] = {
        {ids::txtTotalDisks, "14"},      {ids::txtSpareDisksToStartWith, "2"},
        {ids::txtDisksToAllocated, "2"}, {ids::txtVolumeReserve, "20"},
        {ids::txtRaidGroupSize, "14"},   {ids::txtOtherReserve, "10"},
        {ids::txtAggregateReserve, "5"},
    };
    for (const auto& [id, text] : defaults)
        EXPECT_EQ(TextOf(id), text) << id;

    EXPECT_TRUE(ResultsShown());
    EXPECT_EQ(TextOf(ids::txtTotalRightSizeCapacity), "929.60 GB");
    EXPECT_EQ(TextOf(ids::txtTotalBase2Capacity), "966.00 GB");
    EXPECT_EQ(TextOf(ids::txtUsableCapacity), "363.34 GB");
    EXPECT_EQ(TextOf(ids::txtTotalRawCapacity), "1008.00 GB");
    for (int id : {ids::txtTotalRightSizeCapacity, ids::txtTotalBase2Capacity,
                   ids::txtUsableCapacity, ids::txtTotalRawCapacity})
        EXPECT_EQ(Text(id)->GetBackgroundColour(), wxColour(192, 192, 192)) << id;
}

TEST_F(StartupTest, FocusIsInTotalDisksAfterItsText)
{
    ASSERT_TRUE(WaitFor([this] { return HasKeyboardFocus(ids::txtTotalDisks); }));
    EXPECT_EQ(wxWindow::FindFocus(), Window(ids::txtTotalDisks));
    EXPECT_EQ(Text(ids::txtTotalDisks)->GetInsertionPoint(), 2);
}

TEST_F(StartupTest, FixedOuterSizeCentredOnTheDisplay)
{
    EXPECT_EQ(dialog->GetSize(), wxSize(561, 559));
    const wxRect display = wxDisplay(dialog).GetGeometry();
    const wxPoint expected((display.width - 561) / 2, (display.height - 559) / 2);
    EXPECT_NEAR(dialog->GetPosition().x, expected.x, 1);
    EXPECT_NEAR(dialog->GetPosition().y, expected.y, 1);

    // Movable and minimisable, never resizable or maximisable.
    EXPECT_FALSE(dialog->HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(dialog->HasFlag(wxMAXIMIZE_BOX));
    EXPECT_TRUE(dialog->HasFlag(wxMINIMIZE_BOX));
    EXPECT_TRUE(dialog->HasFlag(wxCLOSE_BOX));
}

TEST_F(StartupTest, DiskTypesListTheCatalogueInOrder)
{
    const wxChoice* disks = Choice(ids::cbDiskSizeTypes);
    ASSERT_EQ(disks->GetCount(), 18u);
    EXPECT_EQ(disks->GetString(0), "72 GB FC");
    EXPECT_EQ(disks->GetString(1), "144GB FC");
    EXPECT_EQ(disks->GetString(6), "1.2TB SAS");
    EXPECT_EQ(disks->GetString(15), "100GB SSD X441A-R5");
    EXPECT_EQ(disks->GetString(17), "200GB SSD");
    EXPECT_EQ(disks->GetSelection(), 0);
}

TEST_F(StartupTest, CloseRequestDestroysTheDialog)
{
    TMainFrm* closing = dialog;
    EXPECT_TRUE(closing->Close());
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(closing));
    // The toolkit deletes it at its next idle time; the fixture must not delete it again.
    dialog = nullptr;
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(WaitFor([&] { return !wxTheApp->IsScheduledForDestruction(closing); }));
}

} // namespace
