// orvenly-planner: the planning engine in a window of its own. With --export-csv (or
// --export-svg, --export-report) it writes the files a scenario gives and exits, without a
// window and without needing a display: scripts and tests use it so.
//
//   orvenly-planner [FILE]
//   orvenly-planner [--scenario FILE] --export-csv OUT [--export-svg OUT] [--export-report OUT]

#include "app/PlannerApp.h"

#include "cli/arguments.h"
#include "planner/Desktop.h"
#include "planner/PlannerFrame.h"
#include "planner/comparison.h"
#include "planner/exports.h"
#include "planning/files.h"

#include <CLI/CLI.hpp>

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/msgdlg.h>

#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace orvenly;

// Exit statuses, as the twin's: a bad input, a bad file or command line, a file not written.
constexpr int kExitMessage = 1;
constexpr int kExitUsage = 2;
constexpr int kExitOutput = 3;

struct PlannerCommand {
    std::string scenario;  // empty: none
    std::vector<std::pair<planner::ExportKind, std::string>> exports;
};

std::string OwnCatalogueFile()
{
    return (planner::UserConfigFolder() + wxFileName::GetPathSeparator() + "disks.json").utf8_string();
}

int Fail(int status, const std::string& message)
{
    std::cerr << "orvenly-planner: " << message << "\n";
    return status;
}

// The files a scenario gives, as the window would export them after opening it.
int RunExports(const PlannerCommand& command, char* program)
{
    // Only the toolkit's base: the folders and names, no display.
    wxApp::SetInstance(new wxAppConsole);
    int argc = 1;
    char* argv[] = {program, nullptr};
    wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk())
        return Fail(kExitUsage, "cannot initialise wxWidgets");
    planner::FollowDesktopConventions();

    // Without a scenario, the inputs the window opens with.
    planning::Scenario values = planner::ScenarioOf(planner::DefaultForm());
    std::string catalogueFile = OwnCatalogueFile();
    bool own = true;
    if (!command.scenario.empty()) {
        const planning::ScenarioRead read = planning::ReadScenario(command.scenario);
        if (!read.scenario)
            return Fail(kExitUsage, read.error);
        values = *read.scenario;
        if (const std::string* named = values.Find("catalogue")) {
            catalogueFile = planner::CataloguePath(*named, command.scenario);
            own = false;
        }
    }
    const planner::CatalogueInUse catalogue = planner::LoadCatalogue(catalogueFile, own);
    if (catalogue.error && !own)
        return Fail(kExitUsage, command.scenario + ": key \"catalogue\": " + catalogue.error->Text());
    if (catalogue.error)
        std::cerr << "orvenly-planner: your own disks are left out: " << catalogue.error->Text() << "\n";

    const planner::Comparison comparison = planner::Compare(values, catalogue.catalogue);
    if (comparison.problem)
        return Fail(kExitMessage, (command.scenario.empty() ? std::string("the defaults") : command.scenario) +
                                      ": " + comparison.problem->message);
    for (const auto& [kind, file] : command.exports) {
        const planner::ExportResult result = planner::ExportText(kind, comparison, std::string());
        if (!result.text)
            return Fail(kExitUsage, file + ": " + result.error);
        if (const std::optional<std::string> error = planning::WriteFileAtomically(file, *result.text))
            return Fail(kExitOutput, file + ": cannot be written: " + *error);
    }
    return 0;
}

} // namespace

PlannerApp::PlannerApp(const wxString& scenario) : scenario(scenario) {}

bool PlannerApp::OnInit()
{
    planner::FollowDesktopConventions();
    // wxWidgets deletes it on exit.
    wxConfigBase::Set(planner::OpenSettings().release());

    planner::PlannerPaths paths;
    paths.ownCatalogue = wxString::FromUTF8(OwnCatalogueFile());
    paths.twin = planner::ProgramBesideThis(wxS("orvenly-cli"));
    paths.calculator = planner::ProgramBesideThis(wxS("orvenly"));
    auto* frame = new planner::PlannerFrame(paths);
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
    const std::vector<std::string> arguments = cli::Utf8Arguments(argc, argv);
    PlannerCommand command;
    std::string file;
    std::string csv;
    std::string svg;
    std::string report;
    CLI::App app{"The Orvenly planner: every disk model side by side for the disks of one aggregate.\n"
                 "With an export option it writes the file and exits without a window.",
                 "orvenly-planner"};
    app.set_version_flag("--version", "orvenly-planner " ORVENLY_VERSION);
    app.add_option("FILE", file, "a scenario to open")->type_name("FILE");
    app.add_option("--scenario", command.scenario, "the scenario to export (or to open)")->type_name("FILE");
    app.add_option("--export-csv", csv, "write every model's plan as CSV")->type_name("OUT");
    app.add_option("--export-svg", svg, "write the capacity picture as SVG")->type_name("OUT");
    app.add_option("--export-report", report, "write a report as HTML")->type_name("OUT");
    std::vector<const char*> words;
    for (const std::string& argument : arguments)
        words.push_back(argument.c_str());
    try {
        app.parse(static_cast<int>(words.size()), words.data());
    } catch (const CLI::Success& helpOrVersion) {
        return app.exit(helpOrVersion);
    } catch (const CLI::ParseError& error) {
        return Fail(kExitUsage, std::string(error.what()) + "\nTry 'orvenly-planner --help'.");
    }
    if (!file.empty() && !command.scenario.empty())
        return Fail(kExitUsage, "FILE and --scenario name the same thing: give one");
    if (command.scenario.empty())
        command.scenario = file;
    for (const auto& [kind, out] : {std::pair{planner::ExportKind::Csv, csv},
                                    std::pair{planner::ExportKind::Svg, svg},
                                    std::pair{planner::ExportKind::Report, report}}) {
        if (!out.empty())
            command.exports.emplace_back(kind, out);
    }
    if (!command.exports.empty())
        return RunExports(command, argv[0]);

    wxApp::SetInstance(new PlannerApp(wxString::FromUTF8(command.scenario)));
    // The arguments were read above; wxWidgets would read them in the C library's locale.
    int toolkitArgc = 1;
    return wxEntry(toolkitArgc, argv);
}
