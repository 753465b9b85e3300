// What only the Windows build has: the dialog font fitted to the layout, choices whose texts fit
// their selection fields, names for screen readers through Active Accessibility, and places
// that follow the monitor's scale.

#include "tests/dialog/DialogFixture.h"
#include "ui/FieldCaptions.h"
#include "tests/dialog/NativeWidgets.h"
#include "ui/msw/DialogFont.h"

#include <wx/settings.h>

#include <windows.h>

#include <oleacc.h>

#include <string>

namespace {

using WindowsTest = DialogFixture;

HWND HwndOf(const wxWindow* window)
{
    return static_cast<HWND>(window->GetHandle());
}

TEST_F(WindowsTest, DialogFontIsTheSystemFaceAtTheLargestSizeThatFits)
{
    const wxFont system = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    const wxFont font = dialog->GetFont();
    EXPECT_EQ(font.GetFaceName(), system.GetFaceName());
    EXPECT_LE(font.GetFractionalPointSize(), system.GetFractionalPointSize());
    EXPECT_TRUE(orvenly::TightestTextsFit(dialog, font));
    if (font.GetFractionalPointSize() < system.GetFractionalPointSize()) {
        wxFont larger = font;
        larger.SetFractionalPointSize(font.GetFractionalPointSize() + 0.25);
        EXPECT_FALSE(orvenly::TightestTextsFit(dialog, larger))
            << "a larger font would have fitted: " << larger.GetFractionalPointSize();
    }
    std::printf("dialog font: %s %.2f pt (system: %s %.2f pt)\n",
                font.GetFaceName().utf8_str().data(), font.GetFractionalPointSize(),
                system.GetFaceName().utf8_str().data(), system.GetFractionalPointSize());
}

TEST_F(WindowsTest, LargerSystemFontsShrinkUntilTheTextsFit)
{
    // Today's Windows default and a user's larger text setting.
    for (const auto& [face, points] :
         {std::pair<const char*, double>{"Tahoma", 9.0}, {"Tahoma", 12.0}, {"Courier New", 10.0}}) {
        SCOPED_TRACE(face);
        const wxFont system(wxFontInfo(points).FaceName(face));
        const wxFont fitted = orvenly::FitDialogFont(dialog, system);
        EXPECT_LT(fitted.GetFractionalPointSize(), points);
        EXPECT_TRUE(orvenly::TightestTextsFit(dialog, fitted));
    }
}

TEST_F(WindowsTest, EveryChoiceItemFitsTheSelectionField)
{
    for (int id : {ids::cbDiskSizeTypes, ids::cbOutputBasedOn, ids::cbOutputUnitFormat,
                   ids::cbRaidGroupType}) {
        const wxChoice* choice = Choice(id);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetComboBoxInfo(HwndOf(choice), &info)) << id;
        const int roomWidth = info.rcItem.right - info.rcItem.left;
        const int roomHeight = info.rcItem.bottom - info.rcItem.top;
        for (unsigned item = 0; item < choice->GetCount(); ++item) {
            int width = 0;
            int height = 0;
            choice->GetTextExtent(choice->GetString(item), &width, &height);
            EXPECT_LE(width, roomWidth) << id << " " << choice->GetString(item);
            EXPECT_LE(height, roomHeight) << id << " " << choice->GetString(item);
        }
    }
}

TEST_F(WindowsTest, LabelsSizedToTheirTextShowAllOfIt)
{
    // The screen shows each label's text as far as the text reaches when drawn unclipped; a
    // label too narrow would cut its last glyph at its edge. No ink lies in the bottom row.
    WaitUntilDrawn();
    const native::Screenshot shot(dialog);
    ASSERT_TRUE(shot.Valid());
    const wxColour background = shot.At(540, 4);
    for (const wxWindow* child : dialog->GetChildren()) {
        if (!dynamic_cast<const wxStaticText*>(child) || child->HasFlag(wxST_NO_AUTORESIZE) ||
            !child->IsShown())
            continue;
        SCOPED_TRACE(child->GetLabel().utf8_string());
        const wxRect rect = child->GetRect();
        int lastInk = -1;
        for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x) {
            for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y) {
                if (shot.At(x, y) != background)
                    lastInk = x - rect.GetLeft();
            }
        }
        EXPECT_EQ(lastInk + 1, orvenly::DrawnWidth(child, child->GetFont(), child->GetLabel()));
        int inkBottom = 0;
        for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x)
            inkBottom += shot.At(x, rect.GetBottom()) != background;
        EXPECT_EQ(inkBottom, 0);
    }
}

TEST_F(WindowsTest, TheLayoutLineIsDrawnOverItsBoxsFrame)
{
    // The line starts on the left edge of its box: its first digit must not be painted over.
    WaitUntilDrawn();
    const native::Screenshot shot(dialog);
    ASSERT_TRUE(shot.Valid());
    ASSERT_EQ(LabelOf(ids::lbBestRaidGroupSizesBasedOnSelection).substr(0, 2), "0 ");
    const wxRect line = Window(ids::lbBestRaidGroupSizesBasedOnSelection)->GetRect();
    const int digitWidth = Window(ids::lbBestRaidGroupSizesBasedOnSelection)->GetTextExtent("0").x;
    int dark = 0;
    for (int x = line.GetLeft(); x < line.GetLeft() + digitWidth; ++x) {
        for (int y = line.GetTop(); y <= line.GetBottom(); ++y) {
            const wxColour colour = shot.At(x, y);
            dark += colour.Red() + colour.Green() + colour.Blue() < 3 * 100;
        }
    }
    EXPECT_GE(dark, 4) << "the 0 is not drawn";
}

