#pragma once
// The smallest total number of disks whose usable capacity, as the dialog computes it, is at
// least an amount, with every other input fixed.
//
// The usable capacity depends on the total only through the data disks, and for fixed reserves
// it is monotone in the data disks (rising when the three reserve factors multiply to a positive
// number, falling when to a negative one). So the amount asks for a least (or greatest) number of
// data disks, found by bisection over the data disks. The data disks are not monotone in the
// total: past 2^24 disks the dialog's group count passes through single precision and may round
// up or down by as much as 64 groups. The total is found by a depth-first search over halves of
// the range of totals, leftmost first, that skips every half whose bounds show it cannot hold an
// answer; the bounds follow from how far that rounding can go, so no answer is ever skipped and
// the first total that meets the amount is the least.

#include "model/capacity.h"
#include "model/selections.h"
#include "planning/amount.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvenly::planning {

struct NeedQuery {
    std::int32_t spareDisks = 0;
    std::int32_t rootDisks = 0;
    std::int32_t raidGroupSize = 1;  // above zero
    RaidType raidType = kRaidDp;
    DiskCapacities disk{};
    Reserves reserves{};
};

struct NeedAnswer {
    std::optional<std::int32_t> totalDisks;
    // Why no total up to 2,147,483,647 reaches the amount, as one sentence; empty with a total.
    std::string unreachable;
    // How many ranges the search looked at (for the benchmarks).
    std::int64_t rangesVisited = 0;
};

NeedAnswer FindDisksNeeded(const NeedQuery& query, const Amount& amount, OutputUnit shownUnit);

// The first half of the search, which depends on the disk and the reserves but not on the RAID
// layout: how many data disks the amount asks for. Trying many group sizes for one model shares it.
struct DataDisksTarget {
    bool rising = true;       // more data disks, more usable capacity
    std::int64_t data = 0;    // at least this many data disks (rising), or at most (falling)
    std::string unreachable;  // why no count of data disks gives the amount, when none does
    std::string amountText;
};
DataDisksTarget DataDisksFor(const NeedQuery& query, const Amount& amount, OutputUnit shownUnit);
NeedAnswer FindDisksNeeded(const NeedQuery& query, const DataDisksTarget& target);

// The data disks that `dataAndParityDisks` disks give as the dialog counts them, or empty where
// one of its counts wraps.
std::optional<std::int32_t> DataDisksWithoutWrap(const NeedQuery& query, std::int32_t dataAndParityDisks);

// Whether the usable capacity of this many data disks reaches the amount.
bool DataDisksReach(const NeedQuery& query, std::int32_t dataDisks, const Amount& amount);

} // namespace orvenly::planning
