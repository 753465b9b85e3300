// Windows: the dialog font is fitted to the layout (DialogFont.h), the places of the control
// table are scaled to the screen, and boxes and labels are kept from covering each other.

#include "ui/DialogLook.h"

#include "ui/msw/DialogFont.h"

#include <wx/choice.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <windows.h>

#include <algorithm>

namespace orvenly {

namespace {

// A closed choice is as tall as its selection field and the combo box's frame. wx leaves the
// field to the system when the height asked equals its own best guess, and the system then
// derives it from the font: set it so that the whole is the height the layout gives the choice.
void KeepChoiceHeight(wxWindow* choice, int height)
{
    const HWND hwnd = static_cast<HWND>(choice->GetHandle());
    const auto outerHeight = [hwnd] {
        RECT rect{};
        ::GetWindowRect(hwnd, &rect);
        return static_cast<int>(rect.bottom - rect.top);
    };
    const int field = static_cast<int>(::SendMessageW(hwnd, CB_GETITEMHEIGHT, WPARAM(-1), 0));
    const int frame = outerHeight() - field;
    ::SendMessageW(hwnd, CB_SETITEMHEIGHT, WPARAM(-1), height - frame);
    // The frame may not be the same at every field height; correct once by what is left.
    if (const int missing = height - outerHeight())
        ::SendMessageW(hwnd, CB_SETITEMHEIGHT, WPARAM(-1), height - frame + missing);
}

// A label sized to its text as it is drawn, not only as GDI measures it. The size is kept as the
// label's best size too, which it stays until its text or font changes.
wxSize SizeToText(wxWindow* label)
{
    label->InvalidateBestSize();
    wxSize size = label->GetBestSize();
    size.x = std::max(size.x, DrawnWidth(label, label->GetFont(), label->GetLabel()));
    label->CacheBestSize(size);
    return size;
}

// Scales a control's place and, unless it is a label sized to its text, its size. The label's
// own font already follows the screen, and with it the label's size.
void ScaleControl(wxWindow* control, const wxSize& size, const wxDPIChangedEvent* change)
{
    const auto scale = [control, change](const wxSize& value) {
        return change ? change->Scale(value) : control->FromDIP(value);
    };
    const wxPoint place = control->GetPosition();
    const wxSize scaledPlace = scale(wxSize(place.x, place.y));
    const bool sizedToText =
        dynamic_cast<wxStaticText*>(control) && !control->HasFlag(wxST_NO_AUTORESIZE);
    wxSize scaledSize = sizedToText ? SizeToText(control) : scale(size);
    if (scaledSize.y == wxDefaultCoord)  // a line keeps the thickness Windows gives it
        scaledSize.y = control->GetSize().y;
    // Resized, Wine's edit control puts its caret back at the start; keep it where it was.
    auto* field = dynamic_cast<wxTextCtrl*>(control);
    const long insertionPoint = field ? field->GetInsertionPoint() : 0;
    control->SetSize(scaledPlace.x, scaledPlace.y, scaledSize.x, scaledSize.y);
    if (field)
        field->SetInsertionPoint(insertionPoint);
    if (dynamic_cast<wxChoice*>(control))
        KeepChoiceHeight(control, scaledSize.y);
}

// wx paints a static box's border strips over whatever sibling lies in them, and the RAID-group
// lines start right on their boxes' left edges. Every control inside a box is created before
// it, so it lies above the box; a box that clips its siblings leaves them alone.
void PaintAroundItsContents(wxWindow* box)
{
    const HWND hwnd = static_cast<HWND>(box->GetHandle());
    ::SetWindowLongPtrW(hwnd, GWL_STYLE, ::GetWindowLongPtrW(hwnd, GWL_STYLE) | WS_CLIPSIBLINGS);
    ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

} // namespace

void PrepareFixedLayout(wxWindow* dialog)
{
    dialog->SetFont(FitDialogFont(dialog, wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)));

    // Moved to a monitor of another scale, wx gives every control a font for it; the places and
    // sizes follow here. The window's own size follows the size Windows proposes.
    dialog->Bind(wxEVT_DPI_CHANGED, [dialog](wxDPIChangedEvent& event) {
        event.Skip();
        for (wxWindow* control : dialog->GetChildren())
            ScaleControl(control, control->GetSize(), &event);
    });
}

void FitControlToTheme(wxWindow* control, const wxSize& tableSize)
{
    // The table's places are pixels at 96 DPI, and Windows scales nothing for a program that
    // declares itself aware of each monitor's DPI.
    ScaleControl(control, tableSize, nullptr);
    if (dynamic_cast<wxStaticBox*>(control))
        PaintAroundItsContents(control);
}

void FitLabelsToTextWhenShown(wxWindow* /*dialog*/)
{
    // A Windows label measures its text with its own font when it is created.
}

} // namespace orvenly
