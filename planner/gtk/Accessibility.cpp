// GTK pairs every caption with the next focusable control in creation order; the names and
// relations set here say which caption is whose whatever the order.

#include "planner/Accessibility.h"

#include <wx/control.h>
#include <wx/dataview.h>
#include <wx/notebook.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace orvenly::planner {

namespace {

AtkObject* AccessibleOf(GtkWidget* widget)
{
    return gtk_widget_get_accessible(widget);
}

AtkObject* AccessibleOf(wxWindow* window)
{
    return AccessibleOf(GTK_WIDGET(window->GetHandle()));
}

// The part of a field that takes the keyboard focus, where that is a widget inside it: the
// entry of a combo box one can type into, the tree of a data view. A screen reader reads that
// part when the focus comes to it. Null where the field has no such part.
GtkWidget* FocusedPart(wxWindow* field)
{
    GtkWidget* widget = GTK_WIDGET(field->GetHandle());
    if (!GTK_IS_BIN(widget))
        return nullptr;
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
    return child && gtk_widget_get_can_focus(child) ? child : nullptr;
}

void Name(AtkObject* accessible, const wxString& name, AtkObject* caption)
{
    atk_object_set_name(accessible, name.utf8_str());
    if (!caption)
        return;
    // Explicit relations keep GTK from adding the ones it derives from the mnemonic pairing.
    atk_object_add_relationship(accessible, ATK_RELATION_LABELLED_BY, caption);
    atk_object_add_relationship(caption, ATK_RELATION_LABEL_FOR, accessible);
}

} // namespace

void NameField(wxWindow* field, const wxString& name, wxWindow* caption)
{
    AtkObject* captionAccessible = caption ? AccessibleOf(caption) : nullptr;
    // A caption that is a control itself (the radio buttons that pick the question) is read as
    // its text without the colon that marks it as a caption.
    if (caption && GTK_IS_RADIO_BUTTON(caption->GetHandle())) {
        wxString spoken = wxControl::RemoveMnemonics(caption->GetLabel());
        spoken.EndsWith(wxS(":"), &spoken);
        atk_object_set_name(captionAccessible, spoken.utf8_str());
    }
    Name(AccessibleOf(field), name, captionAccessible);
    if (GtkWidget* part = FocusedPart(field))
        Name(AccessibleOf(part), name, captionAccessible);
}

namespace {

// A caption's mnemonic reaches the widget after it, which for a table is the pane its rows
// scroll in: the rows take the focus instead, where the arrow keys move through them.
gboolean FocusRows(GtkWidget* /*pane*/, gboolean /*cycling*/, gpointer rows)
{
    gtk_widget_grab_focus(GTK_WIDGET(rows));
    return TRUE;
}

} // namespace

// GTK's own object for the table answers for its rows; a name changes nothing else of it.
void NameTable(wxDataViewCtrl* table, const wxString& name, wxWindow* caption)
{
    NameField(table, name, caption);
    if (GtkWidget* rows = FocusedPart(table))
        g_signal_connect(GTK_WIDGET(table->GetHandle()), "mnemonic-activate", G_CALLBACK(FocusRows), rows);
}

// A page being taken out is first told to a listening screen reader, which asks for its state;
// GTK answers by looking the page's tab up in the notebook it has just left, and says on the
// terminal that it is not there. Without tabs it looks for none. Nobody sees the window by now.
void LetPagesGo(wxNotebook* pages)
{
    gtk_notebook_set_show_tabs(GTK_NOTEBOOK(pages->GetHandle()), FALSE);
}

void DescribeField(wxWindow* field, const wxString& description)
{
    atk_object_set_description(AccessibleOf(field), description.utf8_str());
    if (GtkWidget* part = FocusedPart(field))
        atk_object_set_description(AccessibleOf(part), description.utf8_str());
}

} // namespace orvenly::planner
