#pragma once
// Adjustments that make the fixed layout fit the platform's theme without moving anything.

class wxWindow;

namespace orvenly {

// Gives the dialog the font its fixed layout was drawn for, before any control exists, so every
// control inherits it as its own default font.
void UseDialogFont(wxWindow* dialog);

// Trims the theme's inner padding of a control so its text fits the size it was given.
void FitControlToTheme(wxWindow* control);

// GTK measures a new label with the theme's font: the dialog's own font reaches the widget only
// once it is styled for its first showing. So each self-sizing label of the dialog is sized to
// its text again then, to be exactly as large as the text it shows. Fixed-size labels keep
// their area.
void FitLabelsToTextWhenShown(wxWindow* dialog);

} // namespace orvenly
