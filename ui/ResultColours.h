#pragma once
// The colours of the four totals, the same in every theme.

#include <wx/colour.h>
#include <wx/window.h>

namespace orvenly {

// The totals stand out on a fixed light grey (RGB 192, 192, 192), so their text cannot take the
// theme's colour: a dark theme's white reads at 1.8:1 on it. Black reads at 11.5:1, the most any
// colour reaches on that grey, and is what the light themes draw there anyway.
inline void ColourAsResult(wxWindow* field)
{
    field->SetBackgroundColour(*wxLIGHT_GREY);
    field->SetForegroundColour(*wxBLACK);
}

} // namespace orvenly
