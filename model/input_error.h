#pragma once
// The checks of a recalculation, in the order they run, and the message each one shows.

#include <string_view>

namespace orvenly {

enum class InputError {
    TotalDisks,          // the total does not parse
    SpareDisks,          // the spare count does not parse
    RootDisks,           // the root-volume count does not parse
    VolumeReserve,       // the volume reserve does not parse
    AggregateReserve,    // the aggregate reserve does not parse
    RaidGroupSize,       // the RAID-group size does not parse
    RaidGroupSizeRange,  // the RAID-group size is 0 or less
    DiskType,            // no disk type is selected
    WaflReserve,         // the WAFL reserve does not parse
    NoDataDisks,         // spares and root disks leave no disks for RAID groups
};

std::string_view MessageOf(InputError error) noexcept;

} // namespace orvenly
