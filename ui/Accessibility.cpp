#include "Accessibility.h"

#include <wx/window.h>

#include <gtk/gtk.h>

namespace orvenly {

namespace {

struct CaptionOf {
    int field;
    int caption;
};

// Every input and result, and the caption that names it on screen.
constexpr CaptionOf kCaptions[] = {
    {1018, 1030},  // Total Disks
    {1001, 1040},  // Disk Size / Type
    {1016, 1043},  // Spare Disks
    {1013, 1044},  // Disks Allocated for Root Volume
    {1004, 1046},  // Raid Group Type
    {1003, 1041},  // Output Unit Format
    {1022, 1031},  // Volume Reserve
    {1015, 1036},  // Raid Group Size
    {1014, 1038},  // WAFL Reserve
    {1012, 1045},  // Aggregate Reserve
    {1002, 1042},  // RG Output Based On
    {1019, 1009},  // Total Raw Capacity
    {1017, 1008},  // Total Base 2 Capacity
    {1020, 1010},  // Total Right Size  Capacity
    {1021, 1011},  // Usable Capacity
};

AtkObject* AccessibleOf(wxWindow* window)
{
    return gtk_widget_get_accessible(GTK_WIDGET(window->GetHandle()));
}

} // namespace

void NameFieldsByTheirCaptions(wxWindow* dialog)
{
    for (const CaptionOf& pair : kCaptions) {
        wxWindow* field = dialog->FindWindow(pair.field);
        wxWindow* caption = dialog->FindWindow(pair.caption);
        if (!field || !caption)
            continue;
        AtkObject* fieldAccessible = AccessibleOf(field);
        AtkObject* captionAccessible = AccessibleOf(caption);
        atk_object_set_name(fieldAccessible, caption->GetLabel().utf8_str());
        // Explicit relations keep GTK from adding the ones it derives from the mnemonic pairing.
        atk_object_add_relationship(fieldAccessible, ATK_RELATION_LABELLED_BY, captionAccessible);
        atk_object_add_relationship(captionAccessible, ATK_RELATION_LABEL_FOR, fieldAccessible);
    }
}

} // namespace orvenly
