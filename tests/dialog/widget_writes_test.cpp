// A recalculation writes a widget only when its text changes: GTK's own notifications count
// what really reached the entries and labels.

#include "DialogFixture.h"

#include <gtk/gtk.h>

#include <vector>

namespace {

using WidgetWritesTest = DialogFixture;

void CountWrite(int* writes)
{
    ++*writes;
}

TEST_F(WidgetWritesTest, UnchangedInputsWriteNothingAndAChangeOnlyWhatChanged)
{
    const struct {
        int id;
        const char* signal;
    } watched[] = {
        {ids::kRightSize, "changed"},         {ids::kBase2, "changed"},
        {ids::kUsable, "changed"},            {ids::kRaw, "changed"},
        {ids::kStatus, "notify::label"},      {ids::kRecommended, "notify::label"},
        {ids::kBestSizes, "notify::label"},
    };
    std::vector<int> writes(std::size(watched), 0);
    std::vector<gulong> handlers;
    for (std::size_t i = 0; i < std::size(watched); ++i) {
        handlers.push_back(g_signal_connect_swapped(Window(watched[i].id)->GetHandle(),
                                                    watched[i].signal, G_CALLBACK(CountWrite),
                                                    &writes[i]));
    }

    // The same value again: a recalculation with unchanged inputs.
    Edit(ids::kTotalDisks, "14");
    EXPECT_EQ(writes, std::vector<int>(std::size(watched), 0));

    // One more spare disk: the usable capacity and the layout change, nothing else. (Replacing
    // an entry's text is a deletion and an insertion, so it may notify twice.)
    Edit(ids::kSpareDisks, "3");
    std::vector<bool> written;
    for (int count : writes)
        written.push_back(count > 0);
    EXPECT_EQ(written, (std::vector<bool>{false, false, true, false, false, false, true}));

    for (std::size_t i = 0; i < handlers.size(); ++i)
        g_signal_handler_disconnect(Window(watched[i].id)->GetHandle(), handlers[i]);
}

} // namespace
