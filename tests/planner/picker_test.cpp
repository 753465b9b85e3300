// The disk-model picker among thousands of one's own disks, driven with real keys: the choice's
// last item opens it, typing narrows the list by name, the class filter by class, and the keys
// under the search field and Enter choose the model the table then plans alone; Escape leaves
// the choice as it was.

#include "tests/planner/PlannerFixture.h"

#include "tests/dialog/NativeWidgets.h"

#include "planner/ModelPicker.h"
#include "planning/catalogue.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdio>

namespace {

using namespace orvenly;

constexpr int kOwnCount = 2000;

// "SATA disk 0043": the classes in turn, in the class table's order.
std::string OwnName(int index)
{
    char number[16];
    std::snprintf(number, sizeof number, "%04d", index);
    return std::string(planning::ClassName(static_cast<DiskClass>(index % kDiskClassCount))) + " disk " + number;
}

std::string ManyDisks()
{
    std::vector<planning::CatalogueFileEntry> entries;
    for (int i = 0; i < kOwnCount; ++i) {
        const float raw = 1000.0f + static_cast<float>(i);
        entries.push_back({OwnName(i), static_cast<DiskClass>(i % kDiskClassCount),
                           DiskCapacities{raw * 0.93f, raw * 0.92f, raw}, std::nullopt});
    }
    return planning::CatalogueFileText(entries);
}

class PickerTest : public PlannerFixture
{
protected:
    // Opens the picker from the focused disk-model choice with the key that moves to its last
    // item, and runs `drive` inside the picker's modal loop; the picker is cancelled after it
    // unless `drive` ended it.
    void WithPicker(const std::function<void(planner::ModelPicker*)>& drive)
    {
        bool driven = false;
        // Looked for on a timer, so that the picker's own loop runs under `drive`.
        wxTimer poll;
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            planner::ModelPicker* picker = ShownPicker();
            if (!picker || driven)
                return;
            poll.Stop();
            Settle();
            drive(picker);
            if (picker->IsShown())
                picker->EndModal(wxID_CANCEL);
            driven = true;
        });
        poll.Start(20);
        Focus(planner::kIdDisk);
        TypeChar(WXK_DOWN);
        ASSERT_TRUE(WaitFor([&] { return driven; }, 10000)) << "the picker never opened";
    }

    static bool Focused(wxWindow* dialog, int id)
    {
        return native::HasKeyboardFocus(dialog, dialog->FindWindow(id));
    }

    std::string ChoiceShown() const
    {
        return static_cast<wxChoice*>(Window(planner::kIdDisk))->GetStringSelection().utf8_string();
    }

private:
    static planner::ModelPicker* ShownPicker()
    {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* picker = dynamic_cast<planner::ModelPicker*>(window);
            if (picker && picker->IsShownOnScreen())
                return picker;
        }
        return nullptr;
    }
};

TEST_F(PickerTest, SearchAndClassNarrowTheListAndTheKeysChooseAModel)
{
    Open(ManyDisks());
    ASSERT_EQ(ChoiceShown(), "All models");
    const std::size_t models = planning::DiskCatalogue().Disks().size() + kOwnCount;
    std::string chosen;
    WithPicker([&](planner::ModelPicker* picker) {
        // Every model, after all of them, as it opens; the search field has the keys.
        std::vector<std::string> listed = picker->Listed();
        ASSERT_EQ(listed.size(), models + 1);
        EXPECT_EQ(listed.front(), "All models");
        ASSERT_TRUE(WaitFor([&] { return Focused(picker, planner::kIdPickerSearch); }));

        // By name, in any case and spacing: "Disk 004" holds disks 0040 to 0049 of every class.
        TypeText("Disk 004");
        listed = picker->Listed();
        std::vector<std::string> expected;
        for (int i = 40; i < 50; ++i)
            expected.push_back(OwnName(i));
        EXPECT_EQ(listed, expected);

        // Then SATA alone, with the class filter's mnemonic and a key per class.
        TypeChar('l', wxMOD_ALT);
        ASSERT_TRUE(WaitFor([&] { return Focused(picker, planner::kIdPickerClass); }));
        for (int i = 0; i < kDiskClassSata + 1; ++i)
            TypeChar(WXK_DOWN);
        ASSERT_TRUE(WaitFor([&] { return picker->Listed().size() == 2; }));
        EXPECT_EQ(picker->Listed(), (std::vector<std::string>{OwnName(43), OwnName(47)}));

        // Back in the search field, Down moves to the second row and Enter chooses it.
        TypeChar('s', wxMOD_ALT);
        ASSERT_TRUE(WaitFor([&] { return Focused(picker, planner::kIdPickerSearch); }));
        TypeChar(WXK_DOWN);
        TypeChar(WXK_RETURN);
        EXPECT_TRUE(WaitFor([&] { return !picker->IsShown(); })) << "Enter did not choose";
        chosen = picker->Chosen();
    });
    EXPECT_EQ(chosen, OwnName(47));
    ASSERT_TRUE(WaitFor([&] { return frame->Shown().rows.size() == 1; }));
    EXPECT_EQ(ChoiceShown(), OwnName(47));
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells.front().front(), OwnName(47));
    // The choice goes back to every model with the key before. (Focused again: with no window
    // manager on the test's display, nothing gives the window the keys back once the picker
    // has gone.)
    Focus(planner::kIdDisk);
    TypeChar(WXK_UP);
    EXPECT_TRUE(WaitFor([&] { return frame->Shown().rows.size() == models; }));
    EXPECT_EQ(ChoiceShown(), "All models");
}

TEST_F(PickerTest, EscapeLeavesTheModelAsItWas)
{
    Open(ManyDisks());
    const unsigned long before = frame->RecalculationCount();
    WithPicker([&](planner::ModelPicker* picker) {
        ASSERT_TRUE(WaitFor([&] { return Focused(picker, planner::kIdPickerSearch); }));
        TypeText(OwnName(1999).c_str());
        EXPECT_EQ(picker->Listed(), std::vector<std::string>{OwnName(1999)});
        TypeChar(WXK_ESCAPE);
        EXPECT_TRUE(WaitFor([&] { return !picker->IsShown(); })) << "Escape did not close it";
    });
    EXPECT_EQ(ChoiceShown(), "All models");
    EXPECT_EQ(frame->RecalculationCount(), before);
    EXPECT_EQ(frame->Shown().rows.size(), planning::DiskCatalogue().Disks().size() + kOwnCount);
}

} // namespace
