// A recalculation writes a widget only when its text changes: the platform's own notifications
// count what really reached the entries and labels, their texts and their tooltips.

#include "tests/dialog/DialogFixture.h"
#include "tests/dialog/NativeWidgets.h"

#include <vector>

namespace {

using WidgetWritesTest = DialogFixture;

std::vector<bool> Written(const std::vector<int>& counts)
{
    std::vector<bool> written;
    for (int count : counts)
        written.push_back(count > 0);
    return written;
}

TEST_F(WidgetWritesTest, UnchangedInputsWriteNothingAndAChangeOnlyWhatChanged)
{
    const int watched[] = {ids::txtTotalRightSizeCapacity, ids::txtTotalBase2Capacity,
                           ids::txtUsableCapacity,         ids::txtTotalRawCapacity,
                           ids::lbStatus,                  ids::lbNetAppRecommendedStatus,
                           ids::lbBestRaidGroupSizesBasedOnSelection};
    std::vector<wxWindow*> windows;
    for (int id : watched)
        windows.push_back(Window(id));
    const native::WriteCounter writes(windows);

    // The same value again: a recalculation with unchanged inputs.
    Edit(ids::txtTotalDisks, "14");
    EXPECT_EQ(writes.Counts(), std::vector<int>(std::size(watched), 0));
    EXPECT_EQ(writes.TooltipCounts(), std::vector<int>(std::size(watched), 0));

    // One more spare disk: the usable capacity and the layout change, nothing else, and each of
    // the two takes its new text into its tooltip. (Replacing an entry's text is a deletion and
    // an insertion, so it may notify twice.)
    Edit(ids::txtSpareDisksToStartWith, "3");
    const std::vector<bool> usableAndLayout{false, false, true, false, false, false, true};
    EXPECT_EQ(Written(writes.Counts()), usableAndLayout);
    EXPECT_EQ(Written(writes.TooltipCounts()), usableAndLayout);
}

} // namespace
