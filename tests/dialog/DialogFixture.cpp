#include "tests/dialog/DialogFixture.h"

#include "tests/dialog/EventLoop.h"
#include "tests/dialog/NativeWidgets.h"

#include <wx/app.h>

#include <vector>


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
    Settle();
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
    keys.MovePointer(window->GetScreenRect().GetLeftTop() + wxPoint(3, 3));
    window->SetFocus();
    if (auto* text = dynamic_cast<wxTextCtrl*>(window))
        text->SetInsertionPointEnd();
    ASSERT_TRUE(WaitFor([this, id] { return HasKeyboardFocus(id); }));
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

bool DialogFixture::WaitForRecalculation(unsigned long before)
{
    return WaitForCountPast([this] { return Recalculations(); }, before);
}

void DialogFixture::Settle()
{
    RunLoopUntilIdle();
}

void DialogFixture::WaitUntilDrawn()
{
    const auto pixels = [this] {
        std::vector<unsigned char> bytes;
        const native::Screenshot shot(dialog);
        if (!shot.Valid())
            return bytes;
        const wxSize size = dialog->GetClientSize();
        bytes.reserve(static_cast<std::size_t>(size.x) * size.y * 3);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const wxColour c = shot.At(x, y);
                bytes.insert(bytes.end(), {c.Red(), c.Green(), c.Blue()});
            }
        }
        return bytes;
    };
    EXPECT_TRUE(RunLoopUntilStill(dialog, pixels)) << "the dialog's pixels never held still";
}

bool DialogFixture::ResultsShown() const
{
    return Window(ids::txtUsableCapacity)->IsShown() && !Window(ids::lbStatus)->IsShown();
}
