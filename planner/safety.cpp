#include "planner/safety.h"

#include "planning/plan_text.h"

#include <algorithm>

namespace orvenly::planner {

namespace {

std::string Hours(double hours)
{
    return planning::FormatSignificant(hours, 3) + " h";
}

} // namespace

std::string LayoutLabel(const planning::ReliabilityInput& input)
{
    std::string text = input.parity == 1 ? "RAID 4" : "RAID-DP";
    std::vector<std::int32_t> sizes;
    for (const planning::GroupCount& group : input.groups)
        sizes.push_back(group.size);
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    if (sizes.empty())
        return text + ", no groups";
    text += sizes.size() == 1 ? ", groups of " : ", groups of ";
    for (std::size_t at = 0; at < sizes.size(); ++at)
        text += (at == 0 ? "" : at + 1 == sizes.size() ? " and " : ", ") + std::to_string(sizes[at]);
    return text;
}

std::optional<SafetyFigures> SafetyOf(const planning::PlanRow& row, const planning::PlanInputs& inputs)
{
    if (!row.reliability || !row.disk || !inputs.reliability)
        return std::nullopt;
    SafetyFigures figures;
    figures.reliability = *row.reliability;
    figures.maxLossPercent = inputs.reliability->maxLossPercent;
    figures.subject = row.disk->name + ": " + planning::RaidTypeName(RaidTypeFromSelection(inputs.raidSelection)) +
                      ", " + row.totalText + " disks";
    figures.layouts.push_back({"This plan", row.reliability->input, true});

    // The neighbours without the bound: they are shown whatever their risk.
    planning::PlanInputs around = inputs;
    around.reliability->maxLossPercent.reset();
    const auto add = [&](const planning::PlanInputs& changed, const std::string& label) {
        const planning::PlanRow neighbour = planning::Plan(changed, *row.disk);
        if (!planning::HasResult(neighbour) || !neighbour.reliability)
            return;
        const planning::ReliabilityInput& input = neighbour.reliability->input;
        for (const planning::ChartLayoutInput& shown : figures.layouts) {
            const auto sameGroups = [](const planning::GroupCount& a, const planning::GroupCount& b) {
                return a.size == b.size && a.groups == b.groups;
            };
            if (shown.input.parity == input.parity && shown.input.groups.size() == input.groups.size() &&
                std::equal(input.groups.begin(), input.groups.end(), shown.input.groups.begin(), sameGroups))
                return;  // the same layout again
        }
        figures.layouts.push_back({label, input, false});
    };
    if (row.groupSize) {
        for (const std::int32_t step : {-1, 1}) {
            planning::PlanInputs sized = around;
            sized.groupSizeChoice = planning::GroupSizeChoice::Given;
            sized.groupSize = std::to_string(*row.groupSize + step);
            if (*row.groupSize + step > row.reliability->input.parity)
                add(sized, "Size " + sized.groupSize);
        }
    }
    planning::PlanInputs other = around;
    other.raidSelection = inputs.raidSelection == 0 ? 1 : 0;
    add(other, planning::RaidTypeName(RaidTypeFromSelection(other.raidSelection)));
    return figures;
}

std::vector<std::string> SafetyLines(const SafetyFigures& figures)
{
    const planning::ReliabilityResult& result = figures.reliability.result;
    const planning::ReliabilityInput& input = figures.reliability.input;
    const planning::ReliabilityAssumptions& assumed = input.assumptions;
    std::vector<std::string> lines;
    lines.push_back("Tolerates " + std::to_string(result.tolerates) + " failed disk" +
                    (result.tolerates == 1 ? "" : "s") + " in each RAID group, or " +
                    std::to_string(result.tolerates - 1) + " and an unreadable sector");
    std::string window = "Rebuild " + Hours(result.rebuildHours) + "; at risk for " + Hours(result.windowHours);
    window += input.hotSpare ? " (a hot spare starts the rebuild)"
                             : " (" + Hours(assumed.replaceHours) + " to replace, no hot spare)";
    lines.push_back(window);
    lines.push_back("MTTDL " + planning::FormatSignificant(result.mttdlYears, 3) + " years");
    lines.push_back("Loss in 1 year " + planning::PercentText(result.lossProbabilityYear) + "; in " +
                    planning::FormatSignificant(result.missionYears, 3) + " years " +
                    planning::PercentText(result.lossProbabilityMission));
    lines.push_back("Of the loss rate: disk failures " +
                    planning::FormatSignificant(result.shareDiskFailures * 100.0, 3) + " %, read errors " +
                    planning::FormatSignificant(result.shareReadErrors * 100.0, 3) + " %");
    if (figures.maxLossPercent && figures.reliability.withinBound) {
        const std::string bound = planning::FormatSignificant(*figures.maxLossPercent, 6) + " %";
        lines.push_back(*figures.reliability.withinBound ? "\u2713 Within the bound of " + bound
                                                         : "\u26A0 Outside the bound of " + bound);
    }
    lines.push_back("Assuming AFR " + planning::FormatSignificant(assumed.afrPercent, 4) + " %, BER " +
                    planning::FormatSignificant(assumed.ber, 3) + ", rebuild " +
                    planning::FormatSignificant(assumed.rebuildMBs, 4) + " MB/s");
    return lines;
}

} // namespace orvenly::planner
