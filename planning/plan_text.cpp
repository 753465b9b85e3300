#include "planning/plan_text.h"

#include "planning/decimal.h"
#include "planning/printable.h"
#include "planning/unicode_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>

namespace orvenly::planning {

namespace {

std::string UnitName(OutputUnit unit)
{
    return unit == OutputUnit::Tb ? "TB" : "GB";
}

// The amount in the unit of the totals, as given when the units agree.
std::string NeededIn(const Amount& amount, OutputUnit unit)
{
    if (amount.unit == unit)
        return amount.number;
    constexpr double kGigabytesPerTerabyte = 1024.0;
    const double gigabytes = AmountInGb(amount);
    return TwoDecimals(unit == OutputUnit::Tb ? gigabytes / kGigabytesPerTerabyte : gigabytes);
}

// A row's figures are shown where it has a result and its breakdown.
bool Result(const PlanRow& row)
{
    return HasResult(row) && row.breakdown;
}

// The number of one of the dialog's totals ("1234.56 TB"), without its unit.
std::string ShownNumber(const std::string& shown)
{
    return shown.substr(0, shown.find(' '));
}

std::string CountText(std::int64_t count)
{
    return std::to_string(count);
}

using Cell = std::function<std::string(const PlanRow&, const PlanInputs&)>;

// A count of the disks' roles, from the breakdown.
Cell RoleCount(std::int32_t DiskRoles::*count)
{
    return [count](const PlanRow& row, const PlanInputs&) {
        return CountText(row.breakdown->disks.*count);
    };
}

// Where the twin's JSON holds a column's figure (PlanColumn::jsonObject).
void InJson(PlanColumn& column, std::string object, std::string key, int place,
            std::function<JsonFigure(const PlanRow&, const PlanInputs&)> figure)
{
    column.jsonObject = std::move(object);
    column.jsonKey = std::move(key);
    column.jsonPlace = place;
    column.jsonFigure = std::move(figure);
}

// A count, or null where there is none.
JsonFigure CountOrNull(const std::optional<std::int32_t>& count)
{
    return count ? JsonFigure(std::int64_t{*count}) : JsonFigure();
}

// A number as a text shows it, so that the figures add up as the texts do.
JsonFigure NumberOf(const std::string& text)
{
    return NumberShown(text);
}

// A missing figure (a price, a reliability figure) sorts after every known one.
constexpr double kNoFigure = std::numeric_limits<double>::infinity();

std::vector<PlanColumn> MakeColumns()
{
    std::vector<PlanColumn> columns;
    // Each column is filled in before the next is added, while its reference holds.
    columns.reserve(32);
    const auto add = [&columns](std::string key, std::string heading, std::string csvHeading,
                                ColumnUnit unit = ColumnUnit::None) -> PlanColumn& {
        PlanColumn& column = columns.emplace_back();
        column.key = std::move(key);
        column.heading = std::move(heading);
        column.csvHeading = std::move(csvHeading);
        column.unit = unit;
        return column;
    };

    PlanColumn& disk = add("disk", "Disk", "Disk");
    disk.names = true;
    disk.csvWithoutResult = true;
    disk.cell = [](const PlanRow& row, const PlanInputs&) {
        return row.disk ? row.disk->name : std::string();
    };
    InJson(disk, "", "disk", 1, [](const PlanRow& row, const PlanInputs&) {
        return JsonFigure(row.disk ? row.disk->name : std::string());
    });

    // The RAID type: in the table where both are planned side by side; in the CSV beside the
    // reliability figures, which depend on it.
    PlanColumn& raid = add("raid", "RAID", "");
    raid.bothRaidsOnly = true;
    raid.cell = [](const PlanRow& row, const PlanInputs&) {
        return std::string(RaidTypeName(row.evaluation.raidType));
    };

    PlanColumn& raidType = add("raid-type", "", "RAID");
    raidType.reliabilityOnly = true;
    raidType.csvWithoutResult = true;
    raidType.cell = raid.cell;

    PlanColumn& disks = add("disks", "Disks", "Total Disks");
    disks.csvWithoutResult = true;
    // Without a result, the total the dialog was given or found, where it got one.
    disks.cell = [](const PlanRow& row, const PlanInputs&) {
        if (Result(row))
            return CountText(row.breakdown->disks.total);
        return row.evaluation.totalDisks && !row.unreachable ? CountText(*row.evaluation.totalDisks)
                                                             : std::string();
    };
    disks.sortKey = [](const PlanRow& row) {
        return static_cast<double>(row.breakdown->disks.total);
    };
    InJson(disks, "breakdown.disks", "total", 0, [](const PlanRow& row, const PlanInputs&) {
        return JsonFigure(std::int64_t{row.breakdown->disks.total});
    });

    PlanColumn& groupSize = add("group-size", "", "RAID Group Size");
    groupSize.csvWithoutResult = true;
    groupSize.cell = [](const PlanRow& row, const PlanInputs&) {
        return row.groupSize ? CountText(*row.groupSize) : std::string();
    };
    InJson(groupSize, "", "raid_group_size", 2,
           [](const PlanRow& row, const PlanInputs&) { return CountOrNull(row.groupSize); });

    PlanColumn& groups = add("groups", "Groups", "RAID Groups");
    groups.cell = [](const PlanRow& row, const PlanInputs&) {
        return CountText(row.breakdown->groups.count);
    };
    groups.sortKey = [](const PlanRow& row) {
        return static_cast<double>(row.breakdown->groups.count);
    };
    InJson(groups, "breakdown.raid_groups", "count", 0, [](const PlanRow& row, const PlanInputs&) {
        return JsonFigure(std::int64_t{row.breakdown->groups.count});
    });

    int rolePlace = 1;
    for (const auto& [key, csvHeading, count] :
         {std::tuple{"spares", "Spare Disks", &DiskRoles::spares}, std::tuple{"root", "Root Disks", &DiskRoles::root},
          std::tuple{"parity", "Parity Disks", &DiskRoles::parity}, std::tuple{"data", "Data Disks", &DiskRoles::data}}) {
        PlanColumn& role = add(key, "", csvHeading);
        role.cell = RoleCount(count);
        InJson(role, "breakdown.disks", key, rolePlace++, [count = count](const PlanRow& row, const PlanInputs&) {
            return JsonFigure(std::int64_t{row.breakdown->disks.*count});
        });
    }

    // The table shows the breakdown's totals, the CSV the dialog's four.
    PlanColumn& raw = add("raw", "Raw", "Total Raw Capacity", ColumnUnit::Capacity);
    raw.cell = [](const PlanRow& row, const PlanInputs&) {
        return row.breakdown->capacity.rawText;
    };
    raw.csvCell = [](const PlanRow& row, const PlanInputs&) { return ShownNumber(row.shown.raw); };
    raw.sortKey = [](const PlanRow& row) { return row.breakdown->capacity.rawGb; };
    // The JSON's capacities: raw, the parts it goes to, usable, then base 2.
    constexpr int kUsablePlace = 1 + static_cast<int>(kPartCount);
    InJson(raw, "breakdown.capacity", "raw", 0, [](const PlanRow& row, const PlanInputs&) {
        return NumberOf(row.breakdown->capacity.rawText);
    });

    PlanColumn& base2 = add("base2", "", "Total Base 2 Capacity", ColumnUnit::Capacity);
    base2.cell = [](const PlanRow& row, const PlanInputs&) { return ShownNumber(row.shown.base2); };
    InJson(base2, "breakdown.capacity", "base2", kUsablePlace + 1, [](const PlanRow& row, const PlanInputs&) {
        return NumberOf(row.breakdown->capacity.base2Text);
    });

    PlanColumn& rightSized =
        add("right-sized", "", "Total Right Size  Capacity", ColumnUnit::Capacity);
    rightSized.cell = [](const PlanRow& row, const PlanInputs&) {
        return ShownNumber(row.shown.rightSized);
    };

    PlanColumn& usable = add("usable", "Usable", "Usable Capacity", ColumnUnit::Capacity);
    usable.cell = [](const PlanRow& row, const PlanInputs&) {
        return row.breakdown->capacity.usableText;
    };
    usable.csvCell = [](const PlanRow& row, const PlanInputs&) {
        return ShownNumber(row.shown.usable);
    };
    usable.sortKey = [](const PlanRow& row) { return row.breakdown->capacity.usableGb; };
    InJson(usable, "breakdown.capacity", "usable", kUsablePlace, [](const PlanRow& row, const PlanInputs&) {
        return NumberOf(row.breakdown->capacity.usableText);
    });

    for (std::size_t part = 0; part < kPartCount; ++part) {
        const Part which = static_cast<Part>(part);
        PlanColumn& shareOf = add(PartKey(which), "", PartLabel(which), ColumnUnit::Capacity);
        shareOf.cell = [part](const PlanRow& row, const PlanInputs&) {
            return row.breakdown->capacity.partText[part];
        };
        InJson(shareOf, "breakdown.capacity", PartKey(which), 1 + static_cast<int>(part),
               [part](const PlanRow& row, const PlanInputs&) {
                   return NumberOf(row.breakdown->capacity.partText[part]);
               });
    }

    PlanColumn& efficiency = add("efficiency", "Efficiency", "Efficiency (%)", ColumnUnit::Percent);
    efficiency.cell = [](const PlanRow& row, const PlanInputs&) {
        return row.breakdown->capacity.usableShare.value_or("");
    };
    efficiency.sortKey = [](const PlanRow& row) {
        return NumberShown(row.breakdown->capacity.usableShare.value_or(""));
    };
    InJson(efficiency, "breakdown", "efficiency_percent", 0, [](const PlanRow& row, const PlanInputs&) {
        const std::optional<std::string>& share = row.breakdown->capacity.usableShare;
        return share ? NumberOf(*share) : JsonFigure();
    });

    PlanColumn& needed = add("needed", "", "Needed", ColumnUnit::Capacity);
    needed.csvWithoutResult = true;
    needed.cell = [](const PlanRow&, const PlanInputs& inputs) {
        return inputs.need ? NeededIn(*inputs.need, OutputUnitFromSelection(inputs.unitSelection))
                           : std::string();
    };
    // The JSON's is in the unit it was asked in, beside that unit.
    InJson(needed, "needed", "amount", 0, [](const PlanRow&, const PlanInputs& inputs) {
        return inputs.need ? NumberOf(inputs.need->number) : JsonFigure();
    });

    PlanColumn& price = add("price", "", "Price per Disk");
    price.csvWithoutResult = true;
    price.cell = [](const PlanRow& row, const PlanInputs&) {
        return row.disk && row.disk->price ? MoneyText(*row.disk->price) : std::string();
    };
    // The JSON's money is the shown amount, with two decimals as the texts have it.
    // The JSON's money is the amount shown, with its two decimals; a plan's only with a result.
    const auto money = [](Cell cell, bool ofThePlan) {
        return [cell = std::move(cell), ofThePlan](const PlanRow& row, const PlanInputs& inputs) {
            const std::string text = ofThePlan && !HasResult(row) ? std::string() : cell(row, inputs);
            return text.empty() ? JsonFigure() : NumberOf(text);
        };
    };
    InJson(price, "price", "per_disk", 0, money(price.cell, false));

    PlanColumn& cost = add("cost", "Cost", "Cost");
    cost.pricesOnly = true;
    cost.missing = "-";
    cost.cell = [](const PlanRow& row, const PlanInputs&) {
        return row.price ? MoneyText(row.price->total) : std::string();
    };
    cost.sortKey = [](const PlanRow& row) { return row.price ? row.price->total : kNoFigure; };
    InJson(cost, "price", "total", 1, money(cost.cell, true));

    PlanColumn& costPerTb = add("cost-per-tb", "Cost/TB", "Cost per Usable TB");
    costPerTb.pricesOnly = true;
    costPerTb.missing = "-";
    costPerTb.cell = [](const PlanRow& row, const PlanInputs&) {
        return row.price && row.price->perUsableTb ? MoneyText(*row.price->perUsableTb)
                                                   : std::string();
    };
    costPerTb.sortKey = [](const PlanRow& row) {
        return row.price && row.price->perUsableTb ? *row.price->perUsableTb : kNoFigure;
    };
    InJson(costPerTb, "price", "per_usable_tb", 2, money(costPerTb.cell, true));

    // The reliability figures, where the run asks for them.
    const auto figures = [](const PlanRow& row) -> const ReliabilityResult* {
        return row.reliability ? &row.reliability->result : nullptr;
    };
    PlanColumn& tolerates = add("tolerates", "Tolerates", "Tolerates");
    tolerates.reliabilityOnly = true;
    tolerates.missing = "-";
    tolerates.cell = [figures](const PlanRow& row, const PlanInputs&) {
        return figures(row) ? CountText(figures(row)->tolerates) : std::string();
    };
    tolerates.sortKey = [figures](const PlanRow& row) {
        return figures(row) ? static_cast<double>(figures(row)->tolerates) : 0.0;
    };
    // In the reliability object, among its other fields (the places they leave free).
    InJson(tolerates, "reliability", "tolerates", 1, [figures](const PlanRow& row, const PlanInputs&) {
        return figures(row) ? JsonFigure(std::int64_t{figures(row)->tolerates}) : JsonFigure();
    });

    PlanColumn& rebuild = add("rebuild", "Rebuild (h)", "Rebuild (h)");
    rebuild.reliabilityOnly = true;
    rebuild.missing = "-";
    rebuild.cell = [figures](const PlanRow& row, const PlanInputs&) {
        return figures(row) ? FormatSignificant(figures(row)->rebuildHours, 4) : std::string();
    };
    rebuild.sortKey = [figures](const PlanRow& row) {
        return figures(row) ? figures(row)->rebuildHours : kNoFigure;
    };
    InJson(rebuild, "reliability", "rebuild_hours", 2, [figures](const PlanRow& row, const PlanInputs&) {
        return figures(row) ? JsonFigure(figures(row)->rebuildHours) : JsonFigure();
    });

    PlanColumn& loss = add("loss", "Loss in {years} years", "Loss in {years} years (%)", ColumnUnit::Percent);
    loss.reliabilityOnly = true;
    loss.missing = "-";
    loss.cell = [figures](const PlanRow& row, const PlanInputs&) {
        return figures(row) ? FormatSignificant(figures(row)->lossProbabilityMission * 100.0, 3)
                            : std::string();
    };
    loss.sortKey = [figures](const PlanRow& row) {
        return figures(row) ? figures(row)->lossProbabilityMission : kNoFigure;
    };
    // A fraction in the JSON, a percentage in the table.
    InJson(loss, "reliability", "loss_probability_mission", 7, [figures](const PlanRow& row, const PlanInputs&) {
        return figures(row) ? JsonFigure(figures(row)->lossProbabilityMission) : JsonFigure();
    });

    PlanColumn& mttdl = add("mttdl", "MTTDL (years)", "MTTDL (years)");
    mttdl.reliabilityOnly = true;
    mttdl.missing = "-";
    mttdl.cell = [figures](const PlanRow& row, const PlanInputs&) {
        if (!figures(row))
            return std::string();
        const double years = figures(row)->mttdlYears;
        return std::isfinite(years) ? FormatSignificant(years, 4) : std::string("never");
    };
    mttdl.sortKey = [figures](const PlanRow& row) {
        return figures(row) ? figures(row)->mttdlYears : 0.0;
    };
    InJson(mttdl, "reliability", "mttdl_years", 5, [figures](const PlanRow& row, const PlanInputs&) {
        return figures(row) ? JsonFigure(figures(row)->mttdlYears) : JsonFigure();
    });

    // The assumptions each row's figures rest on (its class's, its own or the run's): the CSV's
    // alone, as the How safe panel gives them beside the table.
    int assumption = 0;
    for (const auto& [key, heading, jsonKey, figure] :
         {std::tuple{"afr", "AFR (%)", "afr_percent", &ReliabilityAssumptions::afrPercent},
          std::tuple{"ber", "BER", "ber", &ReliabilityAssumptions::ber},
          std::tuple{"rebuild-rate", "Rebuild rate (MB/s)", "rebuild_mb_s", &ReliabilityAssumptions::rebuildMBs}}) {
        PlanColumn& column = add(key, "", heading);
        column.reliabilityOnly = true;
        column.cell = [figure = figure](const PlanRow& row, const PlanInputs&) {
            return row.reliability ? FormatSignificant(row.reliability->input.assumptions.*figure, 6)
                                   : std::string();
        };
        InJson(column, "reliability.assumptions", jsonKey, assumption++,
               [figure = figure](const PlanRow& row, const PlanInputs&) {
                   return row.reliability ? JsonFigure(row.reliability->input.assumptions.*figure) : JsonFigure();
               });
    }

    PlanColumn& message = add("message", "", "Message");
    message.csvWithoutResult = true;
    message.cell = [](const PlanRow& row, const PlanInputs&) { return NoResultReason(row); };
    InJson(message, "", "message", 0, [](const PlanRow& row, const PlanInputs&) {
        const std::optional<std::string>& reason = row.unreachable ? row.unreachable : row.shown.status;
        return reason ? JsonFigure(*reason) : JsonFigure();
    });
    return columns;
}

} // namespace

std::string PlanCsv(const std::vector<const PlanRow*>& rows, const PlanInputs& inputs)
{
    std::string csv = PlanCsvHeader(OutputUnitFromSelection(inputs.unitSelection), inputs.reliability);
    for (const PlanRow* row : rows)
        csv += PlanCsvRow(*row, inputs);
    return csv;
}

std::string PlanCsvFile(const std::vector<const PlanRow*>& rows, const PlanInputs& inputs)
{
    return std::string(kCsvFileStart) + PlanCsv(rows, inputs);
}

std::string DisksText(const DiskRoles& disks)
{
    std::string text = std::to_string(disks.total) + " = " + std::to_string(disks.spares) +
                       " spare + " + std::to_string(disks.root) + " root-volume + " +
                       std::to_string(disks.parity) + " parity + " + std::to_string(disks.data) + " data";
    if (disks.countWrap != 0)
        text += " - " + std::to_string(disks.countWrap) + " wrapped";
    return text;
}

std::string MoneyText(double amount)
{
    return TwoDecimals(amount);
}

std::vector<std::pair<std::string, std::string>> ReliabilityLines(const PlanReliability& figures,
                                                                  const std::optional<double>& maxLossPercent,
                                                                  const SimulationResult* simulation)
{
    const ReliabilityResult& r = figures.result;
    const ReliabilityAssumptions& a = figures.input.assumptions;
    const auto percent = [](double fraction) { return FormatSignificant(fraction * 100.0, 3) + " %"; };
    const std::string years = FormatSignificant(r.missionYears, 6);
    std::vector<std::pair<std::string, std::string>> lines;
    const auto line = [&lines](const char* label, const std::string& text) { lines.emplace_back(label, text); };
    line("Tolerates", std::to_string(r.tolerates) + " failed disk" + (r.tolerates == 1 ? "" : "s") +
                          " per RAID group, or " + std::to_string(r.tolerates - 1) +
                          " and an unreadable sector");
    line("Rebuild", FormatSignificant(r.rebuildHours, 4) + " h; window (MTTR) " +
                        FormatSignificant(r.windowHours, 4) + " h" +
                        (figures.input.hotSpare ? " with a hot spare" : " with the replacement delay"));
    line("Read error in a rebuild", FormatSignificant(r.readErrorProbability, 4) + " (the largest group)");
    line("MTTDL", std::isfinite(r.mttdlYears) ? FormatSignificant(r.mttdlYears, 4) + " years" : "never");
    line("Chance of data loss", percent(r.lossProbabilityYear) + " in 1 year, " +
                                    percent(r.lossProbabilityMission) + " in " + years + " years");
    line("Of the loss rate", percent(r.shareDiskFailures) + " disk failures, " + percent(r.shareReadErrors) +
                                 " read errors");
    line("Assumptions", "AFR " + FormatSignificant(a.afrPercent, 6) + " %, BER " + FormatSignificant(a.ber, 6) +
                            ", rebuild " + FormatSignificant(a.rebuildMBs, 6) + " MB/s, replacement " +
                            FormatSignificant(a.replaceHours, 6) + " h, " +
                            (figures.input.hotSpare ? "hot spare" : "no hot spare"));
    if (!r.formula.empty())
        line("First order", r.formula);
    if (figures.withinBound && maxLossPercent)
        line("Within the bound", std::string(*figures.withinBound ? "yes" : "no") + ", at most " +
                                     FormatSignificant(*maxLossPercent, 6) + " % in " + years + " years");
    if (simulation)
        line("Simulated", SimulationSummary(*simulation));
    return lines;
}

std::string ReliabilityText(const PlanReliability& figures, const std::optional<double>& maxLossPercent,
                            const SimulationResult* simulation)
{
    std::string out = "\nHow safe\n";
    for (const auto& [label, text] : ReliabilityLines(figures, maxLossPercent, simulation))
        out += "  " + PaddedText(label, 26, false) + text + "\n";
    return out;
}

const char* RaidTypeName(RaidType raidType)
{
    return raidType == kRaidDp ? "RAID-DP" : "RAID 4";
}

const std::vector<PlanColumn>& PlanColumns()
{
    static const std::vector<PlanColumn> columns = MakeColumns();
    return columns;
}

const std::vector<const PlanColumn*>& ComparisonColumns()
{
    static const std::vector<const PlanColumn*> shown = [] {
        std::vector<const PlanColumn*> table;
        for (const PlanColumn& column : PlanColumns()) {
            if (!column.heading.empty() && !column.reliabilityOnly && !column.bothRaidsOnly)
                table.push_back(&column);
        }
        return table;
    }();
    return shown;
}

const std::vector<const PlanColumn*>& EveryComparisonColumn()
{
    static const std::vector<const PlanColumn*> shown = [] {
        std::vector<const PlanColumn*> table;
        for (const PlanColumn& column : PlanColumns()) {
            if (!column.heading.empty())
                table.push_back(&column);
        }
        return table;
    }();
    return shown;
}

unsigned ComparisonColumnIndex(std::string_view key)
{
    const std::vector<const PlanColumn*>& table = ComparisonColumns();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [key](const PlanColumn* column) { return column->key == key; });
    return static_cast<unsigned>(found - table.begin());
}

