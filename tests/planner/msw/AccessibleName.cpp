// Windows: the name Active Accessibility answers with for the window itself.

#include "tests/planner/PlannerFixture.h"

#include <wx/access.h>
#include <wx/window.h>

std::string AccessibleName(wxWindow* window)
{
    // A table makes its accessible object when it is first asked for one.
    wxAccessible* accessible = window->GetOrCreateAccessible();
    wxString name;
    if (!accessible || accessible->GetName(wxACC_SELF, &name) != wxACC_OK)
        return "";
    return name.utf8_string();
}
