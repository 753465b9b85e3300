// orvenly-planner: the planning engine in a window of its own. With an export option it writes
// the files a scenario gives and exits without a window (planner/ExportCommand.h).
//
//   orvenly-planner [FILE]

#include "app/PlannerApp.h"

#include "cli/arguments.h"
#include "planner/Desktop.h"
#include "planner/ExportCommand.h"
#include "planner/PlannerFrame.h"

#include <CLI/CLI.hpp>

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <cstdio>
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
    const std::vector<std::string> arguments = orvenly::cli::Utf8Arguments(argc, argv);
    // Exports need no display: they are written before the toolkit starts.
    if (const std::optional<int> status = orvenly::planner::RunExportCommand(arguments))
        return *status;

    std::string file;
    std::string scenario;
    CLI::App app{"The Orvenly planner: every disk model side by side for the disks of one "
                 "aggregate.\nWith --export-report, --export-csv, --export-svg or --export-png "
                 "OUT it writes the\nfile for --scenario FILE (or the defaults) and exits "
                 "without a window.",
                 "orvenly-planner"};
    app.set_version_flag("--version", "orvenly-planner " ORVENLY_VERSION);
    app.add_option("FILE", file, "a scenario to open")->type_name("FILE");
    app.add_option("--scenario", scenario, "the same")->type_name("FILE")->excludes("FILE");
    std::vector<const char*> words;
    for (const std::string& argument : arguments)
        words.push_back(argument.c_str());
    try {
        app.parse(static_cast<int>(words.size()), words.data());
    } catch (const CLI::Success& helpOrVersion) {
        return app.exit(helpOrVersion);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "orvenly-planner: %s\nTry 'orvenly-planner --help'.\n", error.what());
        return 2;
    }

    wxApp::SetInstance(new PlannerApp(wxString::FromUTF8(file.empty() ? scenario : file)));
    // The arguments were read above: wxWidgets would read them in the C library's locale, where
    // a name outside ASCII is lost.
    int toolkitArgc = 1;
    return wxEntry(toolkitArgc, argv);
}
