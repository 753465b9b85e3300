#include "tests/dialog/Keyboard.h"

#include "tests/dialog/EventLoop.h"

#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>


namespace {

// Generous: a key is handled in milliseconds, but a loaded machine or an emulator can take
// seconds; only a key that never arrives should fail.
constexpr int kKeyTimeout = 10000;  // milliseconds

bool IsModifier(int keyCode)
{
    switch (keyCode) {
    case WXK_SHIFT:
    case WXK_ALT:
    case WXK_CONTROL:
    case WXK_WINDOWS_LEFT:
    case WXK_WINDOWS_RIGHT:
    case WXK_WINDOWS_MENU:
    case WXK_NONE:
        return true;
    default:
        return false;
    }
}

} // namespace

// Counts the keys other than modifiers that reach the program: their presses (each comes first
// to its top-level window as a char hook) and their releases. The simulator releases a modifier
// after its key, so only the key itself marks the key handled.
class KeyboardDriver::Releases : public wxEventFilter
{
public:
    Releases() { wxEvtHandler::AddFilter(this); }
    ~Releases() override { wxEvtHandler::RemoveFilter(this); }
    Releases(const Releases&) = delete;
    Releases& operator=(const Releases&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type != wxEVT_KEY_UP && type != wxEVT_CHAR_HOOK)
            return Event_Skip;
        if (IsModifier(static_cast<wxKeyEvent&>(event).GetKeyCode()))
            return Event_Skip;
        if (type == wxEVT_KEY_UP) {
            ++count;
        } else {
            ++presses;
            auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
            pressedIn = window ? wxGetTopLevelParent(window) : nullptr;
        }
        return Event_Skip;
    }

    // A key that closes its window (Escape in a dialog) is released where the program no longer
    // listens, or in windows a modal one has disabled: its press is then all there is to see.
    bool PressClosedItsWindow() const { return !pressedIn || !pressedIn->IsShown(); }

    unsigned long count = 0;
    unsigned long presses = 0;
    wxWeakRef<wxWindow> pressedIn;
};

KeyboardDriver::KeyboardDriver() : releases(new Releases) {}

KeyboardDriver::~KeyboardDriver() = default;

unsigned long KeyboardDriver::Handled() const
{
    return releases->count;
}

void KeyboardDriver::Press(int keyCode, int modifiers)
{
    const Mark mark = MarkNow();
    simulator.Char(keyCode, modifiers);
    WaitUntilHandled(mark, keyCode, modifiers);
}

void KeyboardDriver::Type(const char* text)
{
    for (const char* c = text; *c; ++c) {
        const char one[] = {*c, '\0'};
        const Mark mark = MarkNow();
        // The simulator's own text typing decides where Shift is needed.
        simulator.Text(one);
        WaitUntilHandled(mark, static_cast<unsigned char>(*c), wxMOD_NONE);
    }
}

void KeyboardDriver::SelectAll()
{
    Press(WXK_HOME);
    Press(WXK_END, wxMOD_SHIFT);
}

void KeyboardDriver::MovePointer(const wxPoint& screen)
{
    simulator.MouseMove(screen);
    const auto there = [&] {
        int x = 0;
        int y = 0;
        wxGetMousePosition(&x, &y);
        return wxPoint(x, y) == screen;
    };
    if (!RunLoopUntil(there, kKeyTimeout)) {
        ADD_FAILURE() << "the pointer did not reach (" << screen.x << "," << screen.y
                      << ") within " << kKeyTimeout << " ms";
    }
}

KeyboardDriver::Mark KeyboardDriver::MarkNow() const
{
    return {releases->count, releases->presses};
}

void KeyboardDriver::WaitUntilHandled(const Mark& before, int keyCode, int modifiers)
{
    const auto handled = [&] {
        return releases->count != before.releases ||
               (releases->presses != before.presses && releases->PressClosedItsWindow());
    };
    if (!RunLoopUntil(handled, kKeyTimeout)) {
        ADD_FAILURE() << "key " << keyCode << " (modifiers " << modifiers
                      << ") was not handled within " << kKeyTimeout << " ms";
    }
    // Whatever the key queued for later runs before the test reads the window.
    RunLoopUntilIdle();
}

bool WaitForCountPast(const std::function<unsigned long()>& count, unsigned long before,
                      int milliseconds)
{
    // Unsigned difference: a count that wrapped still moved.
    return RunLoopUntil([&] { return count() - before != 0; }, milliseconds);
}
