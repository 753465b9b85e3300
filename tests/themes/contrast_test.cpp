// Every text of the dialog read from a capture of the screen, against the background it is drawn
// on, in whichever GTK theme the process was started with (GTK_THEME): as the dialog opens and
// with a message in place of the totals.

#include "tests/dialog/DialogFixture.h"
#include "tests/themes/ScreenCapture.h"

#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A field's or a choice's frame and focus ring lie within this many pixels of its edge; its
// text, centred in a control at least 21 pixels high, does not.
constexpr int kFrameInset = 4;
const wxColour kResultGrey(192, 192, 192);

const int kTotals[] = {ids::txtTotalRawCapacity, ids::txtTotalBase2Capacity,
                       ids::txtTotalRightSizeCapacity, ids::txtUsableCapacity};

// The text a control shows; empty for controls without text (the picture, the line).
wxString ShownText(const wxWindow* control)
{
    if (const auto* text = dynamic_cast<const wxTextCtrl*>(control))
        return text->GetValue();
    if (const auto* choice = dynamic_cast<const wxChoice*>(control))
        return choice->GetStringSelection();
    if (dynamic_cast<const wxStaticText*>(control) || dynamic_cast<const wxStaticBox*>(control))
        return control->GetLabel();
    return wxString();
}

// Where a control draws its text, in the dialog's client coordinates. A box draws text only in
// its caption, which GTK places on its top edge; the rest of it is other controls.
wxRect TextArea(const wxWindow* control)
{
    if (dynamic_cast<const wxStaticBox*>(control)) {
        GtkWidget* frame = static_cast<GtkWidget*>(control->GetHandle());
        GtkWidget* caption = gtk_frame_get_label_widget(GTK_FRAME(frame));
        int x = 0;
        int y = 0;
        gtk_widget_translate_coordinates(caption, frame, 0, 0, &x, &y);
        return wxRect(control->GetPosition() + wxPoint(x, y),
                      wxSize(gtk_widget_get_allocated_width(caption),
                             gtk_widget_get_allocated_height(caption)));
    }
    if (dynamic_cast<const wxTextCtrl*>(control) || dynamic_cast<const wxChoice*>(control))
        return control->GetRect().Deflate(kFrameInset);
    return control->GetRect();
}

class ThemeTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        // A pointer left over a figure would bring up its tooltip over the capture.
        keys.MovePointer(wxPoint(0, 0));
        DialogFixture::SetUp();
    }

    // Reads every shown text and expects each to reach the minimum; returns the readings by
    // control.
    std::map<int, TextReading> ExpectEveryTextReadable(const std::string& state)
    {
        const std::unique_ptr<ScreenCapture> capture = CaptureWhenStill(dialog);
        EXPECT_TRUE(capture->Valid());
        if (!capture->Valid())
            return {};
        std::vector<int> shown;
        std::vector<TextToRead> texts;
        for (wxWindow* child : dialog->GetChildren()) {
            if (!child->IsShown() || ShownText(child).empty())
                continue;
            shown.push_back(child->GetId());
            texts.push_back({child->GetName().utf8_string() + " (" +
                                 std::to_string(child->GetId()) + ") \"" +
                                 ShownText(child).utf8_string() + "\"",
                             TextArea(child)});
        }
        const std::vector<TextReading> readings = ExpectTextsReadable(*capture, texts, "theme", state);
        std::map<int, TextReading> read;
        for (std::size_t i = 0; i < shown.size(); ++i)
            read[shown[i]] = readings[i];
        return read;
    }

    // Every control that shows text, that is all but the picture and the separator line, less
    // those hidden or empty in this state.
    std::set<int> TextControlsBut(const std::set<int>& left) const
    {
        std::set<int> expected;
        for (const wxWindow* child : dialog->GetChildren()) {
            if (child->GetId() != ids::staticBitmap && child->GetId() != ids::staticLine &&
                !left.count(child->GetId()))
                expected.insert(child->GetId());
        }
        return expected;
    }

    static std::set<int> IdsOf(const std::map<int, TextReading>& readings)
    {
        std::set<int> ids;
        for (const auto& [id, reading] : readings)
            ids.insert(id);
        return ids;
    }
};

TEST_F(ThemeTest, TheThemeAskedForIsInEffect)
{
    const char* dark = std::getenv("ORVENLY_THEME_IS_DARK");
    if (!dark)
        GTEST_SKIP() << "ORVENLY_THEME_IS_DARK not set";
    const std::unique_ptr<ScreenCapture> capture = CaptureWhenStill(dialog);
    ASSERT_TRUE(capture->Valid());
    // An empty spot right of the header.
    const wxColour background = capture->At(545 * capture->Scale(), 4 * capture->Scale());
    if (std::string(dark) == "1") {
        EXPECT_LT(RelativeLuminance(background), 0.2) << ThemeName();
    } else {
        EXPECT_GT(RelativeLuminance(background), 0.5) << ThemeName();
    }
}

TEST_F(ThemeTest, EveryTextReadsAsTheDialogOpens)
{
    ASSERT_TRUE(ResultsShown());
    const std::map<int, TextReading> read = ExpectEveryTextReadable("opened");
    EXPECT_EQ(IdsOf(read), TextControlsBut({ids::lbStatus}));
    // The totals keep their light grey, and their text is read on it.
    for (int id : kTotals) {
        ASSERT_TRUE(read.count(id)) << id;
        EXPECT_EQ(read.at(id).background, kResultGrey) << id;
    }
}

TEST_F(ThemeTest, EveryTextReadsWithAMessage)
{
    Edit(ids::txtTotalDisks, "");
    ASSERT_TRUE(WaitFor([this] { return !ResultsShown(); }));
    EXPECT_EQ(LabelOf(ids::lbStatus), "Invalid Total Disks Value");
    const std::map<int, TextReading> read = ExpectEveryTextReadable("message");
    // The totals and their captions are hidden, the emptied field and the layout line are blank.
    EXPECT_EQ(IdsOf(read),
              TextControlsBut({ids::txtTotalRawCapacity, ids::txtTotalBase2Capacity,
                               ids::txtTotalRightSizeCapacity, ids::txtUsableCapacity,
                               ids::lbTotalRawCapacity, ids::lbTotalBase2Capacity,
                               ids::lbTotalRightSizeCapacity, ids::lbUsableCapacity,
                               ids::txtTotalDisks, ids::lbBestRaidGroupSizesBasedOnSelection}));

    // Back to the totals: they show on grey again and still read.
    Edit(ids::txtTotalDisks, "14");
    ASSERT_TRUE(WaitFor([this] { return ResultsShown(); }));
    const std::map<int, TextReading> again = ExpectEveryTextReadable("again");
    for (int id : kTotals) {
        ASSERT_TRUE(again.count(id)) << id;
        EXPECT_EQ(again.at(id).background, kResultGrey) << id;
    }
}

} // namespace
