#include "planning/plan_flags.h"

#include <cstdint>

namespace orvenly::planning {

namespace {

std::string Disks(std::int64_t count)
{
    return std::to_string(count) + (count == 1 || count == -1 ? " disk" : " disks");
}

} // namespace

std::vector<PlanFlag> PlanFlags(const Evaluation& evaluation, const std::optional<RaidGroupLimits>& limits)
{
    std::vector<PlanFlag> flags;
    if (evaluation.error || !evaluation.counts)
        return flags;
    const DiskCounts& counts = *evaluation.counts;
    const ParityCount& parity = evaluation.parity;
    const std::int32_t size = evaluation.raidGroupSize;
    const bool dp = evaluation.raidType == kRaidDp;
    const char* raid = dp ? "RAID-DP" : "RAID 4";
    const std::int32_t perGroup = dp ? 2 : 1;
    const auto add = [&flags](FlagKind kind, std::string sentence) {
        flags.push_back({kind, std::move(sentence)});
    };

    if (limits && size > limits->maxSize)
        add(FlagKind::GroupAboveMaximum, "RAID-group size " + std::to_string(size) +
                                             " is above the largest for this disk class under " + raid +
                                             ", " + std::to_string(limits->maxSize) + ".");
    if (limits && size < limits->minSize)
        add(FlagKind::GroupBelowMinimum, "RAID-group size " + std::to_string(size) +
                                             " is below the smallest for this disk class under " + raid +
                                             ", " + std::to_string(limits->minSize) + ".");
    // A group size below the least is flagged already; a partial group of any size would be.
    if (limits && size >= limits->minSize && parity.remainder > 0 && parity.remainder < limits->minSize)
        add(FlagKind::LastGroupSmall, "The last RAID group has " + Disks(parity.remainder) +
                                          ", fewer than the smallest group for this disk class, " +
                                          std::to_string(limits->minSize) + ".");
    const bool allParity = size > 0 && size <= perGroup && evaluation.dataAndParityDisks > 0;
    if (allParity)
        add(FlagKind::GroupAllParity, std::string("In ") + raid + " groups of " + std::to_string(size) +
                                          " every disk holds parity: none holds data.");
    if (!allParity && parity.dataDisks <= 0) {
        if (evaluation.dataAndParityDisks <= 0)
            add(FlagKind::NoDataDisk, "The spare and root-volume disks take all " + Disks(counts.totalDisks) +
                                          ": none is left for data.");
        else
            add(FlagKind::NoDataDisk, "The parity takes all " + Disks(evaluation.dataAndParityDisks) +
                                          " left for RAID groups: none holds data.");
    }
    if (evaluation.totals.usableGb <= 0)
        add(FlagKind::NoUsableCapacity, evaluation.totals.usableGb < 0 ? "The usable capacity is below zero."
                                                                       : "No capacity is usable.");

    const std::pair<const char*, std::int32_t> reserves[] = {
        {"aggregate", evaluation.reserves.aggregatePercent},
        {"volume", evaluation.reserves.volumePercent},
        {"WAFL", evaluation.reserves.waflPercent},
    };
    for (const auto& [name, percent] : reserves)
        if (percent > 100)
            add(FlagKind::ReserveAboveAll, std::string("A ") + name + " reserve of " + std::to_string(percent) +
                                               " % takes more than all the capacity there is.");
    for (const auto& [name, percent] : reserves)
        if (percent < 0)
            add(FlagKind::ReserveBelowZero, std::string("A ") + name + " reserve of " + std::to_string(percent) +
                                                " % adds capacity that the disks do not hold.");
    if (counts.spareDisks < 0)
        add(FlagKind::CountBelowZero, "A count of " + std::to_string(counts.spareDisks) +
                                          " spare disks adds disks that are not there.");
    if (counts.rootDisks < 0)
        add(FlagKind::CountBelowZero, "A count of " + std::to_string(counts.rootDisks) +
                                          " root-volume disks adds disks that are not there.");
    // The roles as the dialog counts them, against the total: apart only where a count wrapped.
    const std::int64_t roles = std::int64_t{counts.spareDisks} + counts.rootDisks + parity.parityDisks +
                               parity.dataDisks;
    if (roles != counts.totalDisks)
        add(FlagKind::CountWrapped, "The disk counts wrapped around 2^32, as the calculator's counts do: "
                                    "the disks by role do not add up to the total.");
    return flags;
}

std::vector<PlanFlag> PlanFlags(const PlanRow& row)
{
    if (!HasResult(row))
        return {};
    std::optional<RaidGroupLimits> limits;
    RaidGroupLimits found{};
    if (LookUpRaidGroupLimits(row.evaluation.diskClass, row.evaluation.raidType, found))
        limits = found;
    return PlanFlags(row.evaluation, limits);
}

const char* FlagKey(FlagKind kind)
{
    switch (kind) {
    case FlagKind::GroupAboveMaximum: return "group_above_maximum";
    case FlagKind::GroupBelowMinimum: return "group_below_minimum";
    case FlagKind::LastGroupSmall: return "last_group_small";
    case FlagKind::GroupAllParity: return "group_all_parity";
    case FlagKind::NoDataDisk: return "no_data_disk";
    case FlagKind::NoUsableCapacity: return "no_usable_capacity";
    case FlagKind::ReserveAboveAll: return "reserve_above_all";
    case FlagKind::ReserveBelowZero: return "reserve_below_zero";
    case FlagKind::CountBelowZero: return "count_below_zero";
    case FlagKind::CountWrapped: return "count_wrapped";
    }
    return "";
}

} // namespace orvenly::planning
