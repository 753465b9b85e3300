#pragma once
// The picture in the dialog's top-left corner, compiled in as XPM data at two scales.

#include <wx/bmpbndl.h>

namespace orvenly {

// The 232 x 167 picture and the same drawing at 464 x 334 for screens scaled by 2, so that a
// control on such a screen shows artwork made for it rather than the small one enlarged.
wxBitmapBundle Picture();

} // namespace orvenly
