// Windows: focus from the thread's focus window, label layout as the static control lays its
// text out (DrawText with its own font and style), the choice's selection field, pixels from
// the screen DC, and writes as the WM_SETTEXT and EM_REPLACESEL messages that reach a control
// and the tooltip messages that name it.

#include "tests/dialog/NativeWidgets.h"

#include <wx/window.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

namespace native {

namespace {

HWND HwndOf(const wxWindow* window)
{
    return static_cast<HWND>(window->GetHandle());
}

// The text metrics of the font a control draws with.
TEXTMETRICW MetricsOf(HWND control, HDC dc)
{
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics;
}

} // namespace

void PrepareForSimulatedInput()
{
    // SendInput reaches the focused window of the process; nothing to set up.
}

bool HasKeyboardFocus(const wxWindow* /*dialog*/, const wxWindow* control)
{
    const HWND focus = GetFocus();
    return focus != nullptr && (focus == HwndOf(control) || IsChild(HwndOf(control), focus));
}

TextLayout LayoutOf(const wxWindow* label)
{
    const HWND hwnd = HwndOf(label);
    wchar_t text[512] = {};
    const int length = GetWindowTextW(hwnd, text, static_cast<int>(std::size(text)));
    RECT client{};
    GetClientRect(hwnd, &client);

    // The flags a static control of this style draws its text with.
    const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    UINT flags = DT_CALCRECT | DT_EXPANDTABS;
    if ((style & SS_TYPEMASK) != SS_LEFTNOWORDWRAP)
        flags |= DT_WORDBREAK;
    if (style & SS_NOPREFIX)
        flags |= DT_NOPREFIX;

    HDC dc = GetDC(hwnd);
    const TEXTMETRICW metrics = MetricsOf(hwnd, dc);
    RECT extent{0, 0, client.right, 0};
    DrawTextW(dc, text, length, &extent, flags);
    ReleaseDC(hwnd, dc);

    const int lineHeight = std::max(1L, metrics.tmHeight);
    return TextLayout{static_cast<int>((extent.bottom + lineHeight - 1) / lineHeight),
                      static_cast<int>(extent.right), static_cast<int>(extent.bottom)};
}

int MinimumChoiceHeight(const wxWindow* choice)
{
    const HWND hwnd = HwndOf(choice);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!GetComboBoxInfo(hwnd, &info))
        return 0;
    HDC dc = GetDC(hwnd);
    const TEXTMETRICW metrics = MetricsOf(hwnd, dc);
    ReleaseDC(hwnd, dc);
    // The frame and margins around the selection field, plus one line of the font.
    RECT window{};
    GetWindowRect(hwnd, &window);
    const int fieldHeight = info.rcItem.bottom - info.rcItem.top;
    return (window.bottom - window.top) - fieldHeight + metrics.tmHeight;
}

std::size_t LongestFieldText()
{
    // Windows' edit control takes a megabyte at once; Wine's, which runs these tests, takes
    // time quadratic in the length (64 KB: seven seconds), so eight kilobytes.
    return std::size_t{1} << 13;
}

struct Screenshot::Pixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> colours;
};

Screenshot::Screenshot(const wxWindow* dialog) : pixels(new Pixels)
{
    const wxPoint origin = dialog->ClientToScreen(wxPoint(0, 0));
    const wxSize size = dialog->GetClientSize();
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.x;
    info.bmiHeader.biHeight = -size.y;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        if (BitBlt(memory, 0, 0, size.x, size.y, screen, origin.x, origin.y, SRCCOPY)) {
            GdiFlush();
            const auto* bgrx = static_cast<const unsigned char*>(bits);
            pixels->width = size.x;
            pixels->height = size.y;
            pixels->colours.reserve(static_cast<std::size_t>(size.x) * size.y);
            for (int i = 0; i < size.x * size.y; ++i)
                pixels->colours.push_back(RGB(bgrx[4 * i + 2], bgrx[4 * i + 1], bgrx[4 * i]));
        }
        SelectObject(memory, previous);
    }
    if (bitmap)
        DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

Screenshot::~Screenshot() = default;

bool Screenshot::Valid() const
{
    return !pixels->colours.empty();
}

wxColour Screenshot::At(int x, int y) const
{
    const COLORREF colour = pixels->colours[static_cast<std::size_t>(y) * pixels->width + x];
    return wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Messages reach the hook on the thread that sends them; one counter watches at a time.
struct WriteCounter::Watch {
    std::vector<HWND> windows;
    std::vector<int> counts;
    std::vector<int> tooltipCounts;
    HHOOK hook = nullptr;
};

namespace {

WriteCounter::Watch* g_watch = nullptr;

// Counts one more write for the watched window, if it is one.
void CountFor(HWND window, std::vector<int>& counts)
{
    const auto found = std::find(g_watch->windows.begin(), g_watch->windows.end(), window);
    if (found != g_watch->windows.end())
        ++counts[static_cast<std::size_t>(found - g_watch->windows.begin())];
}

// A tooltip's text goes to the one tooltip control wx keeps, naming the tool by its window.
bool SetsToolText(UINT message)
{
    return message == TTM_ADDTOOLW || message == TTM_UPDATETIPTEXTW || message == TTM_SETTOOLINFOW;
}

} // namespace

WriteCounter::WriteCounter(const std::vector<wxWindow*>& watched) : watch(new Watch)
{
    for (wxWindow* window : watched)
        watch->windows.push_back(HwndOf(window));
    watch->counts.assign(watched.size(), 0);
    watch->tooltipCounts.assign(watched.size(), 0);
    g_watch = watch.get();
    watch->hook = SetWindowsHookExW(
        WH_CALLWNDPROC,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
            if (code == HC_ACTION && g_watch) {
                if (message->message == WM_SETTEXT || message->message == EM_REPLACESEL)
                    CountFor(message->hwnd, g_watch->counts);
                if (SetsToolText(message->message)) {
                    const auto* tool = reinterpret_cast<const TTTOOLINFOW*>(message->lParam);
                    if (tool->uFlags & TTF_IDISHWND)
                        CountFor(reinterpret_cast<HWND>(tool->uId), g_watch->tooltipCounts);
                }
            }
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, GetCurrentThreadId());
}

WriteCounter::~WriteCounter()
{
    if (watch->hook)
        UnhookWindowsHookEx(watch->hook);
    g_watch = nullptr;
}

std::vector<int> WriteCounter::Counts() const
{
    return watch->counts;
}

std::vector<int> WriteCounter::TooltipCounts() const
{
    return watch->tooltipCounts;
}

} // namespace native
