#pragma once
// Each figure says what it counts and from which inputs, so a planner never has to guess. Its
// tooltip also carries the whole figure: the largest totals and layouts outgrow their fields.

class wxString;
class wxWindow;

namespace orvenly {

// The explanations alone, on the four results and the two RAID-group lines.
void ExplainFigures(wxWindow* dialog);

// For a figure whose text has just changed: its tooltip becomes that whole text, on a line of its
// own above the explanation (the explanation alone while the figure is empty). Any other window
// is left as it is.
void ShowWholeFigure(wxWindow* window, const wxString& shown);

} // namespace orvenly
