#pragma once
// Where a platform's widgets already keep their text as UTF-8, the dialog reads and compares it
// there, saving two conversions per field and keystroke. Where they do not, these answer "no
// shortcut" and the caller goes through wxString.

#include <optional>
#include <string>
#include <string_view>

class wxStaticText;
class wxTextCtrl;

namespace orvenly::native {

// The field's text as UTF-8, straight from the widget.
std::optional<std::string> FieldText(const wxTextCtrl* field);

// Whether the field or label shows exactly these UTF-8 bytes.
std::optional<bool> FieldShows(const wxTextCtrl* field, std::string_view utf8);
std::optional<bool> LabelShows(const wxStaticText* label, std::string_view utf8);

} // namespace orvenly::native
