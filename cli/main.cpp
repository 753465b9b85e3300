// orvenly-cli: the dialog's calculation for scripts. The options are the dialog's inputs, with
// its defaults; the output is the dialog's texts, as lines, CSV or JSON.

#include "cli/report.h"

#include "model/disk_catalogue.h"
#include "model/parse_count.h"
#include "model/recalculation.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kExitMessage = 1;
constexpr int kExitUsage = 2;
// A sweep prints one row per total; more rows than this is surely a typing error.
constexpr std::int64_t kLargestSweep = 1'000'000;
// A sweep's output goes out in pieces of about this size rather than all at once.
constexpr std::size_t kFlushBytes = 1 << 16;

constexpr char kVersion[] = "orvenly-cli " ORVENLY_VERSION;
// Wide enough for the longest option with its default on one line of --help.
constexpr std::size_t kOptionColumn = 34;

enum class Format { Text, Csv, Json };
// One calculation's JSON is spread over lines for a reader; a sweep's objects are one per line.
constexpr int kJsonIndent = 2;

struct Range {
    std::int32_t first;
    std::int32_t last;
};

// "A..B" with whole numbers A <= B; anything else with ".." in it is a usage error.
std::optional<Range> ParseRange(const std::string& text)
{
    const std::size_t dots = text.find("..");
    const std::optional<std::int32_t> first = orvenly::ParseCount(text.substr(0, dots));
    const std::optional<std::int32_t> last = orvenly::ParseCount(text.substr(dots + 2));
    if (!first || !last || *first > *last ||
        std::int64_t{*last} - *first >= kLargestSweep)
        return std::nullopt;
    return Range{*first, *last};
}

int UsageError(const std::string& message)
{
    std::cerr << "orvenly-cli: " << message << "\nTry 'orvenly-cli --help'.\n";
    return kExitUsage;
}

