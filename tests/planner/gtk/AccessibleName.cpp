// GTK: the name screen readers get over AT-SPI, from the widget's ATK object.

#include "tests/planner/PlannerFixture.h"

#include <wx/window.h>

#include <gtk/gtk.h>

std::string AccessibleName(wxWindow* window)
{
    const char* name = atk_object_get_name(gtk_widget_get_accessible(GTK_WIDGET(window->GetHandle())));
    return name ? name : "";
}
