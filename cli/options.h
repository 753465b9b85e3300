#pragma once
// The twin's command line, and a saved scenario under it: read, checked and turned into one
// request. Options on the command line override the scenario's.

#include "planning/catalogue.h"
#include "planning/plan.h"
#include "planning/scenario.h"
#include "planning/simulation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvenly::cli {

// Exit statuses, as the manual page lists them.
inline constexpr int kExitMessage = 1;  // a bad input, or a target no total reaches
inline constexpr int kExitUsage = 2;    // the command line, a scenario or a catalogue file
inline constexpr int kExitOutput = 3;   // the output or a scenario could not be written whole

enum class Format { Text, Csv, Json };

struct Range {
    std::int32_t first;
    std::int32_t last;
};

struct Request {
    planning::PlanInputs plan;
    planning::DiskCatalogue catalogue;
    // One model, or every model with --disk all: indexes into the catalogue, in its order.
    std::vector<std::size_t> disks;
    bool allDisks = false;
    bool bothRaids = false;  // --raid all: each model in RAID-DP and RAID 4, side by side
    // --simulate: the cross-check by simulation of the plan's figures.
    std::optional<planning::SimulationSettings> simulation;
    std::optional<Range> range;
    Format format = Format::Text;
    bool breakdown = false;
    bool listDisks = false;
    // Where the run's inputs are to be saved, and what they are there (planning::ScenarioOfRun).
    std::optional<std::string> saveScenario;
    planning::Scenario scenario;
};

// Either a request, or the status to exit with (after help, the version or an error was
// printed).
struct ParsedRequest {
    std::optional<Request> request;
    int exitStatus = 0;
};

ParsedRequest ParseRequest(const std::vector<std::string>& arguments);

// A sweep prints one row per total; more rows than this is surely a typing error.
inline constexpr std::int64_t kLargestSweep = 1'000'000;

} // namespace orvenly::cli
