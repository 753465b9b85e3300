#include "planning/disks_needed.h"

#include "model/capacity_chain.h"
#include "model/capacity_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace orvenly::planning {

namespace {

constexpr std::int64_t kLargestCount = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kSmallestCount = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kTwoToThe31 = std::int64_t{1} << 31;
// A float's significand: the spacing of floats at 2^e is 2^(e - 23).
constexpr int kFloatBits = 24;
// Ranges this small are tried total by total.
constexpr std::int64_t kLeafRange = 16;

std::string Grouped(std::int64_t value)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return (value < 0 ? "-" : "") + digits;
}

// The layout's fixed numbers: parity disks per group and the group size.
struct Layout {
    std::int64_t parityPerGroup;
    std::int64_t groupSize;
};

Layout LayoutOf(const NeedQuery& query)
{
    return {query.raidType == kRaidDp ? 2 : 1, query.raidGroupSize};
}

// The dialog's group count for n disks, before it is narrowed to 32 bits.
std::int64_t FullGroups(const NeedQuery& query, std::int64_t disks)
{
    const ParityCount count =
        CountParity(static_cast<std::int32_t>(disks), query.raidGroupSize, query.raidType);
    // The single-precision quotient lies in [0, 2^31]; only 2^31 wraps.
    return count.fullGroups >= 0 ? count.fullGroups : kTwoToThe31;
}

// The data disks with the exact integer quotient in place of the dialog's group count.
std::int64_t ExactData(const Layout& layout, std::int64_t disks)
{
    const std::int64_t groups = disks / layout.groupSize;
    const std::int64_t left = disks % layout.groupSize;
    return disks - layout.parityPerGroup * groups - std::min(left, layout.parityPerGroup);
}

// How far the dialog's group count can lie below (fewer) and above (more) the integer quotient
// for any number of disks up to `disks`.
struct Rounding {
    std::int64_t fewer;
    std::int64_t more;
};

Rounding RoundingUpTo(const Layout& layout, std::int64_t disks)
{
    const std::int64_t quotient = disks / layout.groupSize;
    // From 2^24 on floats are even, 4 apart from 2^25, ... and the count rounds to the nearest;
    // below it they are whole (the common case, where the exponent need not be found).
    std::int64_t halfSpacing = 0;
    if (quotient >= std::int64_t{1} << kFloatBits) {
        int exponent = -1;
        for (std::int64_t q = quotient; q > 0; q >>= 1)
            ++exponent;
        halfSpacing = std::int64_t{1} << (exponent - kFloatBits);
    }
    Rounding rounding;
    rounding.fewer = halfSpacing;
    // Below the model's bound the group count is the integer quotient.
    rounding.more = disks < chain::kExactQuotients ? 0 : std::max<std::int64_t>(halfSpacing, 1);
    return rounding;
}

struct Target {
    bool rising;          // more data disks, more usable capacity
    std::int64_t data;    // at least this many data disks (rising), or at most (falling)
};

// The first data-and-parity count in [low, high] whose data disks meet the target, or empty.
std::optional<std::int64_t> FirstMeeting(const NeedQuery& query, std::int64_t low,
                                         std::int64_t high, const Target& target,
                                         std::int64_t& visited)
{
    const Layout layout = LayoutOf(query);
    const std::int64_t parity = layout.parityPerGroup;
    const bool dataRisesExactly = layout.groupSize >= parity;

    // Each split halves a range of at most 2^32 counts, and the stack holds the right half of
    // each split above the range taken: fewer than 33 ranges ever wait. A fixed stack spares
    // an allocation on every search.
    std::array<std::pair<std::int64_t, std::int64_t>, 64> ranges;
    std::size_t waiting = 0;
    ranges[waiting++] = {low, high};
    while (waiting > 0) {
        const auto [first, last] = ranges[--waiting];
        ++visited;

        const std::int64_t groupsFirst = FullGroups(query, first);
        // Every count from here on wraps the parity count.
        if (parity * groupsFirst > kLargestCount)
            continue;
        const std::int64_t groupsLast = FullGroups(query, last);
        const Rounding rounding = RoundingUpTo(layout, last);
        if (target.rising) {
            const std::int64_t exactMost =
                dataRisesExactly ? ExactData(layout, last) : ExactData(layout, first);
            const std::int64_t most =
                std::min(last - parity * groupsFirst, exactMost + parity * rounding.fewer);
            if (most < target.data)
                continue;
        } else {
            const std::int64_t exactLeast =
                dataRisesExactly ? ExactData(layout, first) : ExactData(layout, last);
            const std::int64_t least = std::max(first - parity * groupsLast - parity,
                                                exactLeast - parity * rounding.more);
            if (least > target.data)
                continue;
        }

        if (last - first < kLeafRange) {
            for (std::int64_t disks = first; disks <= last; ++disks) {
                const std::optional<std::int32_t> data =
                    DataDisksWithoutWrap(query, static_cast<std::int32_t>(disks));
                if (data && (target.rising ? *data >= target.data : *data <= target.data))
                    return disks;
            }
            continue;
        }
        const std::int64_t middle = first + (last - first) / 2;
        // The left half is searched whole before the right one.
        ranges[waiting++] = {middle + 1, last};
        ranges[waiting++] = {first, middle};
    }
    return std::nullopt;
}

