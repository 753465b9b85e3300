// Construction and the two handlers of the dialog; the recalculation has files of its own.

#include "ui/MainFrm.h"

#include "ui/DialogLook.h"

TMainFrm::TMainFrm(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, wxS("dialog"))
{
    orvenly::PrepareFixedLayout(this);
    CreateControls();
    FillDiskTypes();
}

TMainFrm::~TMainFrm() = default;

void TMainFrm::OnInputChanged(wxCommandEvent& /*event*/)
{
    Recalculate();
}

void TMainFrm::OnCloseWindow(wxCloseEvent& /*event*/)
{
    // The default handling would only hide a modeless dialog and keep the program running.
    Destroy();
}
