// orvenly-planner: the planning engine in a window of its own. Its command line is read once
// (planner/ExportCommand.h): with an export option it writes the files a scenario gives and
// exits without a window; else it opens the window, on the scenario named.
//
//   orvenly-planner [FILE | --scenario FILE] [--export-... OUT]

#include "app/PlannerApp.h"

#include "planner/Desktop.h"
#include "planner/ExportCommand.h"
#include "planner/PlannerFrame.h"
#include "planning/arguments.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <optional>
#include <string>
#include <vector>

PlannerApp::PlannerApp(const wxString& scenario) : scenario(scenario) {}

bool PlannerApp::OnInit()
{
    using namespace orvenly::planner;
    FollowDesktopConventions();
    // wxWidgets deletes it on exit.
    wxConfigBase::Set(OpenSettings().release());

    PlannerPaths paths;
    paths.ownCatalogue = UserConfigFolder() + wxFileName::GetPathSeparator() + wxS("disks.json");
    paths.twin = ProgramBesideThis(wxS("orvenly-cli"));
    paths.calculator = ProgramBesideThis(wxS("orvenly"));
    auto* frame = new PlannerFrame(paths);
    SetTopWindow(frame);
    frame->Show();
    if (!scenario.empty()) {
        if (const std::optional<wxString> error = frame->OpenScenario(scenario))
            wxMessageBox(*error, wxS("Cannot Open the Scenario"), wxOK | wxICON_ERROR, frame);
    }
    return true;
}

int main(int argc, char** argv)
{
    using namespace orvenly;
    const planner::PlannerCommandLineRead read =
        planner::ReadPlannerCommandLine(planning::Utf8Arguments(argc, argv));
    if (!read.line)
        return read.exitStatus;
    // Exports need no display: they are written before the toolkit starts.
    if (read.line->Exports())
        return planner::RunExports(*read.line);

    wxApp::SetInstance(new PlannerApp(wxString::FromUTF8(read.line->scenario)));
    // The arguments were read above: wxWidgets would read them in the C library's locale, where
    // a name outside ASCII is lost.
    int toolkitArgc = 1;
    return wxEntry(toolkitArgc, argv);
}
