#include "planning/plan.h"

#include "model/parse_count.h"
#include "model/raid_groups.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <vector>

namespace orvenly::planning {

namespace {

constexpr double kGigabytesPerTerabyte = 1024.0;

std::string CountText(std::int32_t count)
{
    char digits[16];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, count);
    return std::string(digits, written.ptr);
}

// The size a row reports for a group size as typed: the count it reads as, when above zero.
std::optional<std::int32_t> TypedGroupSize(std::string_view text)
{
    std::int32_t size = 0;
    if (TryParseCount(text, size) && size > 0)
        return size;
    return std::nullopt;
}

// A built-in model takes its class from its name, as the dialog does; the user's own state it.
SelectedDisk DiskOf(const DiskModelEntry& disk)
{
    return SelectedDisk{disk.builtIn ? DiskClassOf(disk.name) : disk.diskClass, disk.capacities};
}

FormTexts TextsOf(const PlanInputs& inputs, std::string_view total, std::string_view groupSize)
{
    FormTexts texts;
    texts.raidTypeSelection = inputs.raidSelection;
    texts.outputUnitSelection = inputs.unitSelection;
    texts.basisSelection = inputs.basisSelection;
    texts.totalDisks = total;
    texts.spareDisks = inputs.spares;
    texts.rootDisks = inputs.root;
    texts.volumeReserve = inputs.volumeReserve;
    texts.aggregateReserve = inputs.aggregateReserve;
    texts.raidGroupSize = groupSize;
    texts.waflReserve = inputs.waflReserve;
    return texts;
}

// One calculation of the search, at a total and group size that are values.
struct Calculated {
    std::int32_t total = 0;
    std::int32_t groupSize = 0;
    Evaluation evaluation;
};

Calculated Calculate(Inputs inputs, std::int32_t total, std::int32_t groupSize)
{
    inputs.totalDisks = total;
    inputs.raidGroupSize = groupSize;
    return Calculated{total, groupSize, Compute(inputs)};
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

PlanRow Finish(const DiskModelEntry& disk, std::string totalText, std::string groupSizeText,
               std::optional<std::int32_t> groupSize, Evaluation evaluation, bool withBreakdown = true)
{
    PlanRow row;
    row.disk = &disk;
    row.totalText = std::move(totalText);
    row.groupSizeText = std::move(groupSizeText);
    row.groupSize = groupSize;
    row.evaluation = std::move(evaluation);
    Present(row.evaluation, row.shown);
    if (!HasTotals(row.evaluation))
        return row;
    if (withBreakdown)
        row.breakdown = BreakDown(disk.capacities, row.evaluation);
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

PlanRow Finish(const DiskModelEntry& disk, Calculated calculated)
{
    const std::int32_t size = calculated.groupSize;
    return Finish(disk, CountText(calculated.total), CountText(size),
                  size > 0 ? std::optional<std::int32_t>(size) : std::nullopt,
                  std::move(calculated.evaluation));
}

} // namespace

PlanRow PlanAtTotal(const PlanInputs& inputs, const DiskModelEntry& disk, std::string total,
                    std::string groupSize, bool withBreakdown)
{
    const Reading read = ReadInputs(DiskOf(disk), TextsOf(inputs, total, groupSize));
    const std::optional<std::int32_t> size = TypedGroupSize(groupSize);
    PlanRow row = Finish(disk, std::move(total), std::move(groupSize), size, Compute(read), withBreakdown);
    if (inputs.reliability)
        row.reliability = ReliabilityOf(row, *inputs.reliability);
    return row;
}

PlanReading ReadPlanInputs(const PlanInputs& inputs, const DiskModelEntry& disk)
{
    PlanReading read;
    read.disk = &disk;
    KnownValues known;
    known.totalDisks = 0;  // each calculation sets its own
    read.reading = ReadInputs(DiskOf(disk), TextsOf(inputs, {}, inputs.groupSize), known);
    read.groupSizeText = inputs.groupSize;
    read.groupSize = TypedGroupSize(inputs.groupSize);
    return read;
}

PlanRow PlanAtTotal(const PlanReading& read, std::int32_t total, bool withBreakdown)
{
    Reading reading = read.reading;
    reading.inputs.totalDisks = total;
    return Finish(*read.disk, CountText(total), read.groupSizeText, read.groupSize, Compute(reading),
                  withBreakdown);
}

static PlanRow Search(const PlanInputs& inputs, const DiskModelEntry& disk)
{
    const RaidType raidType = RaidTypeFromSelection(inputs.raidSelection);
    RaidGroupLimits limits{};
    const bool hasLimits = LookUpRaidGroupLimits(disk.diskClass, raidType, limits);
    const bool givenSize = inputs.groupSizeChoice == GroupSizeChoice::Given || !hasLimits;

    // The class's sizes to try, the first being the one to show when none gives a result; a
    // given size is the one typed.
    std::vector<std::int32_t> sizes;
    if (!givenSize) {
        sizes.push_back(limits.defaultSize);
        if (inputs.groupSizeChoice == GroupSizeChoice::Best) {
            for (std::int32_t size = limits.minSize; size <= limits.maxSize; ++size) {
                if (size != limits.defaultSize)
                    sizes.push_back(size);
            }
        }
    }

    // The texts are read once; a total that is to be found starts at 0, which proposes no
    // RAID-group layout, and a size of the class's is not read from the text.
    KnownValues known;
    if (inputs.need)
        known.totalDisks = 0;
    if (!givenSize)
        known.raidGroupSize = limits.defaultSize;
    const Reading read = ReadInputs(DiskOf(disk), TextsOf(inputs, inputs.total, inputs.groupSize), known);

    // The row shown when no size gives a result: the inputs as read, at the first size.
    const auto firstSizeRow = [&](std::string totalText, Evaluation evaluation) {
        if (givenSize)
            return Finish(disk, std::move(totalText), inputs.groupSize,
                          TypedGroupSize(inputs.groupSize), std::move(evaluation));
        return Finish(disk, std::move(totalText), CountText(limits.defaultSize), limits.defaultSize,
                      std::move(evaluation));
    };

    if (!inputs.need) {
        if (read.error || givenSize)
            return firstSizeRow(inputs.total, Compute(read));
        // The size with the most usable capacity at this total.
        std::optional<Calculated> best;
        for (const std::int32_t size : sizes) {
            Calculated candidate = Calculate(read.inputs, read.inputs.totalDisks, size);
            if (!HasTotals(candidate.evaluation))
                continue;
            if (!best) {
                best = std::move(candidate);
                continue;
            }
            const double usable = candidate.evaluation.totals.usableGb;
            const double bestUsable = best->evaluation.totals.usableGb;
            if (usable > bestUsable ||
                (usable == bestUsable && NearerDefault(size, best->groupSize, limits.defaultSize)))
                best = std::move(candidate);
        }
        if (!best)
            return firstSizeRow(inputs.total, Compute(read));
        PlanRow row = Finish(disk, std::move(*best));
        row.totalText = inputs.total;
        return row;
    }

    // Every input but the total must read before a total can be looked for.
    if (read.error)
        return firstSizeRow("0", Compute(read));
    // The inputs with no total yet: what the row shows when no total reaches the amount. Such
    // a calculation leaves no disks (and so names no unit) unless spares and root disks are
    // negative; the reason is written in its unit.
    const Evaluation noTotal = Compute(read.inputs);

    NeedQuery query;
    query.spareDisks = read.inputs.spareDisks;
    query.rootDisks = read.inputs.rootDisks;
    query.raidType = read.inputs.raidType;
    query.disk = disk.capacities;
    query.reserves = read.inputs.reserves;
    // The data disks the amount asks for do not depend on the group size.
    const DataDisksTarget target = DataDisksFor(query, *inputs.need, noTotal.unit);

    if (givenSize)
        sizes.assign(1, read.inputs.raidGroupSize);

    // With a bound on the loss probability: every size the class allows planned at the least
    // total that reaches the amount, for the least loss any of them reaches; of the sizes asked
    // for, those within the bound, fewest disks first, then the lower loss probability.
    const bool bounded = inputs.reliability && inputs.reliability->maxLossPercent;
    std::optional<double> leastLoss;
    std::int32_t leastSize = 0;
    if (bounded) {
        const ReliabilityOptions& options = *inputs.reliability;
        // Each size with the least total that reaches the amount; only the mission's loss is
        // computed for a candidate, the whole figures for the plan chosen.
        struct Candidate {
            std::int32_t size;
            std::int32_t total;
            bool asked;
            std::optional<double> loss;  // once computed; none where the plan has no figures
            bool computed = false;
        };
        std::vector<Candidate> candidates;
        const auto consider = [&](std::int32_t size, bool asked) {
            query.raidGroupSize = size;
            const NeedAnswer answer = FindDisksNeeded(query, target);
            if (answer.totalDisks)
                candidates.push_back(Candidate{size, *answer.totalDisks, asked, std::nullopt});
        };
        for (const std::int32_t size : sizes)
            consider(size, true);
        if (hasLimits) {
            for (std::int32_t size = limits.minSize; size <= limits.maxSize; ++size) {
                if (std::find(sizes.begin(), sizes.end(), size) == sizes.end())
                    consider(size, false);
            }
        }
        const auto lossOf = [&](Candidate& candidate) {
            if (candidate.computed)
                return candidate.loss;
            candidate.computed = true;
            PlanRow row;
            row.disk = &disk;
            row.evaluation = Calculate(read.inputs, candidate.total, candidate.size).evaluation;
            if (HasTotals(row.evaluation))
                row.breakdown = BreakDown(disk.capacities, row.evaluation);
            if (const std::optional<ReliabilityInput> input = ReliabilityInputOf(row, options))
                candidate.loss = LossProbabilityOverYears(*input, {options.missionYears}).front();
            return candidate.loss;
        };
        // The sizes asked for, fewest disks first: the first total with a size within the bound
        // holds the answer, and only the sizes at that total need their figures.
        std::vector<Candidate*> asked;
        for (Candidate& candidate : candidates) {
            if (candidate.asked)
                asked.push_back(&candidate);
        }
        std::stable_sort(asked.begin(), asked.end(),
                         [](const Candidate* a, const Candidate* b) { return a->total < b->total; });
        const Candidate* chosen = nullptr;
        std::optional<Calculated> chosenPlan;
        for (Candidate* candidate : asked) {
            if (chosen && candidate->total > chosen->total)
                break;
            const std::optional<double> loss = lossOf(*candidate);
            if (!loss || !WithinBound(*loss, *options.maxLossPercent))
                continue;
            Calculated plan = Calculate(read.inputs, candidate->total, candidate->size);
            if (chosen) {
                const double usable = plan.evaluation.totals.usableGb;
                const double bestUsable = chosenPlan->evaluation.totals.usableGb;
                const bool better = *loss != *chosen->loss ? *loss < *chosen->loss
                                    : usable != bestUsable ? usable > bestUsable
                                                           : NearerDefault(candidate->size, chosen->size,
                                                                           limits.defaultSize);
                if (!better)
                    continue;
            }
            chosen = candidate;
            chosenPlan = std::move(plan);
        }
        if (chosen) {
            PlanRow row = Finish(disk, std::move(*chosenPlan));
            row.reliability = ReliabilityOf(row, options);
            return row;
        }
        // None within the bound: the least loss any size reaches, for the sentence below.
        for (Candidate& candidate : candidates) {
            const std::optional<double> loss = lossOf(candidate);
            if (loss && (!leastLoss || *loss < *leastLoss || (*loss == *leastLoss && candidate.size < leastSize))) {
                leastLoss = *loss;
                leastSize = candidate.size;
            }
        }
    }

    std::optional<Calculated> best;
    std::string firstReason;
    for (const std::int32_t size : sizes) {
        query.raidGroupSize = size;
        const NeedAnswer answer = FindDisksNeeded(query, target);
        if (!answer.totalDisks) {
            if (firstReason.empty())
                firstReason = answer.unreachable;
            continue;
        }
        // Only a size that needs no more disks than the best so far is worth calculating.
        if (best && *answer.totalDisks > best->total)
            continue;
        Calculated candidate = Calculate(read.inputs, *answer.totalDisks, size);
        if (!best) {
            best = std::move(candidate);
            continue;
        }
        const double usable = candidate.evaluation.totals.usableGb;
        const double bestUsable = best->evaluation.totals.usableGb;
        if (candidate.total < best->total || (candidate.total == best->total && usable > bestUsable) ||
            (candidate.total == best->total && usable == bestUsable &&
             NearerDefault(size, best->groupSize, limits.defaultSize)))
            best = std::move(candidate);
    }
    if (best) {
        PlanRow row = Finish(disk, std::move(*best));
        if (bounded && leastLoss) {
            // No size asked for keeps within the bound: the plan as without it, and why.
            row.reliability = ReliabilityOf(row, *inputs.reliability);
            const ReliabilityOptions& options = *inputs.reliability;
            const std::string years = FormatSignificant(options.missionYears, 6);
            const std::string bound = FormatSignificant(*options.maxLossPercent, 6) + " %";
            const std::string least = FormatSignificant(*leastLoss * 100.0, 3) + " % (RAID-group size " +
                                      CountText(leastSize) + ")";
            if (inputs.groupSizeChoice == GroupSizeChoice::Best && !givenSize) {
                row.outsideBound = "No RAID-group size keeps the chance of data loss in " + years +
                                   " years within " + bound + " for " + AmountText(*inputs.need) +
                                   "; the least any size reaches is " + least + ".";
            } else if (row.reliability) {
                row.outsideBound =
                    "RAID-group size " + row.groupSizeText + " gives a " +
                    FormatSignificant(row.reliability->result.lossProbabilityMission * 100.0, 3) +
                    " % chance of data loss in " + years + " years, above the bound of " + bound +
                    "; the least any size reaches for " + AmountText(*inputs.need) + " is " + least + ".";
            }
        }
        return row;
    }

    // No totals to show: the lines as for no total, and the reason in place of a message.
    PlanRow row = firstSizeRow("", noTotal);
    row.breakdown.reset();
    row.price.reset();
    for (std::string* text : {&row.shown.rightSized, &row.shown.base2, &row.shown.usable, &row.shown.raw})
        text->clear();
    row.shown.status.reset();
    row.shown.totalDisks.reset();
    row.unreachable = firstReason;
    return row;
}

PlanRow Plan(const PlanInputs& inputs, const DiskModelEntry& disk)
{
    PlanRow row = Search(inputs, disk);
    if (inputs.reliability && !row.reliability)
        row.reliability = ReliabilityOf(row, *inputs.reliability);
    if (row.reliability && row.reliability->withinBound == false && !row.outsideBound) {
        const ReliabilityOptions& options = *inputs.reliability;
        row.outsideBound = "RAID-group size " + row.groupSizeText + " gives a " +
                           FormatSignificant(row.reliability->result.lossProbabilityMission * 100.0, 3) +
                           " % chance of data loss in " + FormatSignificant(options.missionYears, 6) +
                           " years, above the bound of " + FormatSignificant(*options.maxLossPercent, 6) +
                           " %.";
    }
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
