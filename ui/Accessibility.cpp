/*
 * Walks the caption table and passes each field and caption found in the dialog to the platform's
 * NameAfterCaption.
 */
#include "ui/Accessibility.h"

#include "ui/FieldCaptions.h"

#include <wx/window.h>

namespace orvenly {

void NameFieldsByTheirCaptions(wxWindow* dialog)
{
    for (const CaptionOf& pair : kFieldCaptions) {
        wxWindow* field = dialog->FindWindow(pair.field);
        wxWindow* caption = dialog->FindWindow(pair.caption);
        // A pair with either window missing is skipped silently, so the controls must exist before
        // this runs.
        if (field && caption)
            NameAfterCaption(field, caption);
    }
}

} // namespace orvenly
