// What only Windows does to the planner: Alt with a letter is the menu bar's as well as a
// caption's, a panel is not redrawn for the rows a message moves, the table's last column is
// widened to its edge and its selection looks the same with the focus and without, a
// drop-down's text stays highlighted, and the picture's drawing shows no text in a face that
// is not there.

#include "tests/planner/PlannerFixture.h"

#include "planner/ChartLook.h"
#include "planner/ComparisonModel.h"
#include "planner/DiskEditor.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/dataview.h>
#include <wx/fontenum.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using namespace orvenly::planner;
using WindowsTest = PlannerFixture;

// Counts the times the menu bar is worked (opened at a menu, or only put in its keyboard mode by
// Alt alone) and ends each at once, so that no menu's own loop holds the keys the test sends
// next.
int menuLoops = 0;

bool EndMenuLoop(wxWindowMSW* /*window*/, WXUINT /*message*/, WXWPARAM /*wParam*/, WXLPARAM /*lParam*/)
{
    ++menuLoops;
    ::EndMenu();
    return false;
}

struct MenuWatch {
    MenuWatch()
    {
        menuLoops = 0;
        wxWindowMSW::MSWRegisterMessageHandler(WM_ENTERMENULOOP, EndMenuLoop);
    }
    ~MenuWatch() { wxWindowMSW::MSWUnregisterMessageHandler(WM_ENTERMENULOOP, EndMenuLoop); }
    int Loops() const { return menuLoops; }
};

TEST_F(WindowsTest, ACaptionsMnemonicMovesTheFocusAndLeavesTheMenuBarAlone)
{
    Open();
    MenuWatch menus;
    // A choice takes the key after the mnemonic as its own (Down picks the next item); the
    // menu bar, opened as well, took it for its first menu. Alt is let go before the letter
    // and after it, as hands do.
    const struct {
        char key;
        int field;
        bool down;  // Down chooses the next item
    } mnemonics[] = {
        {'u', kIdUnit, true}, {'r', kIdRaid, true}, {'b', kIdBasis, true}, {'m', kIdDisk, false},
        {'s', kIdSpares, false}, {'g', kIdGroupSize, false}, {'n', kIdAskNeed, false},
    };
    Focus(kIdTotal);
    for (const bool altFirst : {false, true}) {
        for (const auto& mnemonic : mnemonics) {
            SCOPED_TRACE(testing::Message() << mnemonic.key << (altFirst ? ", Alt let go first" : ""));
            if (altFirst) {
                const unsigned long before = keys.Handled();
                simulator.KeyDown(mnemonic.key, wxMOD_ALT);
                simulator.KeyUp(WXK_ALT);
                simulator.KeyUp(mnemonic.key);
                ASSERT_TRUE(WaitForCountPast([&] { return keys.Handled(); }, before));
            } else {
                TypeChar(mnemonic.key, wxMOD_ALT);
            }
            ASSERT_TRUE(WaitFor([&] { return HasKeyboardFocus(mnemonic.field); }));
            if (mnemonic.down) {
                auto* choice = static_cast<wxChoice*>(Window(mnemonic.field));
                const int before = choice->GetSelection();
                const int next = (before + 1) % static_cast<int>(choice->GetCount());
                TypeChar(next == 0 ? WXK_UP : WXK_DOWN);
                EXPECT_TRUE(WaitFor([&] { return choice->GetSelection() == next; }));
                EXPECT_TRUE(HasKeyboardFocus(mnemonic.field));
            }
            Settle();
            EXPECT_EQ(menus.Loops(), 0);
        }
    }
    // Enter in a field then works no menu item either: the window stays as it is.
    Focus(kIdSpares);
    TypeChar('s', wxMOD_ALT);
    TypeChar(WXK_RETURN);
    Settle();
    EXPECT_EQ(menus.Loops(), 0);
    EXPECT_TRUE(frame->IsShownOnScreen());
    EXPECT_TRUE(HasKeyboardFocus(kIdSpares));

    // The menus keep their own letters, also right after a caption's.
    TypeChar('f', wxMOD_ALT);
    EXPECT_TRUE(WaitFor([&] { return menus.Loops() == 1; }));
    Settle();
    TypeChar('u', wxMOD_ALT);
    ASSERT_TRUE(WaitFor([&] { return HasKeyboardFocus(kIdUnit); }));
    TypeChar('h', wxMOD_ALT);
    EXPECT_TRUE(WaitFor([&] { return menus.Loops() == 2; }));
}