double UsableGb(const NeedQuery& query, std::int64_t dataDisks)
{
    return ComputeTotals(0, static_cast<std::int32_t>(dataDisks), query.disk, query.reserves).usableGb;
}

const char* RaidName(RaidType raidType)
{
    return raidType == kRaidDp ? "RAID-DP" : "RAID 4";
}

} // namespace

std::optional<std::int32_t> DataDisksWithoutWrap(const NeedQuery& query, std::int32_t dataAndParityDisks)
{
    const ParityCount count = CountParity(dataAndParityDisks, query.raidGroupSize, query.raidType);
    const Layout layout = LayoutOf(query);
    const std::int64_t groups = count.fullGroups >= 0 ? count.fullGroups : kTwoToThe31;
    const std::int64_t parity =
        layout.parityPerGroup * groups + std::min<std::int64_t>(count.remainder, layout.parityPerGroup);
    if (parity != count.parityDisks)
        return std::nullopt;
    return count.dataDisks;
}

bool DataDisksReach(const NeedQuery& query, std::int32_t dataDisks, const Amount& amount)
{
    return Reaches(UsableGb(query, dataDisks), amount);
}

namespace {

std::string NoTotalReaches(const std::string& amountText)
{
    return "No total up to " + Grouped(kLargestCount) + " disks reaches " + amountText + " usable";
}

} // namespace

DataDisksTarget DataDisksFor(const NeedQuery& query, const Amount& amount, OutputUnit shownUnit)
{
    DataDisksTarget target;
    target.amountText = AmountText(amount);

    // The usable capacity is the data disks' capacity times the three factors, so their signs
    // decide which way it moves with the data disks.
    struct Reserve {
        const char* name;
        std::int32_t percent;
    };
    const Reserve reserves[] = {{"Aggregate Reserve", query.reserves.aggregatePercent},
                                {"Volume Reserve", query.reserves.volumePercent},
                                {"WAFL Reserve", query.reserves.waflPercent}};
    for (const Reserve& reserve : reserves) {
        const float factor = ReserveFactor(reserve.percent);
        if (factor == 0) {
            target.unreachable = "No number of disks gives usable capacity: a " +
                                 std::string(reserve.name) + " of 100 % leaves none.";
            return target;
        }
        target.rising = target.rising == (factor > 0);
    }

    // The least (rising) or greatest (falling) number of data disks whose capacity is enough.
    const std::int64_t extreme = target.rising ? kLargestCount : kSmallestCount;
    if (!DataDisksReach(query, static_cast<std::int32_t>(extreme), amount)) {
        target.unreachable = NoTotalReaches(target.amountText) +
                             ": the most any number of data disks gives is " +
                             FormatCapacity(UsableGb(query, extreme), shownUnit) + ".";
        return target;
    }
    // A positive amount needs a positive capacity: at least one data disk when rising, a
    // negative count when falling.
    std::int64_t meets = extreme;
    std::int64_t fails = 0;
    while (meets - fails > 1 || fails - meets > 1) {
        const std::int64_t middle = fails + (meets - fails) / 2;
        (DataDisksReach(query, static_cast<std::int32_t>(middle), amount) ? meets : fails) = middle;
    }
    target.data = meets;
    return target;
}

NeedAnswer FindDisksNeeded(const NeedQuery& query, const Amount& amount, OutputUnit shownUnit)
{
    return FindDisksNeeded(query, DataDisksFor(query, amount, shownUnit));
}

NeedAnswer FindDisksNeeded(const NeedQuery& query, const DataDisksTarget& dataTarget)
{
    NeedAnswer answer;
    if (!dataTarget.unreachable.empty()) {
        answer.unreachable = dataTarget.unreachable;
        return answer;
    }
    // Its texts are built only for an answer that needs them: the planner asks for every
    // group size of every model on each keystroke.
    const auto noTotal = [&] { return NoTotalReaches(dataTarget.amountText); };
    const Target target{dataTarget.rising, dataTarget.data};

    // The totals from 1 to the largest count, as disks left for RAID groups.
    const std::int64_t others = std::int64_t{query.spareDisks} + query.rootDisks;
    const std::int64_t low = std::max<std::int64_t>(1, 1 - others);
    const std::int64_t high = std::min(kLargestCount, kLargestCount - others);
    if (low > high) {
        answer.unreachable = noTotal() + ": " + Grouped(query.spareDisks) + " spare and " +
                             Grouped(query.rootDisks) + " root-volume disks leave no disk for RAID groups.";
        return answer;
    }

    const std::optional<std::int64_t> disks = FirstMeeting(query, low, high, target, answer.rangesVisited);
    if (!disks) {
        answer.unreachable = noTotal() + " without a count wrapping: with " +
                             std::string(RaidName(query.raidType)) + " and a RAID-group size of " +
                             Grouped(query.raidGroupSize) + " the data disks never come to the " +
                             Grouped(target.data) + " it needs.";
        return answer;
    }
    answer.totalDisks = static_cast<std::int32_t>(*disks + others);
    return answer;
}

} // namespace orvenly::planning
