#pragma once
// The planner's exports from the command line, without a window, for scripts and tests:
//
//   orvenly-planner --scenario FILE --export-report OUT.html [--export-csv OUT.csv]
//                   [--export-svg OUT.svg] [--export-png OUT.png]
//
// The scenario is the twin's (--save-scenario writes one); without it the dialog's defaults. The
// table holds every model the scenario names, fewest disks first; the picture is of its first
// row. CSV, SVG and the report need no display; PNG starts the toolkit.

#include <optional>
#include <string>
#include <vector>

namespace orvenly::planner {

// The arguments as UTF-8, program name first. Empty when they ask for no export (the program
// then opens its window); else the exit status: 0, 2 for a usage error (the command line, the
// scenario, its catalogue), 3 for an export that could not be written. Called before the
// toolkit starts or after: for a PNG it starts the toolkit itself where it is not running.
std::optional<int> RunExportCommand(const std::vector<std::string>& arguments);

} // namespace orvenly::planner
