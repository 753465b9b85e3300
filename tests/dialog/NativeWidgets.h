#pragma once
// What the dialog tests read from the platform's own widgets beyond what wxWidgets reports:
// keyboard focus, how a label's text was laid out, how tall a choice must be to show its text,
// the screen's pixels and which widgets were written. One source per platform (gtk/, msw/).

#include <wx/colour.h>

#include <cstddef>
#include <memory>
#include <vector>

class wxWindow;

namespace native {

// Settles, before the toolkit starts, what simulated input needs.
void PrepareForSimulatedInput();

// Whether the platform's keyboard focus is in the control or inside it (a choice reached with
// Tab may keep it on an inner part that wx does not track).
bool HasKeyboardFocus(const wxWindow* dialog, const wxWindow* control);

// How the platform laid out a label's text: its lines and the extent they take.
struct TextLayout {
    int lines;
    int width;
    int height;
};
TextLayout LayoutOf(const wxWindow* label);

// The least height at which the platform shows a choice's text whole.
int MinimumChoiceHeight(const wxWindow* choice);

// The longest text a test writes into a field in one go, in bytes.
std::size_t LongestFieldText();

// The dialog's client area as the screen shows it.
class Screenshot
{
public:
    explicit Screenshot(const wxWindow* dialog);
    ~Screenshot();
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    bool Valid() const;
    wxColour At(int x, int y) const;

private:
    struct Pixels;
    std::unique_ptr<Pixels> pixels;
};

// Counts what really reached each watched text field or label while it lives, its text and its
// tooltip: the platform's own change notifications and messages, not wx's.
class WriteCounter
{
public:
    explicit WriteCounter(const std::vector<wxWindow*>& watched);
    ~WriteCounter();
    WriteCounter(const WriteCounter&) = delete;
    WriteCounter& operator=(const WriteCounter&) = delete;

    // Writes per watched window, in the order given.
    std::vector<int> Counts() const;
    std::vector<int> TooltipCounts() const;

    struct Watch;  // the platform's bookkeeping

private:
    std::unique_ptr<Watch> watch;
};

} // namespace native