namespace {

std::string WithYears(std::string heading, double missionYears)
{
    const std::size_t at = heading.find("{years}");
    if (at != std::string::npos)
        heading.replace(at, 7, FormatSignificant(missionYears, 6));
    return heading;
}

} // namespace

std::string ColumnHeading(const PlanColumn& column, OutputUnit unit, double missionYears)
{
    return column.unit == ColumnUnit::Capacity ? column.heading + " (" + UnitName(unit) + ")"
                                               : WithYears(column.heading, missionYears);
}

std::string CsvColumnHeading(const PlanColumn& column, OutputUnit unit, double missionYears)
{
    return column.unit == ColumnUnit::Capacity ? column.csvHeading + " (" + UnitName(unit) + ")"
                                               : WithYears(column.csvHeading, missionYears);
}

bool BothRaids(const std::vector<const PlanRow*>& rows)
{
    bool dp = false, raid4 = false;
    for (const PlanRow* row : rows) {
        if (!HasResult(*row))
            continue;
        (row->evaluation.raidType == kRaidDp ? dp : raid4) = true;
    }
    return dp && raid4;
}

std::string ShownCell(const PlanColumn& column, const PlanRow& row)
{
    // The table's cells need no inputs: the amount needed is the CSV's alone.
    static const PlanInputs kNoInputs;
    if (!column.names && !Result(row))
        return std::string();
    const std::string figure = column.cell(row, kNoInputs);
    if (figure.empty())
        return column.names ? figure : column.missing;
    return column.unit == ColumnUnit::Percent ? figure + " %" : figure;
}