// Where each shown control of the inputs lies, in the panel's own coordinates.
std::vector<wxRect> ShownRects(wxWindow* panel)
{
    std::vector<wxRect> rects;
    for (wxWindow* child : panel->GetChildren()) {
        if (child->IsShown())
            rects.push_back(child->GetRect());
    }
    return rects;
}

void ExpectInsideAndApart(wxWindow* panel, const std::vector<wxRect>& rects)
{
    const int width = panel->GetClientSize().x;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const wxRect& rect = rects[i];
        EXPECT_GE(rect.GetLeft(), 0) << i;
        EXPECT_LE(rect.GetRight(), width - 1) << "control " << i << " past the panel's edge";
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rect.Intersects(rects[j])) << "controls " << i << " and " << j << " overlap";
    }
}

TEST_F(WindowsTest, AFieldsMessageMovesTheRowsUnderItAndNoFieldWidens)
{
    Open();
    wxWindow* panel = Window(kIdSpares)->GetParent();
    const std::vector<wxRect> before = ShownRects(panel);
    ExpectInsideAndApart(panel, before);
    const int fields[] = {kIdTotal, kIdSpares, kIdRoot, kIdGroupSize, kIdUnit, kIdBasis};
    std::vector<int> widths;
    for (int id : fields)
        widths.push_back(Window(id)->GetSize().x);

    TypeInto(kIdSpares, "x");
    ASSERT_FALSE(frame->MessageBeside(Field::Spares).empty());
    const std::vector<wxRect> with = ShownRects(panel);
    ASSERT_EQ(with.size(), before.size() + 1);
    ExpectInsideAndApart(panel, with);
    // Every field keeps its width.
    for (std::size_t i = 0; i < std::size(fields); ++i)
        EXPECT_EQ(Window(fields[i])->GetSize().x, widths[i]) << fields[i];

    TypeInto(kIdSpares, "2");
    ASSERT_TRUE(frame->MessageBeside(Field::Spares).empty());
    EXPECT_EQ(ShownRects(panel), before);
}

TEST_F(WindowsTest, PriceColumnsAddedInASessionFitBesideTheOthers)
{
    Open(R"({"disks": [{"name": "18TB SATA", "class": "SATA", "raw_gb": 18000, "base2_gb": 16763.8,
                        "right_sized_gb": 16704}]})");
    wxDataViewCtrl* table = Table();
    const unsigned cost = ComparisonModel::ColumnOf("cost");
    ASSERT_TRUE(table->GetColumn(cost)->IsHidden());

    // A price given in My Disks: the file is read again as the editor opens.
    std::ofstream(std::filesystem::u8path(CatalogueFile()), std::ios::trunc)
        << R"({"disks": [{"name": "18TB SATA", "class": "SATA", "raw_gb": 18000, "base2_gb": 16763.8,
                          "right_sized_gb": 16704, "price": 310}]})";
    wxTheApp->CallAfter([] {
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* editor = dynamic_cast<DiskEditor*>(window); editor && editor->IsModal())
                editor->EndModal(wxID_CANCEL);
        }
    });
    wxCommandEvent myDisks(wxEVT_MENU, kIdMyDisks);
    frame->ProcessWindowEvent(myDisks);
    Settle();
    ASSERT_FALSE(table->GetColumn(cost)->IsHidden());

    // Every column shown, the new ones among them, within the table's width: none behind the
    // scrollbar, and the first still in view.
    int widths = 0;
    for (unsigned at = 0; at < table->GetColumnCount(); ++at) {
        if (!table->GetColumn(at)->IsHidden())
            widths += table->GetColumn(at)->GetWidth();
    }
    EXPECT_LE(widths, table->GetMainWindow()->GetClientSize().x);
    EXPECT_EQ(table->GetViewStart().x, 0);
}

TEST(WindowsPictureFont, AFaceThatIsNotInstalledGivesWayToOneThatIs)
{
    const wxArrayString installed = wxFontEnumerator::GetFacenames();
    ASSERT_FALSE(installed.empty());
    // A face the system does not have, and the name GDI alone looks up for another face.
    for (const char* face : {"Orvenly No Such Face", "MS Shell Dlg"}) {
        SCOPED_TRACE(face);
        const wxFont drawable = DrawableFont(wxFont(wxFontInfo(11).FaceName(face).Bold()));
        EXPECT_NE(installed.Index(drawable.GetFaceName(), false), wxNOT_FOUND) << drawable.GetFaceName();
        EXPECT_EQ(drawable.GetPointSize(), 11);
        EXPECT_EQ(drawable.GetWeight(), wxFONTWEIGHT_BOLD);
    }
    // One it has is kept.
    const wxString face = installed.Last();
    EXPECT_EQ(DrawableFont(wxFont(wxFontInfo(9).FaceName(face))).GetFaceName(), face);
}

