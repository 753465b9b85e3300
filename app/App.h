#pragma once
// The application object: opens the one dialog and lets the toolkit's loop run.

#include <wx/app.h>

class TApp : public wxApp
{
public:
    ~TApp() override;

    bool OnInit() override;
    int OnExit() override;
};

wxDECLARE_APP(TApp);