TEST_F(WindowsTest, ScreenReadersNameEachFieldAfterItsCaption)
{
    for (const orvenly::CaptionOf& pair : orvenly::kFieldCaptions) {
        IAccessible* accessible = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(HwndOf(Window(pair.field)),
                                             static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&accessible)),
                  S_OK)
            << pair.field;
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        EXPECT_EQ(accessible->get_accName(self, &name), S_OK) << pair.field;
        const std::wstring spoken = name ? std::wstring(name, SysStringLen(name)) : std::wstring();
        EXPECT_EQ(spoken, Window(pair.caption)->GetLabel().ToStdWstring()) << pair.field;
        // The role (and all but the name) still comes from the object Windows gives the control.
        IAccessible* standard = nullptr;
        ASSERT_EQ(CreateStdAccessibleObject(HwndOf(Window(pair.field)),
                                            static_cast<LONG>(OBJID_CLIENT),
                                            __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&standard)),
                  S_OK);
        VARIANT role{};
        VARIANT standardRole{};
        EXPECT_EQ(accessible->get_accRole(self, &role), S_OK) << pair.field;
        EXPECT_EQ(standard->get_accRole(self, &standardRole), S_OK) << pair.field;
        EXPECT_EQ(role.vt, VT_I4);
        EXPECT_EQ(role.lVal, standardRole.lVal) << pair.field;
        SysFreeString(name);
        standard->Release();
        accessible->Release();
    }
}

// What Active Accessibility answers for a window's own object: its name or its value.
std::wstring Spoken(HWND window, HRESULT (STDMETHODCALLTYPE IAccessible::*property)(VARIANT, BSTR*))
{
    IAccessible* accessible = nullptr;
    if (AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&accessible)) != S_OK)
        return L"(no accessible object)";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    const HRESULT result = (accessible->*property)(self, &text);
    std::wstring spoken = result == S_OK && text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    accessible->Release();
    return spoken;
}

TEST_F(WindowsTest, ScreenReadersReadTheLargestFiguresWhole)
{
    // 2147483647 disks of a 4 TB model: totals and a layout line longer than their places.
    Pick(ids::cbDiskSizeTypes, 13);  // "4TB SATA X477A"
    Edit(ids::txtTotalDisks, "2147483647");
    const struct {
        int unit;
        const wchar_t* raw;
        const wchar_t* usable;
    } units[] = {
        {0, L"8589934588000.00 GB", L"4681736298111.64 GB"},
        {1, L"8388607996.09 TB", L"4572008103.62 TB"},
    };
    for (const auto& unit : units) {
        Pick(ids::cbOutputUnitFormat, unit.unit);
        EXPECT_EQ(Spoken(HwndOf(Window(ids::txtTotalRawCapacity)), &IAccessible::get_accValue),
                  unit.raw);
        EXPECT_EQ(Spoken(HwndOf(Window(ids::txtUsableCapacity)), &IAccessible::get_accValue),
                  unit.usable);
        // Every total reads as the field holds it, and is still named after its caption.
        for (int id : {ids::txtTotalRawCapacity, ids::txtTotalBase2Capacity,
                       ids::txtTotalRightSizeCapacity, ids::txtUsableCapacity}) {
            EXPECT_EQ(Spoken(HwndOf(Window(id)), &IAccessible::get_accValue),
                      Text(id)->GetValue().ToStdWstring())
                << id;
        }
    }
    EXPECT_EQ(Spoken(HwndOf(Window(ids::lbBestRaidGroupSizesBasedOnSelection)),
                     &IAccessible::get_accName),
              L"113025454 Raid Group(s) of Size 19 and 1 RAID group of size 17");
    EXPECT_EQ(Spoken(HwndOf(Window(ids::lbNetAppRecommendedStatus)), &IAccessible::get_accName),
              L"Default - 14 , Max - 20 , Min - 3");
}

TEST_F(WindowsTest, PlacesFollowTheMonitorsScale)
{
    ASSERT_EQ(dialog->GetDPI(), wxSize(96, 96)) << "the tests expect a 96 DPI screen";
    const wxRect total = Window(ids::txtTotalDisks)->GetRect();
    const wxRect recommended = Window(ids::lbNetAppRecommendedStatus)->GetRect();
    const wxPoint caption = Window(ids::wxStaticText1)->GetPosition();

    // Moved to a monitor at 150 %, Windows sends WM_DPICHANGED, wx gives every control a font
    // for it and then sends this event. (Wine has no Per-Monitor v2 awareness, so wx never
    // reaches the event there; it is sent here as wx sends it.)
    wxDPIChangedEvent event(wxSize(96, 96), wxSize(144, 144));
    event.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(event);

    // Rounded as Windows' MulDiv rounds.
    const auto scaled = [](int pixels) { return (pixels * 3 + 1) / 2; };
    EXPECT_EQ(Window(ids::txtTotalDisks)->GetRect(),
              wxRect(scaled(total.x), scaled(total.y), scaled(total.width), scaled(total.height)));
    EXPECT_EQ(Window(ids::lbNetAppRecommendedStatus)->GetSize(),
              wxSize(scaled(recommended.width), scaled(recommended.height)));
    EXPECT_EQ(Window(ids::wxStaticText1)->GetPosition(),
              wxPoint(scaled(caption.x), scaled(caption.y)));
    EXPECT_EQ(Window(ids::cbRaidGroupType)->GetSize().y, 32);  // 21 at 150 %, rounded
}

} // namespace
