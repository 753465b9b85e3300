// GTK pairs every caption with the next focusable control in creation order; ATK names and
// relations set here take its place.

#include "ui/Accessibility.h"

#include <wx/window.h>

#include <gtk/gtk.h>

namespace orvenly {

namespace {

AtkObject* AccessibleOf(wxWindow* window)
{
    return gtk_widget_get_accessible(GTK_WIDGET(window->GetHandle()));
}

} // namespace

void NameAfterCaption(wxWindow* field, wxWindow* caption)
{
    AtkObject* fieldAccessible = AccessibleOf(field);
    AtkObject* captionAccessible = AccessibleOf(caption);
    atk_object_set_name(fieldAccessible, caption->GetLabel().utf8_str());
    // Explicit relations keep GTK from adding the ones it derives from the mnemonic pairing.
    atk_object_add_relationship(fieldAccessible, ATK_RELATION_LABELLED_BY, captionAccessible);
    atk_object_add_relationship(captionAccessible, ATK_RELATION_LABEL_FOR, fieldAccessible);
}

} // namespace orvenly
