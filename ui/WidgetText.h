#pragma once
// Writes into a widget only when the text really changes: a recalculation on every keystroke
// should not make GTK lay out and repaint controls whose text stayed the same.

#include <string>
#include <string_view>

class wxStaticText;
class wxTextCtrl;
class wxString;

namespace orvenly {

// Without raising a text event, so the program's own writes never start a recalculation.
void ShowText(wxTextCtrl* field, const wxString& text);
void ShowLabel(wxStaticText* label, const wxString& text);

// The model works on UTF-8; its own texts are plain ASCII.
std::string ToModelText(const wxString& text);
wxString FromModelText(std::string_view text);

} // namespace orvenly
