#pragma once
// The planner's application object: opens the one window, with the scenario named on the
// command line when there is one.

#include <wx/app.h>
#include <wx/string.h>

class PlannerApp : public wxApp
{
public:
    // `scenario`: the file to open at start, or empty.
    explicit PlannerApp(const wxString& scenario);

    bool OnInit() override;

private:
    wxString scenario;
};
