#pragma once
// Each figure says what it counts and from which inputs, so a planner never has to guess.

class wxWindow;

namespace orvenly {

// Static texts on the four results and the two RAID-group lines; they never show numbers.
void ExplainFigures(wxWindow* dialog);

} // namespace orvenly
