#include "WindowPlacement.h"

#include <wx/toplevel.h>

namespace orvenly {

namespace {

// A window manager that keeps refusing the size must not make the dialog ask forever.
constexpr int kMaxCorrections = 3;

} // namespace

void PlaceCentredAtOuterSize(wxTopLevelWindow* window, const wxPoint& initialPosition,
                             const wxSize& outerSize)
{
    window->SetSize(initialPosition.x, initialPosition.y, outerSize.x, outerSize.y);
    window->Centre(wxBOTH);

    int correctionsLeft = kMaxCorrections;
    window->Bind(wxEVT_SIZE, [window, outerSize, correctionsLeft](wxSizeEvent& event) mutable {
        event.Skip();
        if (event.GetSize() == outerSize || correctionsLeft == 0 || !window->IsShownOnScreen())
            return;
        --correctionsLeft;
        window->SetSize(outerSize);
        window->Centre(wxBOTH);
    });
}

} // namespace orvenly
