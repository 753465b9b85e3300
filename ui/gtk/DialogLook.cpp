// GTK's default theme and font are roomier than the fixed layout was drawn for. Rather than move
// or resize anything, the dialog uses a smaller font and its choices lose some inner padding.

#include "ui/DialogLook.h"

#include <wx/choice.h>
#include <wx/font.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace orvenly {

namespace {

// At 7.5 points DejaVu Sans, GTK's usual "Sans", fits every caption in the 123 pixels before its
// field, the root-volume caption on two lines in 117 x 29, and a typical RAID-group proposal in
// its 269-pixel line.
constexpr double kDialogPointSize = 7.5;

// GtkComboBox asks for 34 pixels; the choices have 21. Without vertical padding and minimum
// height its text fits.
constexpr char kCompactChoiceName[] = "orvenly-compact-choice";
constexpr char kCompactChoiceCss[] =
    "#orvenly-compact-choice button {"
    "  padding-top: 0; padding-bottom: 0; min-height: 0;"
    "}"
    "#orvenly-compact-choice cellview { min-height: 0; }";

void InstallCompactChoiceStyle()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, kCompactChoiceCss, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(),
                                              GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

} // namespace

void PrepareFixedLayout(wxWindow* dialog)
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetFractionalPointSize(kDialogPointSize);
    dialog->SetFont(font);
}

void FitControlToTheme(wxWindow* control, const wxSize& /*tableSize*/)
{
    if (!dynamic_cast<wxChoice*>(control))
        return;
    InstallCompactChoiceStyle();
    gtk_widget_set_name(GTK_WIDGET(control->GetHandle()), kCompactChoiceName);
}

void FitLabelsToTextWhenShown(wxWindow* dialog)
{
    dialog->Bind(wxEVT_SHOW, [dialog](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown())
            return;
        for (wxWindow* child : dialog->GetChildren()) {
            if (dynamic_cast<wxStaticText*>(child) && !child->HasFlag(wxST_NO_AUTORESIZE)) {
                child->InvalidateBestSize();
                child->SetSize(child->GetBestSize());
            }
        }
    });
}

} // namespace orvenly
