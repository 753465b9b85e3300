#pragma once
// Screen readers name each field after its own caption. Left to themselves, GTK pairs every
// caption with the next focusable control in creation order and Windows names a field after the
// label created just before it; in this dialog either is often another field's caption ("WAFL
// Reserve" with the disk-type choice, "%" with the WAFL reserve).

class wxWindow;

namespace orvenly {

// Gives the eleven inputs and four results the accessible name of their caption (and, where the
// platform has them, a labelled-by relation to it and a label-for relation back). Nothing
// visible changes.
void NameFieldsByTheirCaptions(wxWindow* dialog);

// Each port's half: tells that platform's screen readers that the caption names the field.
void NameAfterCaption(wxWindow* field, wxWindow* caption);

} // namespace orvenly
