// orvenly-cli: the dialog's calculation for scripts. The options are the dialog's inputs, with
// its defaults; the output is the dialog's texts.

#include "report.h"

#include "disk_catalogue.h"
#include "parse_count.h"
#include "recalculation.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>

namespace {

constexpr int kExitMessage = 1;
constexpr int kExitUsage = 2;
// A sweep prints one row per total; more rows than this is surely a typing error.
constexpr std::int64_t kLargestSweep = 1'000'000;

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

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Storage capacity of one aggregate, as the Orvenly dialog computes it.\n"
                 "Numbers are read exactly as the dialog reads its fields; a bad one prints the\n"
                 "dialog's message and exits with status 1.",
                 "orvenly-cli"};

    // The dialog's defaults, from the one place the model keeps them.
    const orvenly::RecalcInputs defaults = orvenly::DefaultInputs();
    std::string total(defaults.totalDisks), spares(defaults.spareDisks), root(defaults.rootDisks);
    std::string groupSize(defaults.raidGroupSize), volumeReserve(defaults.volumeReserve);
    std::string aggregateReserve(defaults.aggregateReserve), waflReserve(defaults.waflReserve);
    std::string disk(defaults.diskTypeName);
    std::string raid = "dp", unit = "GB", basis = "optimal";
    bool listDisks = false;

    std::vector<std::string> diskNames;
    for (const orvenly::DiskModel& model : orvenly::kDiskCatalogue)
        diskNames.emplace_back(model.name);

    app.add_option("--total", total, "total number of disks, or a range A..B for a CSV sweep")
        ->capture_default_str();
    app.add_option("--spares", spares, "spare disks")->capture_default_str();
    app.add_option("--root", root, "disks allocated for the root volume")->capture_default_str();
    app.add_option("--disk", disk, "disk type, by its name in --list-disks")
        ->check(CLI::IsMember(diskNames))
        ->capture_default_str();
    app.add_option("--raid", raid, "RAID type: dp (RAID-DP) or 4 (RAID 4)")
        ->check(CLI::IsMember({"dp", "4"}))
        ->capture_default_str();
    app.add_option("--group-size", groupSize, "RAID-group size")->capture_default_str();
    app.add_option("--volume-reserve", volumeReserve, "volume reserve, percent")->capture_default_str();
    app.add_option("--aggregate-reserve", aggregateReserve, "aggregate reserve, percent")
        ->capture_default_str();
    app.add_option("--wafl-reserve", waflReserve, "WAFL reserve, percent")->capture_default_str();
    app.add_option("--unit", unit, "unit of the totals: GB or TB")
        ->check(CLI::IsMember({"GB", "TB"}))
        ->capture_default_str();
    app.add_option("--basis", basis, "RAID-group proposal: optimal or recommended")
        ->check(CLI::IsMember({"optimal", "recommended"}))
        ->capture_default_str();
    app.add_flag("--list-disks", listDisks, "list the disk types and their capacities in GB");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        return UsageError(error.what());
    }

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

    if (total.find("..") != std::string::npos) {
        const std::optional<Range> range = ParseRange(total);
        if (!range)
            return UsageError("--total: a range is A..B with whole numbers A <= B, at most " +
                              std::to_string(kLargestSweep) + " of them: " + total);
        std::string out = orvenly::cli::CsvHeader();
        for (std::int64_t count = range->first; count <= range->last; ++count) {
            const std::string text = std::to_string(count);
            inputs.totalDisks = text;
            out += orvenly::cli::CsvRow(static_cast<std::int32_t>(count), orvenly::Present(inputs));
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
        return 0;
    }

    inputs.totalDisks = total;
    const orvenly::DisplayedResult shown = orvenly::Present(inputs);
    const std::string report = orvenly::cli::Report(shown);
    std::fwrite(report.data(), 1, report.size(), stdout);
    return shown.status ? kExitMessage : 0;
}
