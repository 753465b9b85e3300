// A recalculation writes a widget only when its text changes: the platform's own notifications
// count what really reached the entries and labels.

#include "tests/dialog/DialogFixture.h"
#include "tests/dialog/NativeWidgets.h"

#include <vector>

namespace {

using WidgetWritesTest = DialogFixture;

TEST_F(WidgetWritesTest, UnchangedInputsWriteNothingAndAChangeOnlyWhatChanged)
{
    const int watched[] = {ids::txtTotalRightSizeCapacity,
                           ids::txtTotalBase2Capacity,
                           ids::txtUsableCapacity,
                           ids::txtTotalRawCapacity,
                           ids::lbStatus,
                           ids::lbNetAppRecommendedStatus,
                           ids::lbBestRaidGroupSizesBasedOnSelection};
    std::vector<wxWindow*> windows;
    for (int id : watched)
        windows.push_back(Window(id));
    const native::WriteCounter writes(windows);

    // The same value again: a recalculation with unchanged inputs.
    Edit(ids::txtTotalDisks, "14");
    EXPECT_EQ(writes.Counts(), std::vector<int>(std::size(watched), 0));

    // One more spare disk: the usable capacity and the layout change, nothing else. (Replacing
    // an entry's text is a deletion and an insertion, so it may notify twice.)
    Edit(ids::txtSpareDisksToStartWith, "3");
    std::vector<bool> written;
    for (int count : writes.Counts())
        written.push_back(count > 0);
    EXPECT_EQ(written, (std::vector<bool>{false, false, true, false, false, false, true}));
}

} // namespace
