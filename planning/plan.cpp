#include "planning/plan.h"

#include "model/parse_count.h"
#include "model/raid_groups.h"

#include <cstdlib>
#include <vector>

namespace orvenly::planning {

namespace {

constexpr double kGigabytesPerTerabyte = 1024.0;

struct Calculated {
    std::string total;
    std::string groupSize;
    Evaluation evaluation;
};

Calculated Calculate(const PlanInputs& inputs, const DiskModelEntry& disk, std::string total,
                     std::string groupSize)
{
    Calculated calculated{std::move(total), std::move(groupSize), {}};
    calculated.evaluation =
        Evaluate(InputsFor(inputs, disk, calculated.total, calculated.groupSize));
    return calculated;
}

bool HasTotals(const Evaluation& evaluation)
{
    return !evaluation.error;
}

// Among sizes that do equally well, the one nearer the class's default, then the smaller.
bool NearerDefault(std::int32_t a, std::int32_t b, std::int32_t defaultSize)
{
    const std::int64_t distanceA = std::llabs(std::int64_t{a} - defaultSize);
    const std::int64_t distanceB = std::llabs(std::int64_t{b} - defaultSize);
    return distanceA != distanceB ? distanceA < distanceB : a < b;
}

PlanRow Finish(const PlanInputs& inputs, const DiskModelEntry& disk, Calculated calculated,
               bool withBreakdown = true)
{
    PlanRow row;
    row.disk = &disk;
    row.totalText = std::move(calculated.total);
    row.groupSizeText = std::move(calculated.groupSize);
    row.evaluation = std::move(calculated.evaluation);
    const std::optional<std::int32_t> size = ParseCount(row.groupSizeText);
    if (size && *size > 0)
        row.groupSize = size;
    const RecalcInputs recalcInputs = InputsFor(inputs, disk, row.totalText, row.groupSizeText);
    Present(recalcInputs, row.evaluation, row.shown);
    if (!HasTotals(row.evaluation))
        return row;
    if (withBreakdown)
        row.breakdown = BreakDown(recalcInputs, row.evaluation);
    if (disk.price) {
        Price price;
        price.perDisk = *disk.price;
        price.total = *disk.price * row.evaluation.counts->totalDisks;
        const double usableTb = row.evaluation.totals.usableGb / kGigabytesPerTerabyte;
        if (usableTb > 0)
            price.perUsableTb = price.total / usableTb;
        row.price = price;
    }
    return row;
}

} // namespace

RecalcInputs InputsFor(const PlanInputs& inputs, const DiskModelEntry& disk,
                       const std::string& total, const std::string& groupSize)
{
    RecalcInputs recalc;
    recalc.diskTypeName = disk.name;
    // Any model is a selected one; the index only has to say that something is selected.
    recalc.diskTypeIndex = 0;
    recalc.diskCapacities = disk.capacities;
    if (!disk.builtIn)
        recalc.diskClass = disk.diskClass;
    recalc.raidTypeSelection = inputs.raidSelection;
    recalc.outputUnitSelection = inputs.unitSelection;
    recalc.basisSelection = inputs.basisSelection;
    recalc.totalDisks = total;
    recalc.spareDisks = inputs.spares;
    recalc.rootDisks = inputs.root;
    recalc.volumeReserve = inputs.volumeReserve;
    recalc.aggregateReserve = inputs.aggregateReserve;
    recalc.raidGroupSize = groupSize;
    recalc.waflReserve = inputs.waflReserve;
    return recalc;
}

PlanRow PlanAtTotal(const PlanInputs& inputs, const DiskModelEntry& disk, std::string total,
                    std::string groupSize, bool withBreakdown)
{
    return Finish(inputs, disk, Calculate(inputs, disk, std::move(total), std::move(groupSize)),
                  withBreakdown);
}

PlanRow Plan(const PlanInputs& inputs, const DiskModelEntry& disk)
{
    const RaidType raidType = RaidTypeFromSelection(inputs.raidSelection);
    RaidGroupLimits limits{};
    const bool hasLimits = LookUpRaidGroupLimits(disk.diskClass, raidType, limits);

    // The sizes to try, the first being the one to show when none gives a result.
    std::vector<std::string> sizes;
    if (inputs.groupSizeChoice == GroupSizeChoice::Given || !hasLimits) {
        sizes.push_back(inputs.groupSize);
    } else if (inputs.groupSizeChoice == GroupSizeChoice::Recommended) {
        sizes.push_back(std::to_string(limits.defaultSize));
    } else {
        sizes.push_back(std::to_string(limits.defaultSize));
        for (std::int32_t size = limits.minSize; size <= limits.maxSize; ++size) {
            if (size != limits.defaultSize)
                sizes.push_back(std::to_string(size));
        }
    }

    if (!inputs.need) {
        // The size with the most usable capacity at this total.
        std::optional<Calculated> best;
        for (const std::string& size : sizes) {
            Calculated candidate = Calculate(inputs, disk, inputs.total, size);
            if (!HasTotals(candidate.evaluation))
                continue;
            if (!best) {
                best = std::move(candidate);
                continue;
            }
            const double usable = candidate.evaluation.totals.usableGb;
            const double bestUsable = best->evaluation.totals.usableGb;
            if (usable > bestUsable ||
                (usable == bestUsable &&
                 NearerDefault(candidate.evaluation.raidGroupSize, best->evaluation.raidGroupSize,
                               limits.defaultSize)))
                best = std::move(candidate);
        }
        return Finish(inputs, disk, best ? std::move(*best) : Calculate(inputs, disk, inputs.total, sizes.front()));
    }

    // Every input but the total must read before a total can be looked for; with a total of 0
    // the layout line stays empty, as it should without a total.
    Calculated probe = Calculate(inputs, disk, "0", sizes.front());
    if (probe.evaluation.error && *probe.evaluation.error != InputError::NoDataDisks)
        return Finish(inputs, disk, std::move(probe));

    const Evaluation& read = probe.evaluation;
    NeedQuery query;
    query.spareDisks = read.counts->spareDisks;
    query.rootDisks = read.counts->rootDisks;
    query.raidType = read.raidType;
    query.disk = disk.capacities;
    query.reserves = read.reserves;
    // The data disks the amount asks for do not depend on the group size.
    const DataDisksTarget target = DataDisksFor(query, *inputs.need, read.unit);

    std::optional<Calculated> best;
    std::string firstReason;
    for (const std::string& size : sizes) {
        // A given size as the dialog read it; the others are written by this loop.
        query.raidGroupSize = inputs.groupSizeChoice == GroupSizeChoice::Given || !hasLimits
                                  ? read.raidGroupSize
                                  : std::atoi(size.c_str());
        const NeedAnswer answer = FindDisksNeeded(query, target);
        if (!answer.totalDisks) {
            if (firstReason.empty())
                firstReason = answer.unreachable;
            continue;
        }
        // Only a size that needs no more disks than the best so far is worth calculating.
        if (best && *answer.totalDisks > best->evaluation.counts->totalDisks)
            continue;
        Calculated candidate = Calculate(inputs, disk, std::to_string(*answer.totalDisks),
                                         std::to_string(query.raidGroupSize));
        if (!best) {
            best = std::move(candidate);
            continue;
        }
        const std::int32_t total = candidate.evaluation.counts->totalDisks;
        const std::int32_t bestTotal = best->evaluation.counts->totalDisks;
        const double usable = candidate.evaluation.totals.usableGb;
        const double bestUsable = best->evaluation.totals.usableGb;
        if (total < bestTotal || (total == bestTotal && usable > bestUsable) ||
            (total == bestTotal && usable == bestUsable &&
             NearerDefault(candidate.evaluation.raidGroupSize, best->evaluation.raidGroupSize,
                           limits.defaultSize)))
            best = std::move(candidate);
    }
    if (best)
        return Finish(inputs, disk, std::move(*best));

    // No totals to show: the lines as for no total, and the reason in place of a message.
    PlanRow row;
    row.disk = &disk;
    row.groupSizeText = sizes.front();
    const std::optional<std::int32_t> size = ParseCount(row.groupSizeText);
    if (size && *size > 0)
        row.groupSize = size;
    row.evaluation = std::move(probe.evaluation);
    Present(InputsFor(inputs, disk, probe.total, row.groupSizeText), row.evaluation, row.shown);
    for (std::string* text : {&row.shown.rightSized, &row.shown.base2, &row.shown.usable, &row.shown.raw})
        text->clear();
    row.shown.status.reset();
    row.shown.totalDisks.reset();
    row.unreachable = firstReason;
    return row;
}

bool HasResult(const PlanRow& row)
{
    return !row.unreachable && !row.evaluation.error;
}

bool ShowsBefore(const PlanRow& a, const PlanRow& b)
{
    const bool resultA = HasResult(a);
    const bool resultB = HasResult(b);
    if (resultA != resultB)
        return resultA;
    if (!resultA)
        return false;
    const std::int32_t totalA = a.evaluation.counts->totalDisks;
    const std::int32_t totalB = b.evaluation.counts->totalDisks;
    if (totalA != totalB)
        return totalA < totalB;
    return a.evaluation.totals.usableGb > b.evaluation.totals.usableGb;
}

} // namespace orvenly::planning
