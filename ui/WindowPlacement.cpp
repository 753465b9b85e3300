#include "ui/WindowPlacement.h"

#include <wx/toplevel.h>

namespace orvenly {

namespace {

// A window manager that keeps refusing the size must not make the dialog ask forever.
constexpr int kMaxCorrections = 3;

} // namespace

void PlaceCentredAtOuterSize(wxTopLevelWindow* window, const wxPoint& initialPosition,
                             const wxSize& outerSize)
{
    // Pixels at 96 DPI, as wx counts them where it does not scale by itself (Windows).
    const wxSize scaled = window->FromDIP(outerSize);
    window->SetSize(initialPosition.x, initialPosition.y, scaled.x, scaled.y);
    window->Centre(wxBOTH);

    int correctionsLeft = kMaxCorrections;
    window->Bind(wxEVT_SIZE, [window, outerSize, correctionsLeft](wxSizeEvent& event) mutable {
        event.Skip();
        const wxSize wanted = window->FromDIP(outerSize);  // the screen's scale may have changed
        if (event.GetSize() == wanted || correctionsLeft == 0 || !window->IsShownOnScreen())
            return;
        --correctionsLeft;
        window->SetSize(wanted);
        window->Centre(wxBOTH);
    });
}

} // namespace orvenly
