#include "DialogFont.h"

#include <wx/dcclient.h>
#include <wx/msw/private.h>
#include <wx/window.h>

namespace orvenly {

namespace {

// The places with least room for their texts, as pixels at 96 DPI. A wrapped text must stay
// within its height too; the others must stay on one line within their width.
struct TightText {
    const wchar_t* text;
    int width;
    int height;
    bool wraps;
};

constexpr TightText kTightestTexts[] = {
    // The default RAID-group proposal and rules in their fixed one-line labels.
    {L"0 Raid Group(s) of Size 28 and 1 RAID group of size 10", 269, 16, true},
    {L"Default - 16 , Max - 28 , Min - 3", 216, 16, true},
    // The root-volume caption on two lines in its fixed area.
    {L"Disks Allocated for Root Volume", 117, 29, true},
    // The self-sizing captions with least room before their fields.
    {L"Total Right Size  Capacity", 141, 24, false},
    {L"RG Output Based On", 125, 24, false},
};

constexpr double kSmallestPointSize = 6.0;
constexpr double kPointStep = 0.25;

} // namespace

bool TightestTextsFit(const wxWindow* window, const wxFont& font)
{
    wxClientDC dc(const_cast<wxWindow*>(window));
    dc.SetFont(font);  // at the window's DPI
    const HDC hdc = static_cast<HDC>(dc.GetHDC());
    for (const TightText& tight : kTightestTexts) {
        const wxSize room = window->FromDIP(wxSize(tight.width, tight.height));
        RECT extent{0, 0, room.x, 0};
        const UINT flags = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS |
                           (tight.wraps ? DT_WORDBREAK : DT_SINGLELINE);
        ::DrawTextW(hdc, tight.text, -1, &extent, flags);
        if (extent.right > room.x || extent.bottom > room.y)
            return false;
    }
    return true;
}

wxFont FitDialogFont(const wxWindow* window, const wxFont& systemFont)
{
    wxFont font = systemFont;
    for (double size = systemFont.GetFractionalPointSize(); size >= kSmallestPointSize;
         size -= kPointStep) {
        font.SetFractionalPointSize(size);
        if (TightestTextsFit(window, font))
            return font;
    }
    font.SetFractionalPointSize(kSmallestPointSize);
    return font;
}

} // namespace orvenly
