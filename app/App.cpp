#include "app/App.h"

#include "ui/ControlIds.h"
#include "ui/MainFrm.h"

wxIMPLEMENT_APP(TApp);

TApp::~TApp() = default;

bool TApp::OnInit()
{
    // The dialog replaces its construction title with "Orvenly" before it is ever shown.
    auto* dialog = new TMainFrm(nullptr, orvenly::ids::dialog, wxS("WxDialog1"));
    SetTopWindow(dialog);
    dialog->Show(true);
    return true;
}

int TApp::OnExit()
{
    return 0;
}
