#include "ui/msw/DialogFont.h"

#include <wx/dcclient.h>
#include <wx/msw/private.h>
#include <wx/window.h>

#include <cstdint>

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

int DrawnWidth(const wxWindow* window, const wxFont& font, const wxString& text)
{
    wxClientDC dc(const_cast<wxWindow*>(window));
    dc.SetFont(font);  // at the window's DPI
    const HDC screen = static_cast<HDC>(dc.GetHDC());
    SIZE advance{};
    ::GetTextExtentPoint32W(screen, text.wc_str(), static_cast<int>(text.length()), &advance);
    // Room for glyphs that reach past the advance widths on either side.
    const int margin = advance.cy;
    const int width = advance.cx + 2 * margin;
    const int height = advance.cy;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits)
        return advance.cx;
    const HDC memory = ::CreateCompatibleDC(screen);
    const HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    const HGDIOBJ oldFont = ::SelectObject(memory, ::GetCurrentObject(screen, OBJ_FONT));
    RECT all{0, 0, width, height};
    ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetTextColor(memory, RGB(0, 0, 0));
    ::SetBkMode(memory, TRANSPARENT);
    RECT place{margin, 0, width, height};
    ::DrawTextW(memory, text.wc_str(), -1, &place, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    ::GdiFlush();

    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    int last = margin - 1;  // no ink: as wide as nothing drawn
    for (int x = width - 1; x >= margin && last < margin; --x) {
        for (int y = 0; y < height; ++y) {
            if ((pixels[y * width + x] & 0xFFFFFF) != 0xFFFFFF) {
                last = x;
                break;
            }
        }
    }
    ::SelectObject(memory, oldFont);
    ::SelectObject(memory, oldBitmap);
    ::DeleteDC(memory);
    ::DeleteObject(bitmap);
    return last - margin + 1;
}

bool TightestTextsFit(const wxWindow* window, const wxFont& font)
{
    wxClientDC dc(const_cast<wxWindow*>(window));
    dc.SetFont(font);  // at the window's DPI
    const HDC hdc = static_cast<HDC>(dc.GetHDC());
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(hdc, &metrics);
    for (const TightText& tight : kTightestTexts) {
        const wxSize room = window->FromDIP(wxSize(tight.width, tight.height));
        RECT extent{0, 0, room.x, 0};
        const UINT flags = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS |
                           (tight.wraps ? DT_WORDBREAK : DT_SINGLELINE);
        ::DrawTextW(hdc, tight.text, -1, &extent, flags);
        if (extent.right > room.x || extent.bottom > room.y)
            return false;
        // A text that stays on one line must also be drawn within its width.
        if (extent.bottom <= metrics.tmHeight && DrawnWidth(window, font, tight.text) > room.x)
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
