#pragma once
// RAID-group size rules per disk class and RAID type, and the proposed split of the disks that
// remain after spares and root-volume disks.

#include "model/disk_catalogue.h"
#include "model/selections.h"

#include <cstdint>
#include <string>

namespace orvenly {

struct RaidGroupLimits {
    std::int32_t diskClass;
    std::int32_t raidType;
    std::int32_t defaultSize;
    std::int32_t maxSize;
    std::int32_t minSize;
};

// Always records the class and type asked for; fills the three sizes and returns true only for
// a known disk class. RAID-DP is type 0, every other type takes the RAID 4 rules.
bool LookUpRaidGroupLimits(DiskClass diskClass, RaidType raidType, RaidGroupLimits& limits) noexcept;

// "Default - %d , Max - %d , Min - %d" for rules that were found.
std::string LimitsLine(const RaidGroupLimits& limits);
void AppendLimitsLine(std::string& line, const RaidGroupLimits& limits);

struct RaidGroupLayout {
    std::int32_t groupCount;      // full RAID groups (may be 0)
    std::int32_t groupSize;       // disks in each full group
    std::int32_t extraGroupSize;  // disks in one further group; 0 when there is none
};

struct RaidGroupEstimate {
    enum class Kind {
        NoProposal,   // nothing to show: unknown class, a total of 0, or no disks left
        InvalidInput, // the chosen basis has no size that fits these disks
        Layout,
    };
    Kind kind = Kind::NoProposal;
    RaidGroupLayout layout{};
};

// Splits totalDisks - spareDisks - rootDisks by rules that were found. A total of 0 proposes
// nothing.
RaidGroupEstimate EstimateRaidGroupLayout(const RaidGroupLimits& limits, RecommendationBasis basis,
                                          std::int32_t totalDisks, std::int32_t spareDisks,
                                          std::int32_t rootDisks) noexcept;

// The text of the layout line for an estimate: empty, "Invalid input", or the proposal in its
// short or long form.
std::string LayoutLine(const RaidGroupEstimate& estimate);
void AppendLayoutLine(std::string& line, const RaidGroupEstimate& estimate);

} // namespace orvenly
