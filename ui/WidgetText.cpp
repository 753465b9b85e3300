#include "WidgetText.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace orvenly {

void ShowText(wxTextCtrl* field, const wxString& text)
{
    if (field->GetValue() != text)
        field->ChangeValue(text);
}

void ShowLabel(wxStaticText* label, const wxString& text)
{
    if (label->GetLabel() != text)
        label->SetLabel(text);
}

std::string ToModelText(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

wxString FromModelText(std::string_view text)
{
    return wxString::FromUTF8(text.data(), text.size());
}

} // namespace orvenly
