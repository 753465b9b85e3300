// A single-line text control is a GtkEntry and a label a GtkLabel; both hold UTF-8.

#include "ui/NativeText.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <cstring>

namespace orvenly::native {

namespace {

GtkEntry* EntryOf(const wxTextCtrl* field)
{
    GtkWidget* widget = static_cast<GtkWidget*>(field->GetHandle());
    return GTK_IS_ENTRY(widget) ? GTK_ENTRY(widget) : nullptr;
}

} // namespace

std::optional<std::string> FieldText(const wxTextCtrl* field)
{
    if (GtkEntry* entry = EntryOf(field))
        return gtk_entry_get_text(entry);
    return std::nullopt;
}

std::optional<bool> FieldShows(const wxTextCtrl* field, std::string_view utf8)
{
    GtkEntry* entry = EntryOf(field);
    if (!entry)
        return std::nullopt;
    const char* shown = gtk_entry_get_text(entry);
    return std::strlen(shown) == utf8.size() && std::memcmp(shown, utf8.data(), utf8.size()) == 0;
}

std::optional<bool> LabelShows(const wxStaticText* label, std::string_view utf8)
{
    // The program's labels hold plain text, so GTK's text is the label.
    GtkWidget* widget = static_cast<GtkWidget*>(label->GetHandle());
    if (!GTK_IS_LABEL(widget))
        return std::nullopt;
    return utf8 == gtk_label_get_text(GTK_LABEL(widget));
}

} // namespace orvenly::native
