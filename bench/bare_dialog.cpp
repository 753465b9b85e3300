// A yardstick for start-up time and memory: a dialog of the same size with the same 46 kinds of
// control in the same places, and nothing else — no model, no handlers, no recalculation.

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "picture.xpm"

namespace {

enum Kind { Line, Label, Box, Choice, Input, Output, Picture };

struct Place {
    Kind kind;
    int x, y, w, h;
};

// The dialog's controls in creation order, by kind and place only.
const Place kPlaces[] = {
    {Line, 16, 230, 521, -1},    {Label, 255, 484, 269, 16},  {Box, 255, 465, 281, 46},
    {Choice, 141, 432, 172, 21}, {Label, 16, 436, -1, -1},    {Label, 18, 484, 216, 16},
    {Box, 12, 464, 237, 46},     {Label, 282, 202, -1, -1},   {Choice, 405, 200, 130, 21},
    {Label, 247, 294, -1, -1},   {Input, 141, 290, 100, 24},  {Label, 16, 290, -1, -1},
    {Choice, 405, 110, 130, 21}, {Choice, 141, 200, 130, 21}, {Label, 389, 72, -1, -1},
    {Output, 157, 345, 92, 24},  {Label, 16, 345, -1, -1},    {Input, 405, 247, 130, 24},
    {Label, 280, 254, -1, -1},   {Label, 520, 294, -1, -1},   {Label, 247, 250, -1, -1},
    {Label, 375, 49, -1, -1},    {Label, 90, 18, 385, 31},    {Output, 413, 375, 92, 24},
    {Label, 280, 375, -1, -1},   {Output, 157, 375, 92, 24},  {Label, 16, 375, -1, -1},
    {Output, 413, 345, 92, 24},  {Label, 280, 345, -1, -1},   {Box, 8, 327, 533, 79},
    {Input, 141, 247, 100, 24},  {Label, 16, 254, -1, -1},    {Label, 16, 207, -1, -1},
    {Input, 403, 290, 111, 24},  {Label, 280, 290, -1, -1},   {Input, 405, 153, 130, 24},
    {Label, 282, 160, 117, 29},  {Input, 141, 153, 130, 24},  {Label, 16, 160, -1, -1},
    {Label, 282, 114, -1, -1},   {Input, 141, 110, 130, 24},  {Label, 16, 114, -1, -1},
    {Box, 8, 93, 533, 228},      {Label, 21, 355, 503, 31},   {Box, 8, 413, 533, 104},
    {Picture, 8, 8, 75, 81},
};

class BareApp : public wxApp
{
public:
    bool OnInit() override
    {
        auto* dialog = new wxDialog(nullptr, 1, "Bare", wxDefaultPosition, wxDefaultSize,
                                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX);
        wxArrayString items;
        items.Add("Item one");
        items.Add("Item two");
        int id = 1001;
        for (const Place& place : kPlaces) {
            const wxPoint position(place.x, place.y);
            const wxSize size(place.w, place.h);
            switch (place.kind) {
            case Line: new wxStaticLine(dialog, id, position, size); break;
            case Label: new wxStaticText(dialog, id, "Caption text", position, size); break;
            case Box: new wxStaticBox(dialog, id, "Frame", position, size); break;
            case Choice: new wxChoice(dialog, id, position, size, items); break;
            case Input: new wxTextCtrl(dialog, id, "14", position, size); break;
            case Output: new wxTextCtrl(dialog, id, "", position, size, wxTE_READONLY); break;
            case Picture:
                new wxStaticBitmap(dialog, id, wxBitmap(pictureXpm), position, size);
                break;
            }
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
