#include "app/App.h"

#include "ui/MainFrm.h"

wxIMPLEMENT_APP(TApp);

namespace {

constexpr wxWindowID kDialogId = 1;

} // namespace

TApp::~TApp() = default;

bool TApp::OnInit()
{
    // The dialog replaces its construction title with "Orvenly" before it is ever shown.
    auto* dialog = new TMainFrm(nullptr, kDialogId, wxS("WxDialog1"));
    SetTopWindow(dialog);
    dialog->Show(true);
    return true;
}

int TApp::OnExit()
{
    return 0;
}
