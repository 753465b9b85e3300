#pragma once
// Real key events through the window system, for whichever control has the keyboard focus: the
// one keyboard of the dialog's and the planner's tests. Each key is waited on until the program
// has handled it (its release has reached one of the program's windows, which happens only
// after its press and all the press set off), however long a loaded machine takes, rather than
// for a fixed while; a key that is never handled fails the test, naming the key.

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>

class KeyboardDriver
{
public:
    KeyboardDriver();
    ~KeyboardDriver();
    KeyboardDriver(const KeyboardDriver&) = delete;
    KeyboardDriver& operator=(const KeyboardDriver&) = delete;

    // One key (a character or a WXK_ code) with its modifiers (wxMOD_*).
    void Press(int keyCode, int modifiers = wxMOD_NONE);
    // Printable text, one key per character, with Shift where a US keyboard needs it.
    void Type(const char* text);
    // Home, then Shift+End: selects all of a field's text on every platform, where Ctrl+A does
    // not in Windows' edit controls.
    void SelectAll();
    // Moves the pointer and waits until the window system has it there: without a window
    // manager X sends keys to the window under the pointer.
    void MovePointer(const wxPoint& screen);

    // Keys whose release the program has handled since the driver was made.
    unsigned long Handled() const;

private:
    // The counts of keys seen before one is sent.
    struct Mark {
        unsigned long releases;
        unsigned long presses;
    };
    Mark MarkNow() const;
    void WaitUntilHandled(const Mark& before, int keyCode, int modifiers);

    class Releases;
    std::unique_ptr<Releases> releases;
    wxUIActionSimulator simulator;
};

// Waits, on the event loop, until `count` has moved past `before`: the event a test waits on
// after input that makes a window recalculate. False when the time ran out first.
bool WaitForCountPast(const std::function<unsigned long()>& count, unsigned long before,
                      int milliseconds = 10000);
