// A yardstick for start-up time and memory: a dialog of the same size with the same 46 controls,
// texts, fonts and picture in the same places, and nothing of the program itself: no model, no
// validators, no handlers, no recalculation. Written independently of the program's own tables.

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "res/picture.xpm"

namespace {

enum Kind { Line, Label, Box, Choice, Input, Output, Picture };
enum Font { Normal, Bold, Header };

struct Place {
    Kind kind;
    int x, y, w, h;
    const char* text;  // items separated by '|'
    Font font;
};

// clang-format off
const Place kPlaces[] = {
    {Line, 16, 230, 521, -1, "", Normal},
    {Label, 255, 484, 269, 16, "0 Raid Group(s) of Size 28 and 1 RAID group of size 10", Normal},
    {Box, 255, 465, 281, 46, "Best RG Size Values Based on Selection", Bold},
    {Choice, 141, 432, 172, 21, "Optimal Capacity|NetApp Recommendations", Normal},
    {Label, 16, 436, -1, -1, "RG Output Based On", Normal},
    {Label, 18, 484, 216, 16, "Default - 16 , Max - 28 , Min - 3", Normal},
    {Box, 12, 464, 237, 46, "NetApp Recommended RG Size Values", Bold},
    {Label, 282, 202, -1, -1, "Output Unit Format", Normal},
    {Choice, 405, 200, 130, 21, "GB|TB", Normal},
    {Label, 247, 294, -1, -1, "%", Normal},
    {Input, 141, 290, 100, 24, "10", Normal},
    {Label, 16, 290, -1, -1, "WAFL Reserve", Normal},
    {Choice, 405, 110, 130, 21, "72 GB FC|144GB FC|300GB SAS|450GB SAS|600GB SAS|900GB SAS|1.2TB SAS|500GB SATA|750GB SATA|1TB SATA|2TB SATA|3TB SATA X308A|3TB SATA X478A|4TB SATA X477A|4TB SATA X480A|100GB SSD X441A-R5|100GB SSD X442A-R5|200GB SSD", Normal},
    {Choice, 141, 200, 130, 21, "Raid-DP|Raid 4", Normal},
    {Label, 389, 72, -1, -1, "(orvenly@example.org)", Normal},
    {Output, 157, 345, 92, 24, "1008.00 GB", Normal},
    {Label, 16, 345, -1, -1, "Total Raw Capacity", Normal},
    {Input, 405, 247, 130, 24, "14", Normal},
    {Label, 280, 254, -1, -1, "Raid Group Size", Normal},
    {Label, 520, 294, -1, -1, "%", Normal},
    {Label, 247, 250, -1, -1, "%", Normal},
    {Label, 375, 49, -1, -1, "- The Orvenly developers", Normal},
    {Label, 90, 18, 385, 31, "Orvenly 2.1", Header},
    {Output, 413, 375, 92, 24, "363.34 GB", Normal},
    {Label, 280, 375, -1, -1, "Usable Capacity", Bold},
    {Output, 157, 375, 92, 24, "929.60 GB", Normal},
    {Label, 16, 375, -1, -1, "Total Right Size  Capacity", Normal},
    {Output, 413, 345, 92, 24, "966.00 GB", Normal},
    {Label, 280, 345, -1, -1, "Total Base 2 Capacity", Normal},
    {Box, 8, 327, 533, 79, "Usable Space", Bold},
    {Input, 141, 247, 100, 24, "20", Normal},
    {Label, 16, 254, -1, -1, "Volume Reserve", Normal},
    {Label, 16, 207, -1, -1, "Raid Group Type", Normal},
    {Input, 403, 290, 111, 24, "5", Normal},
    {Label, 280, 290, -1, -1, "Aggregate Reserve", Normal},
    {Input, 405, 153, 130, 24, "2", Normal},
    {Label, 282, 160, 117, 29, "Disks Allocated for Root Volume", Normal},
    {Input, 141, 153, 130, 24, "2", Normal},
    {Label, 16, 160, -1, -1, "Spare Disks", Normal},
    {Label, 282, 114, -1, -1, "Disk Size / Type", Normal},
    {Input, 141, 110, 130, 24, "14", Normal},
    {Label, 16, 114, -1, -1, "Total Disks", Normal},
    {Box, 8, 93, 533, 228, "Input", Bold},
    {Label, 21, 355, 503, 31, "lbStatus", Normal},
    {Box, 8, 413, 533, 104, "Raid Group Size Estimator", Bold},
    {Picture, 8, 8, 75, 81, "", Normal},
};
// clang-format on

void SetFontOf(wxWindow* control, Font kind)
{
    if (kind == Normal)
        return;
    wxFont font = control->GetFont();
    font.SetWeight(wxFONTWEIGHT_BOLD);
    if (kind == Header)
        font.SetPointSize(16);
    control->SetFont(font);
}

class BareApp : public wxApp
{
public:
    bool OnInit() override
    {
        auto* dialog = new wxDialog(nullptr, 1, "Bare", wxDefaultPosition, wxDefaultSize,
                                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX);
        wxFont dialogFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        dialogFont.SetFractionalPointSize(7.5);
        dialog->SetFont(dialogFont);
        int id = 1001;
        for (const Place& place : kPlaces) {
            const wxPoint position(place.x, place.y);
            const wxSize size(place.w, place.h);
            wxWindow* control = nullptr;
            switch (place.kind) {
            case Line: control = new wxStaticLine(dialog, id, position, size); break;
            case Label: control = new wxStaticText(dialog, id, place.text, position, size); break;
            case Box: control = new wxStaticBox(dialog, id, place.text, position, size); break;
            case Choice: {
                auto* choice = new wxChoice(dialog, id, position, size, wxSplit(place.text, '|', '\0'));
                choice->SetSelection(0);
                control = choice;
                break;
            }
            case Input: control = new wxTextCtrl(dialog, id, place.text, position, size, wxBORDER_NONE); break;
            case Output:
                control = new wxTextCtrl(dialog, id, place.text, position, size, wxTE_READONLY);
                control->SetBackgroundColour(*wxLIGHT_GREY);
                break;
            case Picture:
                control = new wxStaticBitmap(dialog, id, wxBitmap(pictureXpm), position, size);
                break;
            }
            SetFontOf(control, place.font);
            ++id;
        }
        dialog->SetTitle("Orvenly");
        dialog->SetSize(561, 559);
        dialog->Centre(wxBOTH);
        dialog->Bind(wxEVT_CLOSE_WINDOW, [dialog](wxCloseEvent&) { dialog->Destroy(); });
        SetTopWindow(dialog);
        dialog->Show(true);
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP(BareApp);
