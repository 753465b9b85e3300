#pragma once
// The dialog font on Windows. The fixed layout was drawn for an 8-point dialog font of its time;
// today's message fonts (Segoe UI 9 points, Tahoma 8.25 under Wine) are a little larger, so the
// face of the system's message font is used at the largest size at which the texts the layout
// leaves least room for still fit their places.

#include <wx/font.h>

class wxWindow;

namespace orvenly {

// How wide a line of text is where it is drawn in the font at the window's DPI, from its first
// column to its last one with ink. A static control clips at its edge, and the drawn width may
// exceed the advance widths GDI reports by a pixel or more (an overhanging last glyph; Wine's
// rasterizer at small sizes).
int DrawnWidth(const wxWindow* window, const wxFont& font, const wxString& text);

// Starting from systemFont's size, in quarter points, down to six points at most. Texts are
// measured at the window's DPI against their places scaled to it.
wxFont FitDialogFont(const wxWindow* window, const wxFont& systemFont);

// Whether every one of those texts fits its place in the font, at the window's DPI, both as GDI
// measures it (a static control wraps by that) and as it is drawn.
bool TightestTextsFit(const wxWindow* window, const wxFont& font);

} // namespace orvenly
