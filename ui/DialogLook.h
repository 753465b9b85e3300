#pragma once
// Adjustments that make the fixed layout fit the platform's theme without moving anything.

class wxWindow;

namespace orvenly {

// Gives the dialog the font its fixed layout was drawn for, before any control exists, so every
// control inherits it as its own default font.
void UseDialogFont(wxWindow* dialog);

// Trims the theme's inner padding of a control so its text fits the size it was given.
void FitControlToTheme(wxWindow* control);

} // namespace orvenly
