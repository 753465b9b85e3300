#pragma once
// The dialog font on Windows. The fixed layout was drawn for an 8-point dialog font of its time;
// today's message fonts (Segoe UI 9 points, Tahoma 8.25 under Wine) are a little larger, so the
// face of the system's message font is used at the largest size at which the texts the layout
// leaves least room for still fit their places.

#include <wx/font.h>

class wxWindow;

namespace orvenly {

// Starting from systemFont's size, in quarter points, down to six points at most. Texts are
// measured at the window's DPI against their places scaled to it.
wxFont FitDialogFont(const wxWindow* window, const wxFont& systemFont);

// Whether every one of those texts fits its place in the font, at the window's DPI.
bool TightestTextsFit(const wxWindow* window, const wxFont& font);

} // namespace orvenly
