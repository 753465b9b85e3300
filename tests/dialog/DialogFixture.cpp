#include "tests/dialog/DialogFixture.h"

#include "tests/dialog/EventLoop.h"
#include "tests/dialog/NativeWidgets.h"

#include <wx/app.h>


void DialogFixture::SetUp()
{
    dialog = new TMainFrm(nullptr, ids::dialog, wxS("WxDialog1"));
    dialog->Show(true);
    dialog->Raise();
    ASSERT_TRUE(WaitFor([this] { return dialog->IsShownOnScreen(); }));
    Settle();
}

void DialogFixture::TearDown()
{
    delete dialog;
    dialog = nullptr;
    Settle(20);
}

wxWindow* DialogFixture::Window(int id) const
{
    wxWindow* window = dialog->FindWindow(id);
    EXPECT_NE(window, nullptr) << "no control " << id;
    return window;
}

wxTextCtrl* DialogFixture::Text(int id) const
{
    return dynamic_cast<wxTextCtrl*>(Window(id));
}

wxChoice* DialogFixture::Choice(int id) const
{
    return dynamic_cast<wxChoice*>(Window(id));
}

wxStaticText* DialogFixture::Label(int id) const
{
    return dynamic_cast<wxStaticText*>(Window(id));
}

std::string DialogFixture::TextOf(int id) const
{
    return Text(id)->GetValue().utf8_string();
}

std::string DialogFixture::LabelOf(int id) const
{
    return Label(id)->GetLabel().utf8_string();
}

void DialogFixture::Edit(int id, const std::string& text)
{
    // SetValue replaces the text and sends the same text-updated event an edit does.
    Text(id)->SetValue(wxString::FromUTF8(text));
}

void DialogFixture::Pick(int id, int selection)
{
    // What the toolkit does when the user picks an item from the list.
    wxChoice* choice = Choice(id);
    choice->SetSelection(selection);
    wxCommandEvent event(wxEVT_CHOICE, id);
    event.SetEventObject(choice);
    event.SetInt(selection);
    event.SetString(choice->GetString(static_cast<unsigned>(selection)));
    choice->ProcessWindowEvent(event);
}

void DialogFixture::FocusAtEnd(int id)
{
    wxWindow* window = Window(id);
    // Without a window manager X sends keys to the window under the pointer.
    simulator.MouseMove(window->GetScreenRect().GetLeftTop() + wxPoint(3, 3));
    window->SetFocus();
    if (auto* text = dynamic_cast<wxTextCtrl*>(window))
        text->SetInsertionPointEnd();
    ASSERT_TRUE(WaitFor([this, id] { return HasKeyboardFocus(id); }));
}

void DialogFixture::TypeChar(int keyCode, int modifiers)
{
    simulator.Char(keyCode, modifiers);
    Settle(60);
}

void DialogFixture::TypeText(const char* text)
{
    simulator.Text(text);
    Settle(60);
}

bool DialogFixture::HasKeyboardFocus(int id) const
{
    return native::HasKeyboardFocus(dialog, Window(id));
}

int DialogFixture::KeyboardFocusId() const
{
    for (const wxWindow* child : dialog->GetChildren()) {
        if (HasKeyboardFocus(child->GetId()))
            return child->GetId();
    }
    return wxID_NONE;
}

bool DialogFixture::WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    return RunLoopUntil(condition, milliseconds);
}

void DialogFixture::Settle(int milliseconds)
{
    RunLoopFor(milliseconds);
}

bool DialogFixture::ResultsShown() const
{
    return Window(ids::txtUsableCapacity)->IsShown() && !Window(ids::lbStatus)->IsShown();
}
