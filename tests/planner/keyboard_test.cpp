// The window from the keyboard alone: Tab goes through the inputs in the order they are shown
// and on to the table, each caption's mnemonic reaches its field, and each field has a name
// for screen readers.

#include "tests/planner/PlannerFixture.h"

#include <wx/radiobut.h>

namespace {

using namespace orvenly::planner;
using KeyboardTest = PlannerFixture;

TEST_F(KeyboardTest, TabGoesThroughTheInputsInTheOrderShownAndOnToTheTable)
{
    Open();
    // The amount and its unit are skipped while a total is asked for, and so is the question
    // not chosen.
    const int cycle[] = {kIdTotal, kIdMaxLoss, kIdYears, kIdDisk, kIdRaid, kIdSpares, kIdRoot,
                         kIdGroupSize, kIdVolumeReserve, kIdAggregateReserve, kIdWaflReserve,
                         kIdReliability, kIdReplaceHours, kIdUnit, kIdBasis, kIdTable};
    // A control may have a stop of its own inside (GTK's combo box has its button): Tab
    // goes on until the focus leaves it, and must land on the next field.
    const auto tabTo = [&](int from, int to, int modifiers) {
        for (int presses = 0; presses < 3 && HasKeyboardFocus(from); ++presses)
            TypeChar(WXK_TAB, modifiers);
        return WaitFor([&] { return HasKeyboardFocus(to); });
    };
    Focus(kIdAskTotal);
    int at = kIdAskTotal;
    for (int expected : cycle) {
        ASSERT_TRUE(tabTo(at, expected, wxMOD_NONE)) << "expected " << expected;
        at = expected;
    }
    for (auto it = std::rbegin(cycle) + 1; it != std::rend(cycle); ++it) {
        ASSERT_TRUE(tabTo(at, *it, wxMOD_SHIFT)) << "expected " << *it;
        at = *it;
    }
}

TEST_F(KeyboardTest, EveryCaptionsMnemonicReachesItsField)
{
    Open();
    const struct {
        char key;
        int field;
    } mnemonics[] = {
        {'m', kIdDisk}, {'r', kIdRaid}, {'s', kIdSpares}, {'o', kIdRoot}, {'g', kIdGroupSize},
        {'v', kIdVolumeReserve}, {'a', kIdAggregateReserve}, {'w', kIdWaflReserve}, {'u', kIdUnit},
        {'b', kIdBasis}, {'l', kIdMaxLoss}, {'y', kIdYears}, {'k', kIdReliability}, {'p', kIdReplaceHours},
        {'c', kIdTable}, {'n', kIdAskNeed}, {'t', kIdAskTotal},
    };
    Focus(kIdTotal);
    for (const auto& mnemonic : mnemonics) {
        SCOPED_TRACE(mnemonic.key);
        TypeChar(mnemonic.key, wxMOD_ALT);
        EXPECT_TRUE(WaitFor([&] { return HasKeyboardFocus(mnemonic.field); }));
    }
    // The question's mnemonics choose it too.
    EXPECT_TRUE(static_cast<wxRadioButton*>(Window(kIdAskTotal))->GetValue());
}

TEST_F(KeyboardTest, EveryFieldHasANameForScreenReaders)
{
    Open();
    const struct {
        int field;
        const char* name;
    } names[] = {
        {kIdTotal, "Total disks"},
        {kIdAmount, "Usable capacity needed"},
        {kIdAmountUnit, "Unit of the capacity needed"},
        {kIdDisk, "Disk model"},
        {kIdRaid, "RAID type"},
        {kIdSpares, "Spare disks"},
        {kIdRoot, "Root-volume disks"},
        {kIdGroupSize, "RAID-group size"},
        {kIdVolumeReserve, "Volume reserve (%)"},
        {kIdAggregateReserve, "Aggregate reserve (%)"},
        {kIdWaflReserve, "WAFL reserve (%)"},
        {kIdUnit, "Unit"},
        {kIdBasis, "RG proposal basis"},
        {kIdTable, "Comparison of disk models"},
    };
    for (const auto& named : names)
        EXPECT_EQ(AccessibleName(Window(named.field)), named.name) << named.field;
}

} // namespace
