#include "planning/breakdown.h"

#include "model/capacity_chain.h"
#include "model/raid_groups.h"
#include "planning/decimal.h"

#include <algorithm>

namespace orvenly::planning {

namespace {

constexpr double kGigabytesPerTerabyte = 1024.0;
constexpr std::int64_t kTwoToThe31 = std::int64_t{1} << 31;

// The levels of the waterfall: raw, right-sized, then what remains after each part.
constexpr std::size_t kLevelCount = kPartCount + 1;

RaidGroupPicture PictureGroups(const Evaluation& evaluation)
{
    const ParityCount& parity = evaluation.parity;
    RaidGroupPicture picture;
    // The group count passes through single precision; 2^31 is the one value that wraps.
    const std::int64_t full = parity.fullGroups >= 0 ? parity.fullGroups : kTwoToThe31;
    if (full > 0)
        picture.layout.push_back({evaluation.raidGroupSize, full});
    if (parity.remainder > 0)
        picture.layout.push_back({parity.remainder, 1});
    picture.count = full + (parity.remainder > 0 ? 1 : 0);

    const std::int64_t disks = evaluation.dataAndParityDisks;
    if (picture.count > 0) {
        const std::int64_t smaller = disks / picture.count;
        const std::int64_t larger = disks % picture.count;
        if (larger > 0)
            picture.split.push_back({smaller + 1, larger});
        if (picture.count - larger > 0)
            picture.split.push_back({smaller, picture.count - larger});
    }

    RaidGroupLimits limits{};
    if (LookUpRaidGroupLimits(evaluation.diskClass, evaluation.raidType, limits)) {
        picture.minimumSize = limits.minSize;
        bool below = false;
        for (const GroupRun& run : picture.layout)
            below = below || run.size < limits.minSize;
        picture.belowMinimum = below;
    }
    return picture;
}

} // namespace

std::optional<Breakdown> BreakDown(const RecalcInputs& inputs, const Evaluation& evaluation)
{
    return BreakDown(inputs.diskCapacities, evaluation);
}

std::optional<Breakdown> BreakDown(const DiskCapacities& disk, const Evaluation& evaluation)
{
    if (evaluation.error || !evaluation.counts)
        return std::nullopt;
    const DiskCounts& counts = *evaluation.counts;
    const ParityCount& parity = evaluation.parity;

    Breakdown breakdown;
    DiskRoles& disks = breakdown.disks;
    disks.total = counts.totalDisks;
    disks.spares = counts.spareDisks;
    disks.root = counts.rootDisks;
    disks.parity = parity.parityDisks;
    disks.data = parity.dataDisks;
    disks.countWrap = std::int64_t{disks.spares} + disks.root + disks.parity + disks.data - disks.total;

    breakdown.groups = PictureGroups(evaluation);

    // Every level up to the data disks is a whole number of disks times one float: exact with a
    // 64-bit significand, like the dialog's own products.
    using Ext = Extended;
    const Ext rightSizedPerDisk(disk.rightSizedGb);
    const UsableStepsIn<Ext> steps =
        ComputeUsableStepsIn<Ext>(disks.data, disk, evaluation.reserves);
    std::array<Ext, kLevelCount> levels;
    levels[0] = Ext(disks.total) * Ext(disk.rawGb);
    levels[1] = Ext(disks.total) * rightSizedPerDisk;
    levels[2] = levels[1] - Ext(disks.spares) * rightSizedPerDisk;
    levels[3] = levels[2] - Ext(disks.root) * rightSizedPerDisk;
    levels[4] = levels[3] - Ext(disks.parity) * rightSizedPerDisk;
    levels[5] = steps.dataCapacity;
    levels[6] = steps.afterAggregate;
    levels[7] = steps.afterVolume;
    levels[8] = steps.afterWafl;

    CapacityWaterfall& capacity = breakdown.capacity;
    capacity.unit = evaluation.unit;
    capacity.rawGb = evaluation.totals.rawGb;
    capacity.usableGb = evaluation.totals.usableGb;
    capacity.base2Gb = evaluation.totals.base2Gb;
    for (std::size_t part = 0; part < kPartCount; ++part)
        capacity.partGb[part] = static_cast<double>(levels[part] - levels[part + 1]);

    const bool terabytes = evaluation.unit == OutputUnit::Tb;
    std::array<double, kLevelCount> levelGb;
    std::array<std::string, kLevelCount> levelText;
    for (std::size_t level = 0; level < kLevelCount; ++level) {
        levelGb[level] = static_cast<double>(levels[level]);
        levelText[level] = TwoDecimals(terabytes ? levelGb[level] / kGigabytesPerTerabyte : levelGb[level]);
    }
    for (std::size_t part = 0; part < kPartCount; ++part)
        capacity.partText[part] = SubtractTwoDecimals(levelText[part], levelText[part + 1]);
    capacity.rawText = levelText.front();
    capacity.usableText = levelText.back();
    capacity.base2Text =
        TwoDecimals(terabytes ? capacity.base2Gb / kGigabytesPerTerabyte : capacity.base2Gb);

    if (capacity.rawGb != 0) {
        std::array<std::string, kLevelCount> levelShare;
        for (std::size_t level = 0; level < kLevelCount; ++level) {
            constexpr int kPercent = 100;
            levelShare[level] = TwoDecimals(
                static_cast<double>(Ext(levelGb[level]) / Ext(capacity.rawGb) * Ext(kPercent)));
        }
        std::array<std::string, kPartCount> shares;
        for (std::size_t part = 0; part < kPartCount; ++part)
            shares[part] = SubtractTwoDecimals(levelShare[part], levelShare[part + 1]);
        capacity.partShare = shares;
        capacity.usableShare = levelShare.back();
        constexpr int kPercent = 100;
        capacity.base2Share = TwoDecimals(
            static_cast<double>(Ext(capacity.base2Gb) / Ext(capacity.rawGb) * Ext(kPercent)));
    }
    return breakdown;
}

LayoutToBuild LayoutToBuildOf(const Breakdown& breakdown, RaidType raidType)
{
    LayoutToBuild build;
    build.disks = breakdown.disks;
    build.groups = breakdown.groups.layout;
    // The split has as many groups as the layout; it plans the same disks where every one of
    // its groups is large enough to carry its parity and a data disk, as a full group does.
    const std::int64_t perGroup = raidType == kRaidDp ? 2 : 1;
    const std::vector<GroupRun>& split = breakdown.groups.split;
    if (split.empty() || split == breakdown.groups.layout)
        return build;
    std::int64_t smallest = split.front().size;
    for (const GroupRun& run : split)
        smallest = std::min(smallest, run.size);
    if (smallest > perGroup && breakdown.groups.count * perGroup == breakdown.disks.parity) {
        build.groups = split;
        build.balanced = true;
    }
    return build;
}

std::string GroupsText(const std::vector<GroupRun>& groups)
{
    std::string text;
    for (std::size_t index = 0; index < groups.size(); ++index) {
        const GroupRun& run = groups[index];
        if (index == 0)
            text += std::to_string(run.groups) + (run.groups == 1 ? " RAID group of " : " RAID groups of ");
        else
            text += " and " + std::to_string(run.groups) + " of ";
        text += std::to_string(run.size);
    }
    return text.empty() ? "no RAID group" : text;
}

std::string RolesText(const DiskRoles& disks)
{
    std::string text = std::to_string(disks.spares) + " spare + " + std::to_string(disks.root) +
                       " root + " + std::to_string(disks.parity) + " parity + " +
                       std::to_string(disks.data) + " data";
    if (disks.countWrap != 0)
        text += " - " + std::to_string(disks.countWrap) + " wrapped";
    return text + " = " + std::to_string(disks.total) + (disks.total == 1 ? " disk" : " disks");
}

const char* PartKey(Part part)
{
    switch (part) {
    case Part::RightSizing: return "right_sizing";
    case Part::Spares: return "spares";
    case Part::Root: return "root";
    case Part::Parity: return "parity";
    case Part::CountWrap: return "count_wrap";
    case Part::AggregateReserve: return "aggregate_reserve";
    case Part::VolumeReserve: return "volume_reserve";
    case Part::WaflReserve: return "wafl_reserve";
    }
    return "";
}

const char* PartLabel(Part part)
{
    switch (part) {
    case Part::RightSizing: return "Right-sizing";
    case Part::Spares: return "Spare disks";
    case Part::Root: return "Root-volume disks";
    case Part::Parity: return "Parity disks";
    case Part::CountWrap: return "Wrapped counts";
    case Part::AggregateReserve: return "Aggregate Reserve";
    case Part::VolumeReserve: return "Volume Reserve";
    case Part::WaflReserve: return "WAFL Reserve";
    }
    return "";
}

} // namespace orvenly::planning
