// Windows names a field after the static text created just before it, which here may be
// another field's message. Each field gets an accessible object of its own that answers with
// its name and message; role, value and state still come from the standard object Windows
// gives the control.

#include "planner/Accessibility.h"

#include <wx/access.h>
#include <wx/dataview.h>
#include <wx/window.h>

namespace orvenly::planner {

namespace {

class NamedField : public wxAccessible
{
public:
    NamedField(wxWindow* field, const wxString& name) : wxAccessible(field), name(name) {}

    void Describe(const wxString& text) { description = text; }

    wxAccStatus GetName(int childId, wxString* answer) override
    {
        if (childId != wxACC_SELF)
            return wxACC_NOT_IMPLEMENTED;
        *answer = name;
        return wxACC_OK;
    }

    wxAccStatus GetDescription(int childId, wxString* answer) override
    {
        if (childId != wxACC_SELF || description.empty())
            return wxACC_NOT_IMPLEMENTED;
        *answer = description;
        return wxACC_OK;
    }

private:
    wxString name;
    wxString description;
};

} // namespace

void NameField(wxWindow* field, const wxString& name, wxWindow* /*caption*/)
{
    // The window owns and deletes it.
    field->SetAccessible(new NamedField(field, name));
}

// The data view's own accessible object reads out its rows and takes its name from the window's:
// an object of ours in its place would hide the rows from screen readers.
void NameTable(wxDataViewCtrl* table, const wxString& name, wxWindow* /*caption*/)
{
    table->SetName(name);
}

void DescribeField(wxWindow* field, const wxString& description)
{
    if (auto* named = dynamic_cast<NamedField*>(field->GetAccessible()))
        named->Describe(description);
}

} // namespace orvenly::planner
