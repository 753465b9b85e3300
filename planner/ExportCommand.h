#pragma once
// The planner's command line, read once: a scenario to open, or exports written without a
// window, for scripts and tests:
//
//   orvenly-planner [FILE | --scenario FILE] [--export-report OUT.html] [--export-csv OUT.csv]
//                   [--export-svg OUT.svg] [--export-png OUT.png]
//
// The scenario is the twin's (--save-scenario writes one), read as the twin reads it; without it
// the dialog's defaults. The table holds every model the scenario names, fewest disks first; the
// picture is of its first row. CSV, SVG and the report need no display; PNG starts the toolkit.

#include <optional>
#include <string>
#include <vector>

namespace orvenly::planner {

// Exit statuses, as the manual page lists them.
inline constexpr int kExitUsage = 2;   // the command line, the scenario or its catalogue
inline constexpr int kExitOutput = 3;  // an export that could not be written

struct PlannerCommandLine {
    std::string scenario;  // UTF-8; empty for none
    // Where each export goes, by its option; empty where it is not asked for.
    std::string report;
    std::string csv;
    std::string svg;
    std::string png;

    bool Exports() const { return !report.empty() || !csv.empty() || !svg.empty() || !png.empty(); }
};

// The command line, or the status to exit with (after help, the version or a usage error was
// printed). The arguments are UTF-8, program name first.
struct PlannerCommandLineRead {
    std::optional<PlannerCommandLine> line;
    int exitStatus = 0;
};
PlannerCommandLineRead ReadPlannerCommandLine(const std::vector<std::string>& arguments);

// Writes the exports the command line asks for: 0, 2 for a usage error (two exports to one file,
// the scenario, its catalogue), 3 for an export that could not be written. Called before the
// toolkit starts or after: for a PNG it starts the toolkit itself where it is not running.
int RunExports(const PlannerCommandLine& line);

// Both in one, for a program that opens no window of its own otherwise: empty when the
// arguments name no export.
std::optional<int> RunExportCommand(const std::vector<std::string>& arguments);

} // namespace orvenly::planner
