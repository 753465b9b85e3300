#include "cli/options.h"

#include "model/parse_count.h"
#include "model/recalculation.h"
#include "planning/printable.h"
#include "planning/request.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <map>

namespace orvenly::cli {

namespace {

constexpr char kVersion[] = "orvenly-cli " ORVENLY_VERSION;
// Wide enough for the longest option with its default on one line of --help.
constexpr std::size_t kOptionColumn = 36;

std::string Lower(std::string text)
{
    for (char& c : text)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

std::string Quoted(const std::string& text)
{
    return planning::Quoted(text);
}

int UsageError(const std::string& message)
{
    std::cerr << "orvenly-cli: " << message << "\nTry 'orvenly-cli --help'.\n";
    return kExitUsage;
}

// "A..B" with whole numbers A <= B; anything else with ".." in it is a usage error.
std::optional<Range> ParseRange(const std::string& text)
{
    const std::size_t dots = text.find("..");
    const std::optional<std::int32_t> first = ParseCount(text.substr(0, dots));
    const std::optional<std::int32_t> last = ParseCount(text.substr(dots + 2));
    if (!first || !last || *first > *last || std::int64_t{*last} - *first >= kLargestSweep)
        return std::nullopt;
    return Range{*first, *last};
}

// One option's value: the default, or what the command line or the scenario gave.
struct Value {
    std::string text;
    bool given = false;         // on the command line
    bool fromScenario = false;  // from the scenario, the command line not giving it
};

} // namespace

ParsedRequest ParseRequest(const std::vector<std::string>& arguments)
{
    ParsedRequest parsed;
    CLI::App app{"Storage capacity of one aggregate, as the Orvenly dialog computes it, and the\n"
                 "disks a usable capacity needs. Numbers are read exactly as the dialog reads its\n"
                 "fields; a bad one prints the dialog's message and exits with status 1, as does a\n"
                 "target no total reaches. A usage error (the command line, a scenario or a\n"
                 "catalogue file) exits with status 2; output that cannot be written, with 3.",
                 "orvenly-cli"};
    app.get_formatter()->column_width(kOptionColumn);

    // The dialog's defaults, from the one place the model keeps them.
    const RecalcInputs defaults = DefaultInputs();
    std::map<std::string, Value> values{
        {"total", {std::string(defaults.totalDisks)}},
        {"need", {}},
        {"spares", {std::string(defaults.spareDisks)}},
        {"root", {std::string(defaults.rootDisks)}},
        {"disk", {std::string(defaults.diskTypeName)}},
        {"catalogue", {}},
        {"raid", {"dp"}},
        {"group-size", {std::string(defaults.raidGroupSize)}},
        {"volume-reserve", {std::string(defaults.volumeReserve)}},
        {"aggregate-reserve", {std::string(defaults.aggregateReserve)}},
        {"wafl-reserve", {std::string(defaults.waflReserve)}},
        {"unit", {"GB"}},
        {"basis", {"optimal"}},
        {"format", {}},
    };
    bool breakdown = false;
    bool listDisks = false;
    std::string scenarioFile;
    std::string saveScenario;

    const auto option = [&](const char* key, const char* help, const char* typeName) {
        CLI::Option* added = app.add_option(std::string("--") + key, values[key].text, help);
        added->type_name(typeName);
        if (!values[key].text.empty())
            added->capture_default_str();
        return added;
    };
    app.set_help_flag("-h,--help", "print this help and exit");
    app.set_version_flag("--version", kVersion, "print the version and exit");
    option("total", "total number of disks, or a range A..B", "COUNT");
    option("need", "the least total whose usable capacity is at least AMOUNT, such as 100TB; "
                   "a bare number is in --unit", "AMOUNT");
    option("spares", "spare disks", "COUNT");
    option("root", "disks allocated for the root volume", "COUNT");
    option("disk", "disk model by its name in --list-disks (case and blanks aside), or all",
           "NAME|all");
    option("catalogue", "a JSON file of disks of your own and prices", "FILE");
    option("raid", "RAID type: dp (RAID-DP) or 4 (RAID 4)", "dp|4");
    option("group-size", "RAID-group size, recommended (the class's default) or best", "SIZE");
    option("volume-reserve", "volume reserve, percent", "PERCENT");
    option("aggregate-reserve", "aggregate reserve, percent", "PERCENT");
    option("wafl-reserve", "WAFL reserve, percent", "PERCENT");
    option("unit", "unit of the totals: GB or TB (1 TB = 1024 GB)", "GB|TB");
    option("basis", "RAID-group proposal: optimal or recommended", "BASIS");
    option("format", "text, csv or json; csv by default for a range", "FORMAT");
    app.add_flag("--breakdown", breakdown, "where the disks and the capacity go (always with --need)");
    app.add_option("--scenario", scenarioFile, "read the options from a saved scenario first")
        ->type_name("FILE");
    app.add_option("--save-scenario", saveScenario, "save this run's options as a scenario, and run")
        ->type_name("FILE");
    app.add_flag("--list-disks", listDisks, "list the disk models and their capacities in GB");

    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::Success& helpOrVersion) {
        parsed.exitStatus = app.exit(helpOrVersion);
        return parsed;
    } catch (const CLI::ParseError& error) {
        parsed.exitStatus = UsageError(error.what());
        return parsed;
    }
    for (auto& [key, value] : values)
        value.given = app.count("--" + key) > 0;
    const bool breakdownGiven = app.count("--breakdown") > 0;

