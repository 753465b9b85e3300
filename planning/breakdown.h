#pragma once
// Where the disks and the capacity of one calculation go: the disks by role, the RAID groups the
// parity count implies, and the capacity as a waterfall from raw to usable. Every amount comes
// from the dialog's own arithmetic, so the usable amount is the dialog's usable capacity exactly
// and the parts add up to the raw total.

#include "model/recalculation.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvenly::planning {

struct DiskRoles {
    std::int32_t total = 0;
    std::int32_t spares = 0;
    std::int32_t root = 0;
    std::int32_t parity = 0;
    std::int32_t data = 0;
    // What the four roles count beyond the total (a multiple of 2^32, 0 unless a count wrapped
    // on the way, as the dialog's 32-bit counts do).
    std::int64_t countWrap = 0;
};

struct GroupRun {
    std::int64_t size = 0;
    std::int64_t groups = 0;
};
inline bool operator==(const GroupRun& a, const GroupRun& b)
{
    return a.size == b.size && a.groups == b.groups;
}

struct RaidGroupPicture {
    std::int64_t count = 0;          // the full groups and the partial one
    std::vector<GroupRun> layout;    // as the parity count implies: full groups, then the partial
    std::vector<GroupRun> split;     // the same number of groups, sizes differing by at most one
    // Whether a group of the layout is smaller than the class's smallest; empty without rules.
    std::optional<bool> belowMinimum;
    std::optional<std::int32_t> minimumSize;
};

// The waterfall, in order: each part takes its amount from what the part before it left.
enum class Part {
    RightSizing,       // raw total - right-sized total
    Spares,            // the spare disks at their right-sized capacity
    Root,              // the root-volume disks
    Parity,            // the parity disks
    CountWrap,         // where a count wrapped: what the roles count beyond the total
    AggregateReserve,
    VolumeReserve,
    WaflReserve,
};
inline constexpr std::size_t kPartCount = 8;

struct CapacityWaterfall {
    // Unrounded, in GB: raw total, each part, usable capacity, and the base-2 total beside them.
    double rawGb = 0;
    std::array<double, kPartCount> partGb{};
    double usableGb = 0;
    double base2Gb = 0;

    // As shown, with two decimals in the unit of the totals. The raw, usable and base-2 texts are
    // the dialog's; each part is the difference of the two shown levels it lies between, so the
    // shown parts and the usable capacity add up to the shown raw total to the cent.
    OutputUnit unit = OutputUnit::Gb;
    std::string rawText;
    std::array<std::string, kPartCount> partText;
    std::string usableText;
    std::string base2Text;

    // Shares of the raw total in percent, two decimals, made to add up to 100.00 the same way;
    // empty when the raw total is zero. The usable share is the efficiency.
    std::optional<std::array<std::string, kPartCount>> partShare;
    std::optional<std::string> usableShare;
    // The base-2 total's share of the raw total, made the same way; empty with the shares.
    std::optional<std::string> base2Share;
};

struct Breakdown {
    DiskRoles disks;
    RaidGroupPicture groups;
    CapacityWaterfall capacity;
};

// For a recalculation that ended in totals; empty when it ended in a message.
std::optional<Breakdown> BreakDown(const DiskCapacities& disk, const Evaluation& evaluation);
std::optional<Breakdown> BreakDown(const RecalcInputs& inputs, const Evaluation& evaluation);

// The RAID groups to build for a plan, with the disks by role. The balanced split where it keeps
// the plan's parity and data disks (the same number of groups, none smaller than a group with
// its parity); otherwise the groups as the parity count implies them, whose capacity the plan is.
struct LayoutToBuild {
    std::vector<GroupRun> groups;
    DiskRoles disks;
    bool balanced = false;  // the split, rather than full groups and a remainder
};
LayoutToBuild LayoutToBuildOf(const Breakdown& breakdown, RaidType raidType);

// "2 RAID groups of 15 and 1 of 14"; "no RAID group" for none.
std::string GroupsText(const std::vector<GroupRun>& groups);
// "2 spare + 2 root + 6 parity + 38 data = 48 disks", and the wrap where a count wrapped.
std::string RolesText(const DiskRoles& disks);

// "right_sizing", "spares", ...: the part's JSON name.
const char* PartKey(Part part);
// "Right-sizing", "Spare disks", ...: how the part is labelled for a reader.
const char* PartLabel(Part part);

} // namespace orvenly::planning