void Write(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// Every total of the range with the other inputs as they are: CSV rows under a header, or one
// JSON array with an object per line.
void Sweep(orvenly::RecalcInputs inputs, const Range& range, Format format)
{
    const bool json = format == Format::Json;
    std::string out = json ? "[\n" : orvenly::cli::CsvHeader();
    for (std::int64_t count = range.first; count <= range.last; ++count) {
        const std::string text = std::to_string(count);
        inputs.totalDisks = text;
        const orvenly::cli::Calculation calculation = orvenly::cli::Calculate(inputs);
        if (json) {
            out += orvenly::cli::JsonObject(calculation);
            out += count < range.last ? ",\n" : "\n";
        } else {
            out += orvenly::cli::CsvRow(calculation);
        }
        if (out.size() >= kFlushBytes) {
            Write(out);
            out.clear();
        }
    }
    if (json)
        out += "]\n";
    Write(out);
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Storage capacity of one aggregate, as the Orvenly dialog computes it.\n"
                 "Numbers are read exactly as the dialog reads its fields; a bad one prints the\n"
                 "dialog's message and exits with status 1. A usage error exits with status 2.",
                 "orvenly-cli"};
    app.get_formatter()->column_width(kOptionColumn);

    // The dialog's defaults, from the one place the model keeps them.
    const orvenly::RecalcInputs defaults = orvenly::DefaultInputs();
    std::string total(defaults.totalDisks), spares(defaults.spareDisks), root(defaults.rootDisks);
    std::string groupSize(defaults.raidGroupSize), volumeReserve(defaults.volumeReserve);
    std::string aggregateReserve(defaults.aggregateReserve), waflReserve(defaults.waflReserve);
    std::string disk(defaults.diskTypeName);
    std::string raid = "dp", unit = "GB", basis = "optimal";
    // Empty: text for one calculation, CSV for a range.
    std::string format;
    bool listDisks = false;

    std::vector<std::string> diskNames;
    for (const orvenly::DiskModel& model : orvenly::kDiskCatalogue)
        diskNames.emplace_back(model.name);

    app.set_help_flag("-h,--help", "print this help and exit");
    app.set_version_flag("--version", kVersion, "print the version and exit");
    app.add_option("--total", total, "total number of disks, or a range A..B")
        ->type_name("COUNT")
        ->capture_default_str();
    app.add_option("--spares", spares, "spare disks")->type_name("COUNT")->capture_default_str();
    app.add_option("--root", root, "disks allocated for the root volume")
        ->type_name("COUNT")
        ->capture_default_str();
    app.add_option("--disk", disk, "disk type, by its name in --list-disks")
        ->check(CLI::IsMember(diskNames).description(""))
        ->type_name("NAME")
        ->capture_default_str();
    app.add_option("--raid", raid, "RAID type: dp (RAID-DP) or 4 (RAID 4)")
        ->check(CLI::IsMember({"dp", "4"}).description(""))
        ->type_name("dp|4")
        ->capture_default_str();
    app.add_option("--group-size", groupSize, "RAID-group size")
        ->type_name("COUNT")
        ->capture_default_str();
    app.add_option("--volume-reserve", volumeReserve, "volume reserve, percent")
        ->type_name("PERCENT")
        ->capture_default_str();
    app.add_option("--aggregate-reserve", aggregateReserve, "aggregate reserve, percent")
        ->type_name("PERCENT")
        ->capture_default_str();
    app.add_option("--wafl-reserve", waflReserve, "WAFL reserve, percent")
        ->type_name("PERCENT")
        ->capture_default_str();
    app.add_option("--unit", unit, "unit of the totals: GB or TB")
        ->check(CLI::IsMember({"GB", "TB"}).description(""))
        ->type_name("GB|TB")
        ->capture_default_str();
    app.add_option("--basis", basis, "RAID-group proposal: optimal or recommended")
        ->check(CLI::IsMember({"optimal", "recommended"}).description(""))
        ->type_name("BASIS")
        ->capture_default_str();
    app.add_option("--format", format, "text, csv or json; csv by default for a range")
        ->check(CLI::IsMember({"text", "csv", "json"}).description(""))
        ->type_name("FORMAT");
    app.add_flag("--list-disks", listDisks, "list the disk types and their capacities in GB");

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& helpOrVersion) {
        return app.exit(helpOrVersion);
    } catch (const CLI::ParseError& error) {
        return UsageError(error.what());
    }

    if (listDisks && !format.empty())
        return UsageError("--list-disks has one format of its own");
    if (listDisks) {
        std::printf("%-20s %10s %12s %10s\n", "Disk Size / Type", "Base 2", "Right Size", "Raw");
        for (const orvenly::DiskModel& model : orvenly::kDiskCatalogue) {
            std::printf("%-20.*s %10.1f %12.1f %10.1f\n", static_cast<int>(model.name.size()),
                        model.name.data(), model.capacities.base2Gb,
                        model.capacities.rightSizedGb, model.capacities.rawGb);
        }
        return 0;
    }

    int diskIndex = 0;
    while (orvenly::kDiskCatalogue[static_cast<std::size_t>(diskIndex)].name != disk)
        ++diskIndex;
    orvenly::RecalcInputs inputs = orvenly::DefaultInputs(diskIndex);
    // The selection indexes of the dialog's choices.
    inputs.raidTypeSelection = raid == "dp" ? 0 : 1;
    inputs.outputUnitSelection = unit == "GB" ? 0 : 1;
    inputs.basisSelection = basis == "optimal" ? 0 : 1;
    inputs.spareDisks = spares;
    inputs.rootDisks = root;
    inputs.raidGroupSize = groupSize;
    inputs.volumeReserve = volumeReserve;
    inputs.aggregateReserve = aggregateReserve;
    inputs.waflReserve = waflReserve;

    const bool isRange = total.find("..") != std::string::npos;
    const Format chosen = format == "json" ? Format::Json
                          : format == "csv" || (format.empty() && isRange) ? Format::Csv
                                                                           : Format::Text;
    if (isRange) {
        const std::optional<Range> range = ParseRange(total);
        if (!range)
            return UsageError("--total: a range is A..B with whole numbers A <= B, at most " +
                              std::to_string(kLargestSweep) + " of them: " + total);
        if (chosen == Format::Text)
            return UsageError("--format text shows one calculation; a range is csv or json");
        Sweep(inputs, *range, chosen);
        return 0;
    }

    inputs.totalDisks = total;
    const orvenly::cli::Calculation calculation = orvenly::cli::Calculate(inputs);
    switch (chosen) {
    case Format::Text:
        Write(orvenly::cli::Report(calculation));
        break;
    case Format::Csv:
        Write(orvenly::cli::CsvHeader() + orvenly::cli::CsvRow(calculation));
        break;
    case Format::Json:
        Write(orvenly::cli::JsonObject(calculation, kJsonIndent) + "\n");
        break;
    }
    return calculation.shown.status ? kExitMessage : 0;
}