    if (values["total"].given && values["need"].given) {
        parsed.exitStatus = UsageError("--total and --need: with --need the total is what is found");
        return parsed;
    }

    // The scenario fills in what the command line leaves open; asking for a total or an amount
    // on the command line replaces the scenario's question.
    if (!scenarioFile.empty()) {
        const planning::ScenarioRead read = planning::ReadScenario(scenarioFile);
        if (!read.scenario) {
            parsed.exitStatus = UsageError("--scenario " + read.error);
            return parsed;
        }
        const bool questionGiven = values["total"].given || values["need"].given;
        for (const auto& [key, text] : read.scenario->values) {
            Value& value = values[key];
            if (value.given || ((key == "total" || key == "need") && questionGiven))
                continue;
            value.text = text;
            value.fromScenario = true;
        }
        if (!breakdownGiven && read.scenario->breakdown)
            breakdown = *read.scenario->breakdown;
    }
    // Names where a bad value came from, for the message.
    const auto where = [&](const std::string& key) {
        return values[key].fromScenario ? "--scenario " + scenarioFile + ": key " + Quoted(key)
                                        : "--" + key;
    };
    const auto bad = [&](const std::string& key, const std::string& expected) {
        parsed.exitStatus = UsageError(where(key) + ": " + expected + ", not " + Quoted(values[key].text));
        return parsed;
    };

    const std::string format = Lower(values["format"].text);
    if (!format.empty() && format != "text" && format != "csv" && format != "json")
        return bad("format", "text, csv or json");
    if (listDisks && !format.empty()) {
        parsed.exitStatus = UsageError("--list-disks has one format of its own");
        return parsed;
    }

    Request request;
    request.listDisks = listDisks;
    if (!values["catalogue"].text.empty()) {
        if (const std::optional<planning::FileError> error =
                planning::LoadCatalogueFile(values["catalogue"].text, request.catalogue)) {
            parsed.exitStatus = UsageError("--catalogue " + error->Text());
            return parsed;
        }
    }

    // The plan's options, read as every face of the program reads them: what was given, the
    // rest at their defaults; an amount asked for replaces the total.
    planning::Scenario given;
    const bool needSet = values["need"].given || values["need"].fromScenario;
    for (std::string_view key : planning::kPlanOptions) {
        const Value& value = values[std::string(key)];
        if ((value.given || value.fromScenario) && !(key == "total" && needSet))
            given.Set(key, value.text);
    }
    planning::RequestRead read = planning::ReadRequest(given, request.catalogue);
    if (read.problem) {
        const std::string hint = read.problem->option == "disk" ? " (--list-disks lists them all)" : "";
        parsed.exitStatus = UsageError(where(read.problem->option) + ": " + read.problem->message + hint);
        return parsed;
    }
    request.plan = std::move(read.request->plan);
    request.disks = std::move(read.request->disks);
    request.allDisks = read.request->allDisks;
    planning::PlanInputs& plan = request.plan;
    request.breakdown = breakdown || plan.need.has_value();

    const bool isRange = !plan.need && plan.total.find("..") != std::string::npos;
    request.format = format == "json" ? Format::Json
                     : format == "csv" || (format.empty() && isRange) ? Format::Csv
                                                                      : Format::Text;
    if (isRange) {
        request.range = ParseRange(plan.total);
        if (!request.range) {
            parsed.exitStatus = UsageError(where("total") + ": a range is A..B with whole numbers A <= B, at most " +
                                           std::to_string(kLargestSweep) + " of them: " + plan.total);
            return parsed;
        }
        if (request.format == Format::Text) {
            parsed.exitStatus = UsageError("--format text shows one calculation; a range is csv or json");
            return parsed;
        }
        if (request.allDisks) {
            parsed.exitStatus = UsageError("--disk all compares the models at one total or for --need; a range sweeps one model");
            return parsed;
        }
    }

    // What a scenario of this run holds: every input with its value as given or its default.
    planning::Scenario& scenario = request.scenario;
    for (std::string_view key : planning::kScenarioKeys) {
        const std::string name(key);
        if (name == "breakdown" || (name == "total" && plan.need) || (name == "need" && !plan.need))
            continue;
        const Value& value = values[name];
        const bool optional = name == "catalogue" || name == "format";
        if (optional && value.text.empty() && !value.given)
            continue;
        scenario.Set(name, value.text);
    }
    if (breakdownGiven || breakdown)
        scenario.breakdown = breakdown;
    if (!saveScenario.empty())
        request.saveScenario = saveScenario;

    parsed.request = std::move(request);
    return parsed;
}

} // namespace orvenly::cli
