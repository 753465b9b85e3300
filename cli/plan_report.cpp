#include "cli/plan_report.h"

#include "model/raid_groups.h"
#include "planning/plan_text.h"
#include "planning/run.h"

#include <algorithm>
#include <array>

namespace orvenly::cli {

namespace {

std::string UnitName(OutputUnit unit)
{
    return unit == OutputUnit::Tb ? "TB" : "GB";
}

// "3 of 20 and 1 of 10"
std::string RunsText(const std::vector<planning::GroupRun>& runs)
{
    std::string text;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i > 0)
            text += " and ";
        text += std::to_string(runs[i].groups) + " of " + std::to_string(runs[i].size);
    }
    return text.empty() ? "none" : text;
}

std::string SizeNote(const planning::PlanRow& row, const planning::PlanInputs& inputs)
{
    std::string note = "RAID-group size " + (row.groupSize ? std::to_string(*row.groupSize) : row.groupSizeText);
    RaidGroupLimits limits{};
    const RaidType raidType = RaidTypeFromSelection(inputs.raidSelection);
    if (row.disk && LookUpRaidGroupLimits(row.disk->diskClass, raidType, limits)) {
        const std::string rules = std::string(planning::ClassName(row.disk->diskClass)) + " under " +
                                  planning::RaidTypeName(raidType);
        if (inputs.groupSizeChoice == planning::GroupSizeChoice::Best)
            note += ", the best of " + std::to_string(limits.minSize) + " to " +
                    std::to_string(limits.maxSize) + " for " + rules;
        else if (inputs.groupSizeChoice == planning::GroupSizeChoice::Recommended)
            note += ", the default for " + rules;
    }
    return note;
}

} // namespace

std::string BreakdownText(const planning::PlanRow& row, const planning::PlanInputs& inputs)
{
    if (!row.breakdown)
        return {};
    const planning::Breakdown& breakdown = *row.breakdown;
    const planning::DiskRoles& disks = breakdown.disks;
    const planning::CapacityWaterfall& capacity = breakdown.capacity;

    std::string out = "\n";
    if (inputs.need)
        out += "Disks needed for " + planning::AmountText(*inputs.need) + " usable: " +
               std::to_string(disks.total) + " (" + SizeNote(row, inputs) + ")\n";
    else
        out += SizeNote(row, inputs) + "\n";

    out += "Disks: " + planning::DisksText(disks) + "\n";

    // One layout: the groups to build, as the planner's picture and report show them; the
    // calculator's own proposal stands above, on its line.
    const planning::RaidGroupPicture& groups = breakdown.groups;
    const planning::LayoutToBuild build = planning::LayoutToBuildOf(breakdown, row.evaluation.raidType);
    out += "RAID groups: " + std::to_string(groups.count) + " (" + RunsText(build.groups) + ")";
    if (groups.belowMinimum && *groups.belowMinimum)
        out += "; a group is below the smallest size, " + std::to_string(*groups.minimumSize);
    out += "\n";

    // The waterfall as a table: label, amount, share.
    std::vector<std::array<std::string, 3>> lines;
    const auto share = [&](const std::string& text) { return text.empty() ? "" : text + " %"; };
    for (std::size_t part = 0; part < planning::kPartCount; ++part) {
        const auto kind = static_cast<planning::Part>(part);
        if (kind == planning::Part::CountWrap && capacity.partText[part] == "0.00")
            continue;
        lines.push_back({planning::PartLabel(kind), capacity.partText[part],
                         share(capacity.partShare ? (*capacity.partShare)[part] : "")});
    }
    lines.push_back({"Usable Capacity", capacity.usableText, share(capacity.usableShare.value_or(""))});
    lines.push_back({"Total Raw Capacity", capacity.rawText, share(capacity.partShare ? "100.00" : "")});
    std::size_t widths[3] = {0, 0, 0};
    for (const auto& line : lines)
        for (std::size_t column = 0; column < 3; ++column)
            widths[column] = std::max(widths[column], line[column].size());
    out += "Where the capacity goes, in " + UnitName(capacity.unit) + ":\n";
    for (const auto& line : lines) {
        std::string text = "  " + planning::PaddedText(line[0], widths[0], false) + "  " +
                           planning::PaddedText(line[1], widths[1], true);
        if (!line[2].empty())
            text += "  " + planning::PaddedText(line[2], widths[2], true);
        out += text + "\n";
    }
    out += "  (" + std::string("Total Base 2 Capacity ") + capacity.base2Text + ")\n";
    if (capacity.usableShare)
        out += "Efficiency: " + *capacity.usableShare + " % of the raw capacity is usable\n";

    if (row.price) {
        out += "Price: " + std::to_string(disks.total) + " disks at " + planning::MoneyText(row.price->perDisk) +
               " = " + planning::MoneyText(row.price->total);
        if (row.price->perUsableTb)
            out += ", " + planning::MoneyText(*row.price->perUsableTb) + " per usable TB";
        out += "\n";
    }
    return out;
}

std::string ComparisonText(std::vector<const planning::PlanRow*> rows,
                           const planning::PlanInputs& inputs)
{
    return planning::ComparisonTable(planning::DisplayOrder(std::move(rows)), inputs);
}

} // namespace orvenly::cli
