// Windows names a field after the static text created just before it. Each field gets an
// accessible object of its own that answers with its caption's text; everything else (role,
// value, state) still comes from the standard object Windows gives the control.

#include "ui/Accessibility.h"

#include <wx/access.h>
#include <wx/window.h>

namespace orvenly {

namespace {

class CaptionNamed : public wxAccessible
{
public:
    // Captions never change their text, so the name is taken once.
    CaptionNamed(wxWindow* field, const wxString& name) : wxAccessible(field), name(name) {}

    wxAccStatus GetName(int childId, wxString* answer) override
    {
        if (childId != wxACC_SELF)
            return wxACC_NOT_IMPLEMENTED;
        *answer = name;
        return wxACC_OK;
    }

private:
    wxString name;
};

} // namespace

void NameAfterCaption(wxWindow* field, wxWindow* caption)
{
    // The window owns and deletes it.
    field->SetAccessible(new CaptionNamed(field, caption->GetLabel()));
}

} // namespace orvenly
