// Windows draws the headings and the selected row of its tables in the system's own colours,
// which its high-contrast settings and themes choose to read; what is left is room: the
// columns of figures as wide as what they show, so that they read at every scale.

#include "planner/TableLook.h"

#include "planner/msw/TableColumns.h"

#include <wx/window.h>

namespace orvenly::planner {

void KeepTableReadable(wxDataViewCtrl* table)
{
    FitColumnsToContent(table);
}

int HeadingRoom(const wxWindow* window, bool sorted)
{
    // The header's margins on both sides of the text, and the arrow beside the text of the
    // sorted column only: at 150 % on a screen 1280 wide, a sort arrow's room in every heading
    // was the room two columns needed.
    return window->FromDIP(sorted ? 32 : 14);
}

} // namespace orvenly::planner
