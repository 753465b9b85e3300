// Windows names a field after the static text created just before it, which here may be
// another field's message. Each field gets an accessible object of its own that answers with
// its name and message; role, value and state still come from the standard object Windows
// gives the control.

#include "planner/Accessibility.h"

#include <wx/access.h>
#include <wx/dataview.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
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

// Windows acts on a caption's mnemonic by asking the caption's parent to move the focus as a
// dialog would, which a panel in a frame does not do, and looks only among that panel's
// controls: Alt and a caption's letter reached nothing, and a question's button nothing from the
// table. The frame looks for them itself: a caption's letter puts the focus in its field, a
// button's chooses the button. The menus keep their own letters.
void ActOnMnemonic(wxWindow* field, wxWindow* caption)
{
    auto* text = dynamic_cast<wxStaticText*>(caption);
    auto* radio = dynamic_cast<wxRadioButton*>(caption);
    if (!text && !radio)
        return;
    const wxString label = caption->GetLabel();
    wxChar letter = 0;
    for (std::size_t at = 0; at + 1 < label.size(); ++at) {
        if (label[at] != '&')
            continue;
        if (label[at + 1] != '&') {
            letter = static_cast<wxChar>(wxToupper(label[at + 1]));
            break;
        }
        ++at;  // "&&" is an ampersand
    }
    wxWindow* frame = wxGetTopLevelParent(field);
    if (!letter || !frame)
        return;
    frame->Bind(wxEVT_CHAR_HOOK, [field, radio, letter](wxKeyEvent& event) {
        wxWindow* target = radio ? static_cast<wxWindow*>(radio) : field;
        if (event.GetModifiers() != wxMOD_ALT || event.GetKeyCode() != static_cast<int>(letter) ||
            !target->IsShownOnScreen() || !target->IsEnabled()) {
            event.Skip();
            return;
        }
        target->SetFocus();
        if (radio && !radio->GetValue()) {
            radio->SetValue(true);
            wxCommandEvent chosen(wxEVT_RADIOBUTTON, radio->GetId());
            chosen.SetEventObject(radio);
            chosen.SetInt(1);
            radio->ProcessWindowEvent(chosen);
        }
    });
}

} // namespace

void NameField(wxWindow* field, const wxString& name, wxWindow* caption)
{
    // The window owns and deletes it.
    field->SetAccessible(new NamedField(field, name));
    ActOnMnemonic(field, caption);
}

// The data view's own accessible object reads out its rows and takes its name from the window's:
// an object of ours in its place would hide the rows from screen readers.
void NameTable(wxDataViewCtrl* table, const wxString& name, wxWindow* caption)
{
    table->SetName(name);
    ActOnMnemonic(table, caption);
}

void DescribeField(wxWindow* field, const wxString& description)
{
    if (auto* named = dynamic_cast<NamedField*>(field->GetAccessible()))
        named->Describe(description);
}

} // namespace orvenly::planner
