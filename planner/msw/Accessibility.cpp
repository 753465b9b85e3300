// Windows names a field after the static text created just before it, which here may be
// another field's message. Each field gets an accessible object of its own that answers with
// its name and message; role, value and state still come from the standard object Windows
// gives the control.

#include "planner/Accessibility.h"

#include "planner/msw/FocusLook.h"

#include <wx/access.h>
#include <wx/dataview.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <windows.h>

#include <map>
#include <vector>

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
// table. The window looks for them itself: a caption's letter puts the focus in its field, a
// button's chooses the button. The menus keep their own letters.
struct Mnemonic {
    wxChar letter;
    wxWindow* field;
    wxRadioButton* radio;  // the caption, where it is a button of its own
};

// Each window's mnemonics, looked through by one handler of the window's.
std::map<wxWindow*, std::vector<Mnemonic>>& MnemonicsOf()
{
    static std::map<wxWindow*, std::vector<Mnemonic>> windows;
    return windows;
}

// Whether the key that Alt is held for was a caption's letter. The letter's key is taken from
// the system, but the system still sees Alt pressed and released with nothing between that it
// saw, and opens the menu bar at its first menu as if Alt alone had been pressed: the next Down
// or Enter then works a menu. That opening is refused while this is set.
bool mnemonicTaken = false;

bool RefuseMenuBarAfterMnemonic(wxWindowMSW* /*window*/, WXUINT /*message*/, WXWPARAM wParam, WXLPARAM /*lParam*/)
{
    if ((wParam & 0xFFF0) != SC_KEYMENU || !mnemonicTaken)
        return false;
    mnemonicTaken = false;
    return true;
}

bool Act(const Mnemonic& mnemonic)
{
    wxWindow* target = mnemonic.radio ? static_cast<wxWindow*>(mnemonic.radio) : mnemonic.field;
    if (!target->IsShownOnScreen() || !target->IsEnabled())
        return false;
    target->SetFocus();
    wxRadioButton* radio = mnemonic.radio;
    if (radio && !radio->GetValue()) {
        radio->SetValue(true);
        wxCommandEvent chosen(wxEVT_RADIOBUTTON, radio->GetId());
        chosen.SetEventObject(radio);
        chosen.SetInt(1);
        radio->ProcessWindowEvent(chosen);
    }
    return true;
}

void OnKeyInWindow(wxWindow* window, wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ALT) {
        // A new press of Alt starts afresh; one held down repeats.
        if (!event.IsAutoRepeat())
            mnemonicTaken = false;
        event.Skip();
        return;
    }
    if (event.GetModifiers() == wxMOD_ALT) {
        const int key = event.GetKeyCode();
        for (const Mnemonic& mnemonic : MnemonicsOf()[window]) {
            if (key == static_cast<int>(mnemonic.letter) && Act(mnemonic)) {
                mnemonicTaken = true;
                return;
            }
        }
    }
    // Any other key (a menu's letter among them) goes on to the system and the menus.
    mnemonicTaken = false;
    event.Skip();
}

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
    wxWindow* window = wxGetTopLevelParent(field);
    if (!letter || !window)
        return;
    static const bool registered = wxWindowMSW::MSWRegisterMessageHandler(WM_SYSCOMMAND, RefuseMenuBarAfterMnemonic);
    (void)registered;
    auto& windows = MnemonicsOf();
    if (windows.find(window) == windows.end()) {
        window->Bind(wxEVT_CHAR_HOOK, [window](wxKeyEvent& event) { OnKeyInWindow(window, event); });
        window->Bind(wxEVT_DESTROY, [window](wxWindowDestroyEvent& event) {
            event.Skip();
            if (event.GetEventObject() == window)
                MnemonicsOf().erase(window);
        });
    }
    windows[window].push_back({letter, field, radio});
}
} // namespace

void NameField(wxWindow* field, const wxString& name, wxWindow* caption)
{
    // The window owns and deletes it.
    field->SetAccessible(new NamedField(field, name));
    ActOnMnemonic(field, caption);
    ShowFocusOf(field);
}

// The data view's own accessible object reads out its rows and takes its name from the window's:
// an object of ours in its place would hide the rows from screen readers.
void NameTable(wxDataViewCtrl* table, const wxString& name, wxWindow* caption)
{
    table->SetName(name);
    ActOnMnemonic(table, caption);
    ShowFocusOf(table);
}

void LetPagesGo(wxNotebook* /*pages*/)
{
}

void DescribeField(wxWindow* field, const wxString& description)
{
    if (auto* named = dynamic_cast<NamedField*>(field->GetAccessible()))
        named->Describe(description);
}

} // namespace orvenly::planner
