#include "ui/WidgetText.h"

#include "ui/NativeText.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace orvenly {

std::string FieldText(const wxTextCtrl* field)
{
    if (std::optional<std::string> text = native::FieldText(field))
        return std::move(*text);
    return ToModelText(field->GetValue());
}

bool ShowText(wxTextCtrl* field, std::string_view utf8)
{
    if (const std::optional<bool> shows = native::FieldShows(field, utf8)) {
        if (*shows)
            return false;
        field->ChangeValue(FromModelText(utf8));
        return true;
    }
    const wxString text = FromModelText(utf8);
    if (field->GetValue() == text)
        return false;
    field->ChangeValue(text);
    return true;
}

wxString FromModelText(std::string_view utf8)
{
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

std::string ToModelText(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

void PendingLabels::Set(wxStaticText* label, std::string_view utf8)
{
    for (auto& [pendingLabel, pendingText] : pending) {
        if (pendingLabel == label) {
            pendingText.assign(utf8);
            return;
        }
    }
    pending.emplace_back(label, std::string(utf8));
}

void PendingLabels::Apply(void (*written)(wxWindow* label, const wxString& text))
{
    for (const auto& [label, text] : pending) {
        // Comparing UTF-8 where the platform can saves a conversion for every unchanged line.
        if (native::LabelShows(label, text).value_or(false))
            continue;
        const wxString shown = FromModelText(text);
        if (label->GetLabel() != shown) {
            label->SetLabel(shown);
            written(label, shown);
        }
    }
    pending.clear();
}

} // namespace orvenly
