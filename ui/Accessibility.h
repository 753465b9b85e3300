#pragma once
// Screen readers name each field after its own caption. GTK would otherwise pair every caption
// with the next focusable control in creation order, which in this dialog is often another
// field's ("WAFL Reserve" with the disk-type choice).

class wxWindow;

namespace orvenly {

// Gives the eleven inputs and four results the accessible name of their caption and a
// labelled-by relation to it (and the caption a label-for relation back). Nothing visible
// changes.
void NameFieldsByTheirCaptions(wxWindow* dialog);

} // namespace orvenly
