#pragma once
// Reading and writing the dialog's texts cheaply: a recalculation runs on every keystroke, and
// the toolkit should only lay out and repaint controls whose text really changes.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <wx/string.h>

class wxStaticText;
class wxTextCtrl;
class wxWindow;

namespace orvenly {

// A field's text as UTF-8, for the model.
std::string FieldText(const wxTextCtrl* field);

// Replaces a field's text when it differs, without a text event, so the program's own writes
// never start a recalculation. Says whether it wrote.
bool ShowText(wxTextCtrl* field, std::string_view utf8);

wxString FromModelText(std::string_view utf8);
std::string ToModelText(const wxString& text);

// Label texts decided during one recalculation. A line may be blanked and then refilled; only
// the final text is written, and only where it differs from what the label shows.
class PendingLabels
{
public:
    void Set(wxStaticText* label, std::string_view utf8);
    // Calls written(label, text) after each label it writes.
    void Apply(void (*written)(wxWindow* label, const wxString& text));

private:
    std::vector<std::pair<wxStaticText*, std::string>> pending;
};

} // namespace orvenly
