// GTK pairs every caption with the next focusable control in creation order; the names and
// relations set here say which caption is whose whatever the order.

#include "planner/Accessibility.h"

#include <wx/window.h>

#include <gtk/gtk.h>

namespace orvenly::planner {

namespace {

AtkObject* AccessibleOf(wxWindow* window)
{
    return gtk_widget_get_accessible(GTK_WIDGET(window->GetHandle()));
}

} // namespace

void NameField(wxWindow* field, const wxString& name, wxWindow* caption)
{
    AtkObject* accessible = AccessibleOf(field);
    atk_object_set_name(accessible, name.utf8_str());
    if (!caption)
        return;
    AtkObject* captionAccessible = AccessibleOf(caption);
    // Explicit relations keep GTK from adding the ones it derives from the mnemonic pairing.
    atk_object_add_relationship(accessible, ATK_RELATION_LABELLED_BY, captionAccessible);
    atk_object_add_relationship(captionAccessible, ATK_RELATION_LABEL_FOR, accessible);
}

void DescribeField(wxWindow* field, const wxString& description)
{
    atk_object_set_description(AccessibleOf(field), description.utf8_str());
}

} // namespace orvenly::planner