bool AnyPrice(const std::vector<const PlanRow*>& rows)
{
    return std::any_of(rows.begin(), rows.end(),
                       [](const PlanRow* row) { return row->price.has_value(); });
}

namespace {

} // namespace

bool ShownWith(const PlanColumn& column, bool prices, bool reliability, bool bothRaids)
{
    return (prices || !column.pricesOnly) && (reliability || !column.reliabilityOnly) &&
           (bothRaids || !column.bothRaidsOnly);
}

namespace {
bool Shown(const PlanColumn& column, bool prices, bool reliability, bool bothRaids)
{
    return ShownWith(column, prices, reliability, bothRaids);
}
} // namespace

std::vector<std::string> ComparisonHeadings(OutputUnit unit, bool prices,
                                            const std::optional<ReliabilityOptions>& reliability,
                                            bool bothRaids)
{
    const double years = reliability ? reliability->missionYears : kDefaultMissionYears;
    std::vector<std::string> headings;
    for (const PlanColumn* column : EveryComparisonColumn()) {
        if (Shown(*column, prices, reliability.has_value(), bothRaids))
            headings.push_back(ColumnHeading(*column, unit, years));
    }
    return headings;
}

std::vector<std::string> ComparisonLine(const PlanRow& row, bool prices, bool reliability, bool bothRaids)
{
    std::vector<std::string> line;
    for (const PlanColumn* column : EveryComparisonColumn()) {
        // A name reaches a terminal here: its control characters escaped.
        if (Shown(*column, prices, reliability, bothRaids))
            line.push_back(column->names ? Printable(ShownCell(*column, row)) : ShownCell(*column, row));
    }
    return line;
}

