#include "planning/plan_text.h"

#include "planning/decimal.h"
#include "planning/unicode_text.h"

#include <algorithm>
#include <initializer_list>
#include <string>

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

} // namespace

std::string PlanCsv(const std::vector<const PlanRow*>& rows, const PlanInputs& inputs)
{
    std::string csv = PlanCsvHeader(OutputUnitFromSelection(inputs.unitSelection));
    for (const PlanRow* row : rows)
        csv += PlanCsvRow(*row, inputs);
    return csv;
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

const char* RaidTypeName(RaidType raidType)
{
    return raidType == kRaidDp ? "RAID-DP" : "RAID 4";
}

ComparisonCells CellsOf(const PlanRow& row)
{
    ComparisonCells cells;
    cells.disk = row.disk ? row.disk->name : std::string();
    if (!HasResult(row) || !row.breakdown)
        return cells;
    const Breakdown& breakdown = *row.breakdown;
    cells.disks = std::to_string(breakdown.disks.total);
    cells.groups = std::to_string(breakdown.groups.count);
    cells.raw = breakdown.capacity.rawText;
    cells.usable = breakdown.capacity.usableText;
    cells.efficiency = breakdown.capacity.usableShare.value_or("");
    if (row.price) {
        cells.cost = MoneyText(row.price->total);
        if (row.price->perUsableTb)
            cells.costPerTb = MoneyText(*row.price->perUsableTb);
    }
    return cells;
}

std::vector<std::string> ComparisonHeadings(OutputUnit unit, bool prices)
{
    std::vector<std::string> headings{"Disk", "Disks", "Groups", "Raw (" + UnitName(unit) + ")",
                                      "Usable (" + UnitName(unit) + ")", "Efficiency"};
    if (prices) {
        headings.push_back("Cost");
        headings.push_back("Cost/TB");
    }
    return headings;
}

std::vector<std::string> ComparisonLine(const PlanRow& row, bool prices)
{
    const ComparisonCells cells = CellsOf(row);
    std::vector<std::string> line{cells.disk,   cells.disks, cells.groups, cells.raw, cells.usable,
                                  cells.efficiency.empty() ? "" : cells.efficiency + " %"};
    if (prices) {
        const bool result = !cells.disks.empty();
        line.push_back(!result ? "" : cells.cost.empty() ? "-" : cells.cost);
        line.push_back(!result ? "" : cells.costPerTb.empty() ? "-" : cells.costPerTb);
    }
    return line;
}

std::string NoResultReason(const PlanRow& row)
{
    return row.unreachable ? *row.unreachable : row.shown.status.value_or("");
}

std::string ComparisonTable(const std::vector<const PlanRow*>& rows, const PlanInputs& inputs)
{
    const bool prices = std::any_of(rows.begin(), rows.end(),
                                    [](const PlanRow* row) { return row->price.has_value(); });
    std::vector<std::vector<std::string>> table{
        ComparisonHeadings(OutputUnitFromSelection(inputs.unitSelection), prices)};
    std::vector<std::string> notes;
    for (const PlanRow* row : rows) {
        if (HasResult(*row))
            table.push_back(ComparisonLine(*row, prices));
        else
            notes.push_back(row->disk->name + ": " + NoResultReason(*row));
    }

    std::string out;
    if (inputs.need)
        out += "For " + AmountText(*inputs.need) + " usable, " +
               RaidTypeName(RaidTypeFromSelection(inputs.raidSelection)) + ":\n";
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

// RFC 4180: quoted when it holds a comma, a quote or a line break; quotes doubled.
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string PlanCsvHeader(OutputUnit unit)
{
    const std::string in = " (" + UnitName(unit) + ")";
    std::string header = "Disk,Total Disks,RAID Group Size,RAID Groups,Spare Disks,Root Disks,"
                         "Parity Disks,Data Disks";
    for (const char* column : {"Total Raw Capacity", "Total Base 2 Capacity",
                               "Total Right Size  Capacity", "Usable Capacity"})
        header += std::string(",") + column + in;
    for (std::size_t part = 0; part < kPartCount; ++part)
        header += std::string(",") + PartLabel(static_cast<Part>(part)) + in;
    header += ",Efficiency (%),Needed" + in + ",Price per Disk,Cost,Cost per Usable TB,Message\n";
    return header;
}

std::string PlanCsvRow(const PlanRow& row, const PlanInputs& inputs)
{
    std::string line = CsvField(row.disk ? row.disk->name : std::string());
    const auto add = [&line](const std::string& field) { line += "," + CsvField(field); };
    const bool result = HasResult(row) && row.breakdown;
    if (result) {
        const Breakdown& breakdown = *row.breakdown;
        const DiskRoles& disks = breakdown.disks;
        add(std::to_string(disks.total));
        add(row.groupSize ? std::to_string(*row.groupSize) : std::string());
        add(std::to_string(breakdown.groups.count));
        for (std::int32_t count : {disks.spares, disks.root, disks.parity, disks.data})
            add(std::to_string(count));
        // The dialog's four totals without their unit.
        for (const std::string* shown : {&row.shown.raw, &row.shown.base2, &row.shown.rightSized,
                                         &row.shown.usable})
            add(shown->substr(0, shown->find(' ')));
        for (const std::string& part : breakdown.capacity.partText)
            add(part);
        add(breakdown.capacity.usableShare.value_or(""));
    } else {
        add(row.evaluation.totalDisks && !row.unreachable ? std::to_string(*row.evaluation.totalDisks)
                                                          : std::string());
        add(row.groupSize ? std::to_string(*row.groupSize) : std::string());
        // The groups and four counts, the four totals, the parts and the efficiency.
        for (int empty = 0; empty < 5 + 4 + static_cast<int>(kPartCount) + 1; ++empty)
            add("");
    }
    add(inputs.need ? NeededIn(*inputs.need, OutputUnitFromSelection(inputs.unitSelection)) : std::string());
    add(row.disk && row.disk->price ? MoneyText(*row.disk->price) : std::string());
    add(result && row.price ? MoneyText(row.price->total) : std::string());
    add(result && row.price && row.price->perUsableTb ? MoneyText(*row.price->perUsableTb)
                                                      : std::string());
    add(NoResultReason(row));
    return line + "\n";
}

} // namespace orvenly::planning
