// Real key events through the X server: the numeric filter, paste, Tab order and Escape.

#include "tests/dialog/DialogFixture.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <vector>

namespace {

using KeyboardTest = DialogFixture;

const int kInputFields[] = {ids::txtTotalDisks,       ids::txtSpareDisksToStartWith,
                            ids::txtDisksToAllocated, ids::txtVolumeReserve,
                            ids::txtRaidGroupSize,    ids::txtOtherReserve,
                            ids::txtAggregateReserve};

TEST_F(KeyboardTest, LettersAndBlanksAreSwallowedDigitsPass)
{
    for (int id : kInputFields) {
        SCOPED_TRACE(id);
        FocusAtEnd(id);
        const std::string before = TextOf(id);
        const unsigned long count = Recalculations();

        TypeChar('a');
        TypeChar(' ');
        TypeChar('x', wxMOD_SHIFT);
        EXPECT_EQ(TextOf(id), before);
        EXPECT_EQ(Recalculations(), count);

        TypeChar('7');
        EXPECT_EQ(TextOf(id), before + "7");
        EXPECT_EQ(Recalculations(), count + 1);

        TypeChar(WXK_BACK);
        EXPECT_EQ(TextOf(id), before);
        EXPECT_EQ(Recalculations(), count + 2);
    }
}

TEST_F(KeyboardTest, SignsPointCommaAndExponentPassAndAreJudgedLater)
{
    FocusAtEnd(ids::txtSpareDisksToStartWith);
    const unsigned long count = Recalculations();
    TypeChar('-');
    EXPECT_EQ(TextOf(ids::txtSpareDisksToStartWith), "2-");
    EXPECT_EQ(LabelOf(ids::lbStatus), "Invalid Spare Disks Value");
    TypeText("+.,eE");
    EXPECT_EQ(TextOf(ids::txtSpareDisksToStartWith), "2-+.,eE");
    EXPECT_EQ(Recalculations(), count + 6);

    // Emptying the field recalculates with the empty text.
    Text(ids::txtSpareDisksToStartWith)->SetInsertionPointEnd();
    for (int i = 0; i < 7; ++i)
        TypeChar(WXK_BACK);
    EXPECT_EQ(TextOf(ids::txtSpareDisksToStartWith), "");
    EXPECT_EQ(Recalculations(), count + 13);
    EXPECT_EQ(LabelOf(ids::lbStatus), "Invalid Spare Disks Value");
}

TEST_F(KeyboardTest, PastedTextIsNotFiltered)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("x9 y"));
    wxTheClipboard->Close();

    FocusAtEnd(ids::txtTotalDisks);
    const unsigned long count = Recalculations();
    TypeChar('v', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([this] { return TextOf(ids::txtTotalDisks) == "14x9 y"; }))
        << TextOf(ids::txtTotalDisks);
    EXPECT_GT(Recalculations(), count);
    EXPECT_EQ(LabelOf(ids::lbStatus), "Invalid Total Disks Value");
}

TEST_F(KeyboardTest, TabCycleFollowsCreationOrderAndSkipsOutputs)
{
    const std::vector<int> cycle = {
        ids::cbOutputBasedOn,          ids::cbOutputUnitFormat,  ids::txtOtherReserve,
        ids::cbDiskSizeTypes,          ids::cbRaidGroupType,     ids::txtRaidGroupSize,
        ids::txtVolumeReserve,         ids::txtAggregateReserve, ids::txtDisksToAllocated,
        ids::txtSpareDisksToStartWith, ids::txtTotalDisks,
    };
    FocusAtEnd(ids::txtTotalDisks);
    for (int expected : cycle) {
        TypeChar(WXK_TAB);
        ASSERT_TRUE(WaitFor([&] { return HasKeyboardFocus(expected); }))
            << "expected " << expected << ", focus in " << KeyboardFocusId();
    }
    // And back the other way.
    for (auto it = cycle.rbegin() + 1; it != cycle.rend(); ++it) {
        TypeChar(WXK_TAB, wxMOD_SHIFT);
        ASSERT_TRUE(WaitFor([&] { return HasKeyboardFocus(*it); }))
            << "expected " << *it << ", focus in " << KeyboardFocusId();
    }
}

TEST_F(KeyboardTest, EscapeNeitherClosesNorHides)
{
    FocusAtEnd(ids::txtTotalDisks);
    // Handled once the key is: a close would have been asked for by then.
    TypeChar(WXK_ESCAPE);
    Settle();
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(dialog));
    EXPECT_EQ(TextOf(ids::txtTotalDisks), "14");
}

TEST_F(KeyboardTest, ArrowKeyOnAChoiceIsOnePickAndOneRecalculation)
{
    FocusAtEnd(ids::cbOutputUnitFormat);
    const unsigned long count = Recalculations();
    TypeChar(WXK_DOWN);
    // The key is handled, and with it every pick and recalculation it set off.
    ASSERT_TRUE(WaitFor([this] { return Choice(ids::cbOutputUnitFormat)->GetSelection() == 1; }));
    EXPECT_EQ(Recalculations(), count + 1);
    EXPECT_EQ(TextOf(ids::txtTotalRawCapacity), "0.98 TB");
}

} // namespace
