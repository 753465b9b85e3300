#include "WidgetText.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include <cstring>

namespace orvenly {

namespace {

#ifdef __WXGTK__
// A single-line text control is a GtkEntry, whose text is already UTF-8: reading it directly
// saves two conversions per field and keystroke.
GtkEntry* EntryOf(const wxTextCtrl* field)
{
    GtkWidget* widget = static_cast<GtkWidget*>(field->GetHandle());
    return GTK_IS_ENTRY(widget) ? GTK_ENTRY(widget) : nullptr;
}
#endif

} // namespace

std::string FieldText(const wxTextCtrl* field)
{
#ifdef __WXGTK__
    if (GtkEntry* entry = EntryOf(field))
        return gtk_entry_get_text(entry);
#endif
    return ToModelText(field->GetValue());
}

void ShowText(wxTextCtrl* field, std::string_view utf8)
{
#ifdef __WXGTK__
    if (GtkEntry* entry = EntryOf(field)) {
        const char* shown = gtk_entry_get_text(entry);
        if (std::strlen(shown) == utf8.size() && std::memcmp(shown, utf8.data(), utf8.size()) == 0)
            return;
        field->ChangeValue(FromModelText(utf8));
        return;
    }
#endif
    const wxString text = FromModelText(utf8);
    if (field->GetValue() != text)
        field->ChangeValue(text);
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

void PendingLabels::Apply()
{
    for (const auto& [label, text] : pending) {
#ifdef __WXGTK__
        // The program's labels hold plain text, so GTK's text is the label; comparing UTF-8
        // saves a conversion for every unchanged line.
        GtkWidget* widget = static_cast<GtkWidget*>(label->GetHandle());
        if (GTK_IS_LABEL(widget) && text == gtk_label_get_text(GTK_LABEL(widget)))
            continue;
#endif
        const wxString shown = FromModelText(text);
        if (label->GetLabel() != shown)
            label->SetLabel(shown);
    }
    pending.clear();
}

} // namespace orvenly