std::string NoResultReason(const PlanRow& row)
{
    return row.unreachable ? *row.unreachable : row.shown.status.value_or("");
}

std::string ComparisonTable(const std::vector<const PlanRow*>& rows, const PlanInputs& inputs)
{
    const bool prices = AnyPrice(rows);
    const bool reliability = inputs.reliability.has_value();
    const bool bothRaids = BothRaids(rows);
    std::vector<std::vector<std::string>> table{
        ComparisonHeadings(OutputUnitFromSelection(inputs.unitSelection), prices, inputs.reliability, bothRaids)};
    std::vector<std::string> notes;
    for (const PlanRow* row : rows) {
        const std::string name = bothRaids ? row->disk->name + ", " + RaidTypeName(row->evaluation.raidType)
                                           : row->disk->name;
        if (HasResult(*row)) {
            table.push_back(ComparisonLine(*row, prices, reliability, bothRaids));
            if (row->outsideBound)
                notes.push_back(Printable(name + ": " + *row->outsideBound));
        } else {
            notes.push_back(Printable(name + ": " + NoResultReason(*row)));
        }
    }

    std::string out;
    if (inputs.need)
        out += "For " + AmountText(*inputs.need) + " usable, " +
               (bothRaids ? std::string("RAID-DP and RAID 4")
                          : std::string(RaidTypeName(RaidTypeFromSelection(inputs.raidSelection)))) +
               ":\n";
    if (table.size() > 1) {
        std::vector<std::size_t> widths(table.front().size(), 0);
        for (const auto& line : table)
            for (std::size_t column = 0; column < line.size(); ++column)
                widths[column] = std::max(widths[column], ShownWidth(line[column]));
        for (const auto& line : table) {
            std::string text;
            for (std::size_t column = 0; column < line.size(); ++column) {
                if (column > 0)
                    text += "  ";
                text += PaddedText(line[column], widths[column], column > 0);
            }
            out += text + "\n";
        }
    }
    if (!notes.empty()) {
        if (table.size() > 1)
            out += "\n";
        for (const std::string& note : notes)
            out += note + "\n";
    }
    return out;
}