// The colour on screen at a point of a window.
wxColour ColourAt(wxWindow* window, const wxPoint& point)
{
    wxBitmap bitmap(1, 1);
    wxMemoryDC memory(bitmap);
    wxClientDC screen(window);
    memory.Blit(0, 0, 1, 1, &screen, point.x, point.y);
    memory.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

TEST_F(WindowsTest, TheTableShowsWhetherItHasTheFocusAndADropDownLeavesNoHighlightBehind)
{
    Open();
    wxDataViewCtrl* table = Table();
    wxWindow* rows = table->GetMainWindow();
    TypeChar('c', wxMOD_ALT);
    ASSERT_TRUE(WaitFor([&] { return HasKeyboardFocus(kIdTable); }));
    TypeChar(WXK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return table->GetSelection().IsOk(); }));
    Settle();
    rows->Update();
    // Left of the first cell's text, inside the selected row (whose place the table gives in
    // its own coordinates, above its rows' window).
    const wxRect row = table->GetItemRect(table->GetSelection());
    const wxPoint inside = rows->ScreenToClient(table->ClientToScreen(wxPoint(row.x + 1, row.y + row.height / 2)));
    const wxColour focused = ColourAt(rows, inside);
    EXPECT_EQ(focused, wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));

    // The group-size box, its text selected as the focus comes to it, then left.
    TypeChar('g', wxMOD_ALT);
    ASSERT_TRUE(WaitFor([&] { return HasKeyboardFocus(kIdGroupSize); }));
    // Drawn again as the focus goes.
    EXPECT_TRUE(WaitFor([&] {
        rows->Update();
        return ColourAt(rows, inside) != focused;
    })) << "the selected row looks focused without the focus";
    TypeChar(WXK_TAB);
    ASSERT_TRUE(WaitFor([&] { return HasKeyboardFocus(kIdVolumeReserve); }));
    long from = 0;
    long to = 0;
    static_cast<wxComboBox*>(Window(kIdGroupSize))->GetSelection(&from, &to);
    EXPECT_EQ(from, to) << "text left selected in the box without the focus";
}

} // namespace

namespace {

using namespace orvenly::planner;
using WindowsColumnsTest = PlannerFixture;

// Every column of the table is in view at the window's first size on a screen of 1280 x 1024,
// run at 100 % and again at 150 % (windows_planner_columns_150_percent), sorted as it opens and
// by another column: the sort arrow's room and the inputs' scroll bar's, given where no arrow or
// scroll bar was, had pushed the last two columns out of view at 150 %.
TEST_F(WindowsColumnsTest, EveryColumnIsInViewAtTheFirstSizeHoweverSorted)
{
    Open("");
    const std::string scenario = Folder() + "/plan.json";
    std::ofstream(std::filesystem::u8path(scenario))
        << R"({"disk": "all", "need": "100TB", "group-size": "best", "unit": "TB"})";
    ASSERT_FALSE(frame->OpenScenario(wxString::FromUTF8(scenario)));
    Settle();
    wxDataViewCtrl* table = Table();
    const auto expectAllInView = [&](const char* sorted) {
        SCOPED_TRACE(sorted);
        int widths = 0;
        unsigned shown = 0;
        for (unsigned at = 0; at < table->GetColumnCount(); ++at) {
            if (!table->GetColumn(at)->IsHidden()) {
                widths += table->GetColumn(at)->GetWidth();
                ++shown;
            }
        }
        EXPECT_EQ(shown, 6u);
        EXPECT_LE(widths, table->GetMainWindow()->GetClientSize().x)
            << "at " << frame->GetDPI().x << " dots per inch, the window " << frame->GetSize().x << " wide";
        EXPECT_EQ(table->GetViewStart().x, 0);
    };
    expectAllInView("by disks");
    ClickColumnHeader(ComparisonModel::ColumnOf("groups"));
    Settle();
    ASSERT_TRUE(table->GetColumn(ComparisonModel::ColumnOf("groups"))->IsSortKey());
    expectAllInView("by groups");
}

} // namespace
