#pragma once
// Adjustments that make the fixed layout fit the platform's theme without changing it.

class wxSize;
class wxWindow;

namespace orvenly {

// Settles, before any control exists, what the fixed layout needs from the platform: above all
// the font it was drawn for, which every control then inherits as its own default font.
void PrepareFixedLayout(wxWindow* dialog);

// Fits a control just created at its place and size from the control table (tableSize) to the
// platform: trims the theme's inner padding or frame so its text fits the size it was given, and
// scales it to the screen where the platform leaves that to the program.
void FitControlToTheme(wxWindow* control, const wxSize& tableSize);

// GTK measures a new label with the theme's font: the dialog's own font reaches the widget only
// once it is styled for its first showing. So each self-sizing label of the dialog is sized to
// its text again then, to be exactly as large as the text it shows. Fixed-size labels keep
// their area.
void FitLabelsToTextWhenShown(wxWindow* dialog);

} // namespace orvenly