std::size_t ShownWidth(const std::string& text)
{
    return DisplayWidth(text);
}

std::string PaddedText(const std::string& text, std::size_t width, bool right)
{
    const std::size_t shown = ShownWidth(text);
    const std::string blanks(width > shown ? width - shown : 0, ' ');
    return right ? blanks + text : text + blanks;
}

namespace {

// "12", "-3.5", "1e-05": a cell a spreadsheet reads as a number, which it stays.
bool IsPlainNumber(const std::string& text)
{
    std::size_t at = text.size() > 1 && text[0] == '-' ? 1 : 0;
    const auto digits = [&] {
        const std::size_t from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at > from;
    };
    bool any = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        any = digits() || any;
    }
    if (!any)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            ++at;
        if (!digits())
            return false;
    }
    return at == text.size();
}

} // namespace

// RFC 4180: quoted when it holds a comma, a quote or a line break; quotes doubled.
void AppendCsvField(std::string& line, const std::string& text)
{
    // A spreadsheet takes a cell starting with one of these as a formula ("=1+2", "@SUM(A1)",
    // "+cmd|..."): such text is kept text by an apostrophe in front, inside quotes.
    const bool formula = !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos &&
                         !IsPlainNumber(text);
    if (!formula && text.find_first_of(",\"\r\n") == std::string::npos) {
        line += text;
        return;
    }
    line += formula ? "\"'" : "\"";
    for (char c : text) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

std::string CsvField(const std::string& text)
{
    std::string field;
    AppendCsvField(field, text);
    return field;
}

std::string PlanCsvHeader(OutputUnit unit, const std::optional<ReliabilityOptions>& reliability)
{
    const double years = reliability ? reliability->missionYears : kDefaultMissionYears;
    std::string header;
    for (const PlanColumn& column : PlanColumns()) {
        if (column.csvHeading.empty() || (column.reliabilityOnly && !reliability))
            continue;
        header += (header.empty() ? "" : ",") + CsvColumnHeading(column, unit, years);
    }
    return header + "\n";
}

std::string PlanCsvRow(const PlanRow& row, const PlanInputs& inputs)
{
    // The CSV's cells resolved once: a sweep writes a million rows.
    struct CsvCell {
        const std::function<std::string(const PlanRow&, const PlanInputs&)>* cell;
        bool withoutResult;
    };
    const auto resolve = [](bool reliability) {
        std::vector<CsvCell> resolved;
        for (const PlanColumn& column : PlanColumns()) {
            if (!column.csvHeading.empty() && (reliability || !column.reliabilityOnly))
                resolved.push_back(
                    {column.csvCell ? &column.csvCell : &column.cell, column.csvWithoutResult});
        }
        return resolved;
    };
    static const std::vector<CsvCell> plain = resolve(false);
    static const std::vector<CsvCell> withReliability = resolve(true);
    const std::vector<CsvCell>& cells = inputs.reliability ? withReliability : plain;
    const bool result = Result(row);
    std::string line;
    line.reserve(256);
    for (const CsvCell& cell : cells) {
        if (&cell != &cells.front())
            line += ',';
        if (result || cell.withoutResult)
            AppendCsvField(line, (*cell.cell)(row, inputs));
    }
    line += '\n';
    return line;
}

} // namespace orvenly::planning
