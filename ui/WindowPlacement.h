#pragma once
// Keeps a fixed-size top-level window at its outer size, centred, even where a window manager
// learns the frame's extents only after the first show.

#include <wx/gdicmn.h>

class wxTopLevelWindow;

namespace orvenly {

// Sizes and centres the window now, and again when the toolkit later reports another outer
// size for it (it does so once, under some window managers, when the real frame extents arrive
// after the first show and it has placed the window at 0, 0 with a guessed frame).
void PlaceCentredAtOuterSize(wxTopLevelWindow* window, const wxPoint& initialPosition,
                             const wxSize& outerSize);

} // namespace orvenly
