#pragma once
// A freshly constructed and shown main dialog per test, with helpers to reach its controls by
// identifier and to drive it with real X input.

#include "ui/ControlIds.h"
#include "ui/MainFrm.h"

#include "tests/dialog/Keyboard.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/app.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>

namespace ids = orvenly::ids;

class DialogFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    wxWindow* Window(int id) const;
    wxTextCtrl* Text(int id) const;
    wxChoice* Choice(int id) const;
    wxStaticText* Label(int id) const;

    std::string TextOf(int id) const;
    std::string LabelOf(int id) const;
    unsigned long Recalculations() const { return dialog->RecalculationCount(); }

    // What a user changes through the keyboard or the mouse, as the toolkit reports it.
    void Edit(int id, const std::string& text);
    void Pick(int id, int selection);

    // Real key events through the window system, for the focused control, each waited on until
    // the dialog has handled it (the keyboard driver).
    void FocusAtEnd(int id);
    void TypeChar(int keyCode, int modifiers = wxMOD_NONE) { keys.Press(keyCode, modifiers); }
    // Printable text, with Shift where a US keyboard needs it.
    void TypeText(const char* text) { keys.Type(text); }
    // Whether the platform's keyboard focus is in this control (wx does not track it for a
    // choice that was reached with Tab, whose focus sits on an inner button on GTK).
    bool HasKeyboardFocus(int id) const;
    int KeyboardFocusId() const;  // wxID_NONE when no control has it

    // Runs the event loop until the condition holds or the time is up.
    bool WaitFor(const std::function<bool()>& condition, int milliseconds = 2000);
    // Until the dialog has recalculated since the count was `before`.
    bool WaitForRecalculation(unsigned long before);
    // Until nothing is left for the event loop to do.
    void Settle();
    // Until the screen shows the dialog drawn and holding still, for a capture of it; fails the
    // test when it never does.
    void WaitUntilDrawn();

    // Whether the dialog shows the four totals rather than a message.
    bool ResultsShown() const;

    TMainFrm* dialog = nullptr;
    KeyboardDriver keys;
    // For the pointer; keys go through `keys`.
    wxUIActionSimulator simulator;
};
