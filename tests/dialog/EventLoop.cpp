#include "tests/dialog/EventLoop.h"

#include <wx/app.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>

bool RunLoopUntil(const std::function<bool()>& condition, int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        wxYield();
        wxMilliSleep(5);
    }
    return true;
}

void RunLoopFor(int milliseconds)
{
    RunLoopUntil([] { return false; }, milliseconds);
}

void RunLoopUntilIdle()
{
    // Bounded: a toolkit that keeps posting (a blinking caret, an animation) must not hold the
    // test up for ever.
    for (int round = 0; round < 100; ++round) {
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessPendingEvents();
        if (!wxTheApp->ProcessIdle() && !wxTheApp->Pending() && !wxTheApp->HasPendingEvents())
            return;
    }
}

bool RunLoopUntilStill(wxWindow* window,
                       const std::function<std::vector<unsigned char>()>& pixels,
                       int milliseconds)
{
    // A change of layout waits for the next frame (a sixtieth of a second) to be drawn: the
    // screen must hold for several frames, not for two reads in a row.
    constexpr auto kStill = std::chrono::milliseconds(80);
    std::vector<unsigned char> previous;
    auto since = std::chrono::steady_clock::now();
    return RunLoopUntil(
        [&] {
            if (!window->IsShownOnScreen())
                return false;
            RunLoopUntilIdle();
            // Draws now whatever is waiting to be drawn.
            window->Update();
            std::vector<unsigned char> now = pixels();
            const auto at = std::chrono::steady_clock::now();
            if (now.empty() || now != previous) {
                previous = std::move(now);
                since = at;
                return false;
            }
            return at - since >= kStill;
        },
        milliseconds);
}
