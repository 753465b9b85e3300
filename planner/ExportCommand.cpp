#include "planner/ExportCommand.h"

#include "planner/Exports.h"
#include "planning/catalogue.h"
#include "planning/request.h"
#include "planning/scenario.h"

#include <wx/app.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

namespace orvenly::planner {

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitOutput = 3;

constexpr const char* kExportOptions[] = {"--export-report", "--export-csv", "--export-svg",
                                          "--export-png"};

int UsageError(const std::string& message)
{
    std::fprintf(stderr,
                 "orvenly-planner: %s\nUsage: orvenly-planner [--scenario FILE] "
                 "[--export-report OUT.html] [--export-csv OUT.csv] [--export-svg OUT.svg] "
                 "[--export-png OUT.png]\n",
                 message.c_str());
    return kExitUsage;
}

// Runs `write` with the toolkit started, starting it for the call where it is not running.
std::optional<std::string> WithToolkit(const std::function<std::optional<std::string>()>& write)
{
    if (wxTheApp)
        return write();
    int argc = 1;
    char name[] = "orvenly-planner";
    char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return std::string("the toolkit could not start (a PNG needs a display)");
    wxTheApp->CallOnInit();
    std::optional<std::string> error = write();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return error;
}

} // namespace

std::optional<int> RunExportCommand(const std::vector<std::string>& arguments)
{
    const auto isExport = [](const std::string& argument) {
        return std::any_of(std::begin(kExportOptions), std::end(kExportOptions), [&](const char* option) {
            return argument == option || argument.rfind(std::string(option) + "=", 0) == 0;
        });
    };
    if (std::none_of(arguments.begin() + std::min<std::size_t>(1, arguments.size()), arguments.end(), isExport))
        return std::nullopt;

    std::map<std::string, std::string> given;
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        std::string option = arguments[index];
        std::string value;
        const std::size_t equals = option.find('=');
        if (equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
        } else if (index + 1 < arguments.size()) {
            value = arguments[++index];
        } else {
            return UsageError(option + " needs a value");
        }
        const bool known = option == "--scenario" || isExport(option);
        if (!known)
            return UsageError("unknown option " + option);
        if (given.count(option))
            return UsageError(option + " is given twice");
        if (value.empty())
            return UsageError(option + " needs a file name");
        given[option] = value;
    }

    planning::Scenario scenario;
    if (given.count("--scenario")) {
        planning::ScenarioRead read = planning::ReadScenario(given["--scenario"]);
        if (!read.scenario)
            return UsageError("--scenario " + read.error);
        scenario = std::move(*read.scenario);
    }
    planning::DiskCatalogue catalogue;
    if (const std::string* file = scenario.Find("catalogue"); file && !file->empty()) {
        if (const std::optional<planning::FileError> error = planning::LoadCatalogueFile(*file, catalogue))
            return UsageError("--scenario " + given["--scenario"] + ": catalogue " + error->Text());
    }
    planning::Scenario options;
    for (std::string_view key : planning::kPlanOptions)
        if (const std::string* value = scenario.Find(key))
            options.Set(key, *value);
    const planning::RequestRead read = planning::ReadRequest(options, catalogue);
    if (read.problem)
        return UsageError("--scenario " + given["--scenario"] + ": key \"" + read.problem->option +
                          "\": " + read.problem->message);
    const planning::PlanRequest& request = *read.request;

    std::vector<planning::PlanRow> rows;
    for (std::size_t disk : request.disks)
        rows.push_back(planning::Plan(request.plan, catalogue.Disks()[disk]));
    std::vector<const planning::PlanRow*> table;
    for (const planning::PlanRow& row : rows)
        table.push_back(&row);
    std::stable_sort(table.begin(), table.end(), [](const planning::PlanRow* a, const planning::PlanRow* b) {
        return planning::ShowsBefore(*a, *b);
    });
    const planning::PlanRow& first = *table.front();

    int status = 0;
    const auto check = [&status](const std::string& file, const std::optional<std::string>& error) {
        if (!error)
            return;
        std::fprintf(stderr, "orvenly-planner: %s: %s\n", file.c_str(), error->c_str());
        status = kExitOutput;
    };
    if (given.count("--export-csv"))
        check(given["--export-csv"], ExportCsv(given["--export-csv"], table, request.plan));
    if (given.count("--export-svg"))
        check(given["--export-svg"], ExportSvg(given["--export-svg"], first));
    if (given.count("--export-report")) {
        planning::PlanReport report;
        report.inputs = planning::ReportInputs(scenario);
        report.rows = table;
        report.selected = &first;
        report.plan = request.plan;
        check(given["--export-report"], ExportReport(given["--export-report"], report));
    }
    if (given.count("--export-png"))
        check(given["--export-png"], WithToolkit([&] { return ExportPng(given["--export-png"], first); }));
    return status;
}

} // namespace orvenly::planner
