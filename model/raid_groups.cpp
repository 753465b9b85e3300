#include "model/raid_groups.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

namespace orvenly {

namespace {

// Both lines fit this with any 32-bit numbers.
constexpr std::size_t kLongestLine = 96;

// Collects a line's pieces on the stack and appends them at once: one append, at most one
// allocation, for a line built on every keystroke.
class LineBuffer
{
public:
    LineBuffer& operator<<(std::string_view piece)
    {
        std::memcpy(text + size, piece.data(), piece.size());
        size += piece.size();
        return *this;
    }

    LineBuffer& operator<<(std::int32_t value)
    {
        size = static_cast<std::size_t>(std::to_chars(text + size, text + kLongestLine, value).ptr - text);
        return *this;
    }

    void AppendTo(std::string& line) const { line.append(text, size); }

private:
    char text[kLongestLine];
    std::size_t size = 0;
};

// A leftover qualifies as a further group when it is empty or strictly larger than the minimum.
constexpr bool IsUsableLeftover(std::int32_t leftover, std::int32_t minSize) noexcept
{
    return leftover == 0 || leftover > minSize;
}

// The largest size whose leftover qualifies: the maximum first, then the sizes below it down to,
// but not including, the default.
std::optional<RaidGroupLayout> OptimalCapacity(std::int32_t disks, const RaidGroupLimits& limits)
{
    const auto fits = [&](std::int32_t size) { return IsUsableLeftover(disks % size, limits.minSize); };
    const auto layoutOf = [&](std::int32_t size) {
        return RaidGroupLayout{disks / size, size, disks % size};
    };

    if (fits(limits.maxSize))
        return layoutOf(limits.maxSize);
    for (std::int32_t size = limits.maxSize - 1; size > limits.defaultSize; --size) {
        if (fits(size))
            return layoutOf(size);
    }
    return std::nullopt;
}

// The default size when it divides the disks, else the size below the maximum that leaves the
// largest further group, the smaller size winning ties.
std::optional<RaidGroupLayout> Recommendations(std::int32_t disks, const RaidGroupLimits& limits)
{
    if (disks % limits.defaultSize == 0)
        return RaidGroupLayout{disks / limits.defaultSize, limits.defaultSize, 0};

    std::int32_t bestLeftover = 0;
    std::int32_t bestSize = 0;
    for (std::int32_t size = limits.defaultSize; size < limits.maxSize; ++size) {
        if (disks % size > bestLeftover) {
            bestLeftover = disks % size;
            bestSize = size;
        }
    }
    if (bestSize == 0)
        return std::nullopt;
    return RaidGroupLayout{disks / bestSize, bestSize, bestLeftover};
}

} // namespace

bool LookUpRaidGroupLimits(DiskClass diskClass, RaidType raidType, RaidGroupLimits& limits) noexcept
{
    limits.diskClass = diskClass;
    limits.raidType = raidType;
    const DiskClassRow* row = DiskClassRowOf(diskClass);
    if (!row)
        return false;

    const RaidGroupSizes& sizes = raidType == kRaidDp ? row->raidDp : row->raid4;
    limits.defaultSize = sizes.defaultSize;
    limits.maxSize = sizes.maxSize;
    limits.minSize = sizes.minSize;
    return true;
}

std::string LimitsLine(const RaidGroupLimits& limits)
{
    std::string line;
    AppendLimitsLine(line, limits);
    return line;
}

void AppendLimitsLine(std::string& line, const RaidGroupLimits& limits)
{
    (LineBuffer() << "Default - " << limits.defaultSize << " , Max - " << limits.maxSize
                  << " , Min - " << limits.minSize)
        .AppendTo(line);
}

RaidGroupEstimate EstimateRaidGroupLayout(const RaidGroupLimits& limits, RecommendationBasis basis,
                                          std::int32_t totalDisks, std::int32_t spareDisks,
                                          std::int32_t rootDisks) noexcept
{
    RaidGroupEstimate estimate;
    if (totalDisks == 0)
        return estimate;

    // Without at least one disk left, exactly counted, there is nothing to split into groups;
    // the status line already rejects such counts.
    const std::int64_t disks = std::int64_t{totalDisks} - spareDisks - rootDisks;
    if (disks < 1 || disks > INT32_MAX)
        return estimate;

    const std::int32_t available = static_cast<std::int32_t>(disks);
    const std::optional<RaidGroupLayout> layout =
        basis == RecommendationBasis::OptimalCapacity ? OptimalCapacity(available, limits)
                                                      : Recommendations(available, limits);
    if (!layout) {
        // Better no proposal than one with groups of size 0.
        estimate.kind = RaidGroupEstimate::Kind::InvalidInput;
        return estimate;
    }
    estimate.kind = RaidGroupEstimate::Kind::Layout;
    estimate.layout = *layout;
    return estimate;
}

std::string LayoutLine(const RaidGroupEstimate& estimate)
{
    std::string line;
    AppendLayoutLine(line, estimate);
    return line;
}

void AppendLayoutLine(std::string& line, const RaidGroupEstimate& estimate)
{
    switch (estimate.kind) {
    case RaidGroupEstimate::Kind::NoProposal:
        return;
    case RaidGroupEstimate::Kind::InvalidInput:
        line += "Invalid input";
        return;
    case RaidGroupEstimate::Kind::Layout:
        break;
    }
    const RaidGroupLayout& layout = estimate.layout;
    LineBuffer text;
    text << layout.groupCount << " Raid Group(s) of Size " << layout.groupSize;
    if (layout.extraGroupSize != 0)
        text << " and 1 RAID group of size " << layout.extraGroupSize;
    text.AppendTo(line);
}

} // namespace orvenly
