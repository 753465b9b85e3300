#pragma once
// Runs the toolkit's event loop from inside a test, as the window would be left to itself:
// until a condition holds, until nothing is left to do, or until the screen holds still.

#include <functional>
#include <vector>

class wxWindow;

// False when the time ran out first.
bool RunLoopUntil(const std::function<bool()>& condition, int milliseconds);
// For a while, whatever happens: where time itself is what is waited for (two clicks apart by
// more than the double-click interval), or in a program that shows a window to a person; never
// in place of an event.
void RunLoopFor(int milliseconds);
// Until no event is waiting and nothing queued for later is left, idle time included.
void RunLoopUntilIdle();

// Until the window has drawn all it was asked to and the screen shows it unchanged for a few
// frames running: what a capture of it needs, however long painting takes. `pixels` reads the
// screen (empty while it cannot). False when the time ran out first.
bool RunLoopUntilStill(wxWindow* window,
                       const std::function<std::vector<unsigned char>()>& pixels,
                       int milliseconds = 20000);
