#pragma once
// Runs the toolkit's event loop from inside a test, as the window would be left to itself:
// until a condition holds, or for a while.

#include <functional>

// False when the time ran out first.
bool RunLoopUntil(const std::function<bool()>& condition, int milliseconds);
void RunLoopFor(int milliseconds);
