// orvenly-cli: the dialog's calculation for scripts, and planning on top of it. The options are
// the dialog's inputs, with its defaults; the output is the dialog's texts, as lines, CSV or JSON,
// and where the disks and the capacity go.

#include "cli/options.h"
#include "cli/output.h"
#include "cli/plan_report.h"
#include "cli/report.h"
#include "planning/arguments.h"
#include "planning/files.h"
#include "planning/run.h"
#include "planning/plan_text.h"
#include "planning/printable.h"

#include <cstdio>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif
#include <deque>
#include <iostream>
#include <optional>
#include <string>

namespace {

using namespace orvenly;
using orvenly::cli::Format;

// A sweep's output goes out in pieces of about this size rather than all at once.
constexpr std::size_t kFlushBytes = 1 << 16;
// One calculation's JSON is spread over lines for a reader; a sweep's objects are one per line.
constexpr int kJsonIndent = 2;

const planning::DiskModelEntry& DiskOf(const cli::Request& request, std::size_t index)
{
    return request.catalogue.Disks()[request.disks[index]];
}

// Planning output (plain numbers, the breakdown) is asked for by --need, --disk all or
// --breakdown; otherwise the output is the dialog's texts as they always were.
bool Planning(const cli::Request& request)
{
    return request.breakdown || request.allDisks || request.bothRaids || request.plan.need ||
           request.plan.reliability;
}

bool ErrorsToTerminal()
{
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

// The simulation of a row's plan, with progress on standard error where that is a terminal.
std::optional<planning::SimulationResult> Simulated(const cli::Request& request, const planning::PlanRow& row)
{
    if (!request.simulation || !row.reliability)
        return std::nullopt;
    planning::SimulationProgress progress;
    if (ErrorsToTerminal()) {
        progress = [](std::uint64_t done, std::uint64_t total) {
            std::cerr << "\rsimulated " << done << " of " << total << (done == total ? "\n" : "") << std::flush;
        };
    }
    return planning::Simulate(row.reliability->input, *request.simulation, nullptr, progress);
}

void ListDisks(const cli::Request& request)
{
    const std::vector<planning::DiskModelEntry>& disks = request.catalogue.Disks();
    const bool ownDisks = disks.size() > kDiskCatalogue.size();
    bool prices = false;
    std::size_t nameWidth = 20;
    for (const planning::DiskModelEntry& disk : disks) {
        prices = prices || disk.price.has_value();
        nameWidth = std::max(nameWidth, planning::ShownWidth(planning::Printable(disk.name)));
    }
    const auto line = [&](const std::string& name, const std::string& rest) {
        std::string text = name;
        const std::size_t shown = planning::ShownWidth(name);
        text.append(nameWidth > shown ? nameWidth - shown : 0, ' ');
        cli::Write(text + rest + "\n");
    };
    char columns[128];
    std::snprintf(columns, sizeof columns, " %10s %12s %10s", "Base 2", "Right Size", "Raw");
    std::string header = columns;
    if (ownDisks)
        header += "  Class";
    if (prices)
        header += "      Price";
    line("Disk Size / Type", header);
    for (const planning::DiskModelEntry& disk : disks) {
        std::snprintf(columns, sizeof columns, " %10.1f %12.1f %10.1f", disk.capacities.base2Gb,
                      disk.capacities.rightSizedGb, disk.capacities.rawGb);
        std::string rest = columns;
        if (ownDisks) {
            const std::string name(planning::ClassName(disk.diskClass));
            rest += "  " + name + std::string(5 - std::min<std::size_t>(5, name.size()), ' ');
        }
        if (prices) {
            const std::string price = disk.price ? planning::MoneyText(*disk.price) : "-";
            rest += " " + std::string(10 - std::min<std::size_t>(10, price.size()), ' ') + price;
        }
        // Trailing blanks would only be noise.
        while (!rest.empty() && rest.back() == ' ')
            rest.pop_back();
        line(planning::Printable(disk.name), rest);
    }
}

// Every total of the range with the other inputs as they are: CSV rows under a header, or one
// JSON array with an object per line.
void Sweep(const cli::Request& request)
{
    const bool json = request.format == Format::Json;
    const bool planning = Planning(request);
    const planning::DiskModelEntry& disk = DiskOf(request, 0);
    const cli::Range& range = *request.range;
    planning::PlanInputs inputs = request.plan;
    const bool givenSize = inputs.groupSizeChoice == planning::GroupSizeChoice::Given;

    planning::JsonWriter writer;
    std::string out = json       ? "[\n"
                      : planning ? planning::PlanCsvHeader(OutputUnitFromSelection(inputs.unitSelection),
                                                           inputs.reliability)
                                 : cli::CsvHeader();
    for (std::int64_t count = range.first; count <= range.last; ++count) {
        inputs.total = std::to_string(count);
        const planning::PlanRow row =
            givenSize ? planning::PlanAtTotal(inputs, disk, inputs.total, inputs.groupSize, planning)
                      : planning::Plan(inputs, disk);
        if (json) {
            writer.Clear();
            cli::WriteJson(writer, row, inputs, planning);
            out += writer.Text();
            out += count < range.last ? ",\n" : "\n";
        } else {
            out += planning ? planning::PlanCsvRow(row, inputs) : cli::CsvRow(row.shown);
        }
        if (out.size() >= kFlushBytes) {
            cli::Write(out);
            out.clear();
        }
    }
    if (json)
        out += "]\n";
    cli::Write(out);
}

// One model: the calculation (at the total given or found), and with planning where its disks
// and capacity go.
int One(const cli::Request& request)
{
    const planning::PlanRow row = planning::Plan(request.plan, DiskOf(request, 0));
    const bool planning = Planning(request);
    const std::optional<planning::SimulationResult> simulation = Simulated(request, row);
    const planning::SimulationResult* simulated = simulation ? &*simulation : nullptr;
    switch (request.format) {
    case Format::Text:
        if (row.unreachable) {
            cli::Write(*row.unreachable + "\n");
            break;
        }
        cli::Write(cli::Report(row.shown));
        if (planning && planning::HasResult(row))
            cli::Write(cli::BreakdownText(row, request.plan));
        if (row.reliability && planning::HasResult(row)) {
            const std::optional<double> bound =
                request.plan.reliability ? request.plan.reliability->maxLossPercent : std::nullopt;
            cli::Write(planning::ReliabilityText(*row.reliability, bound, simulated));
        }
        if (row.outsideBound)
            cli::Write("\n" + *row.outsideBound + "\n");
        break;
    case Format::Csv:
        cli::Write(planning ? planning::PlanCsvHeader(OutputUnitFromSelection(request.plan.unitSelection),
                                                      request.plan.reliability) +
                                  planning::PlanCsvRow(row, request.plan)
                            : cli::CsvHeader() + cli::CsvRow(row.shown));
        break;
    case Format::Json: {
        planning::JsonWriter writer(kJsonIndent);
        cli::WriteJson(writer, row, request.plan, planning, simulated);
        cli::Write(writer.Text() + "\n");
        break;
    }
    }
    return planning::HasResult(row) && !row.outsideBound ? 0 : cli::kExitMessage;
}

// Every model: a table ordered by disks needed for text; catalogue order for CSV and JSON.
int Every(const cli::Request& request)
{
    planning::PlanRequest asked;
    asked.plan = request.plan;
    asked.disks = request.disks;
    asked.allDisks = request.allDisks;
    asked.bothRaids = request.bothRaids;
    const std::deque<planning::PlanRow> rows = planning::PlanEvery(asked, request.catalogue);
    std::vector<const planning::PlanRow*> shown;
    std::deque<std::optional<planning::SimulationResult>> simulations;
    // With a bound, a row counts only where it keeps within it.
    bool anyResult = false;
    for (const planning::PlanRow& row : rows) {
        shown.push_back(&row);
        anyResult = anyResult || (planning::HasResult(row) && !row.outsideBound);
        simulations.push_back(Simulated(request, row));
    }
    switch (request.format) {
    case Format::Text:
        cli::Write(cli::ComparisonText(shown, request.plan));
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (simulations[i])
                cli::Write(planning::Printable(shown[i]->disk->name) + ", " +
                           planning::RaidTypeName(shown[i]->evaluation.raidType) + ", simulated: " +
                           planning::SimulationSummary(*simulations[i]) + "\n");
        }
        break;
    case Format::Csv:
        cli::Write(planning::PlanCsv(shown, request.plan));
        break;
    case Format::Json: {
        std::string out = "[\n";
        planning::JsonWriter writer;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            writer.Clear();
            cli::WriteJson(writer, *shown[i], request.plan, true, simulations[i] ? &*simulations[i] : nullptr);
            out += writer.Text() + (i + 1 < shown.size() ? ",\n" : "\n");
        }
        cli::Write(out + "]\n");
        break;
    }
    }
    return anyResult ? 0 : cli::kExitMessage;
}

} // namespace

int main(int argc, char** argv)
{
    planning::PrepareConsole();
    cli::ParsedRequest parsed = cli::ParseRequest(planning::Utf8Arguments(argc, argv));
    if (!parsed.request)
        return parsed.exitStatus;
    const cli::Request& request = *parsed.request;

    if (request.saveScenario) {
        if (const std::optional<std::string> error = planning::WriteFileAtomically(
                *request.saveScenario, planning::ScenarioText(request.scenario))) {
            std::cerr << "orvenly-cli: --save-scenario " << planning::Printable(*request.saveScenario)
                      << ": cannot be written: " << *error << "\n";
            return cli::kExitOutput;
        }
    }

    int status = 0;
    if (request.listDisks)
        ListDisks(request);
    else if (request.range)
        Sweep(request);
    else if (request.allDisks || request.bothRaids)
        status = Every(request);
    else
        status = One(request);
    return cli::FinishOutput() ? status : cli::kExitOutput;
}
