#include "model/input_error.h"

namespace orvenly {

std::string_view MessageOf(InputError error) noexcept
{
    switch (error) {
    case InputError::TotalDisks: return "Invalid Total Disks Value";
    case InputError::SpareDisks: return "Invalid Spare Disks Value";
    case InputError::RootDisks: return "Invalid Disks Allocated for Root Volume Value";
    case InputError::VolumeReserve: return "Invalid Volume Reserve Value";
    case InputError::AggregateReserve: return "Invalid Aggregate Reserve Value";
    case InputError::RaidGroupSize: return "Invalid Raid Group Size";
    case InputError::RaidGroupSizeRange: return "Raid Group Size should be greater than Zero";
    case InputError::DiskType: return "Invalid Disk Size Types Value";
    case InputError::WaflReserve: return "Invalid WAFL Reserve Value";
    case InputError::NoDataDisks: return "Invalid Value Total Disks";
    }
    return {};
}

} // namespace orvenly
