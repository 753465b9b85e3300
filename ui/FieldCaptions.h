#pragma once
// Which caption names which field on screen, for every input and result. Screen readers on each
// platform are told the same pairs.

namespace orvenly {

struct CaptionOf {
    int field;
    int caption;
};

inline constexpr CaptionOf kFieldCaptions[] = {
    {1018, 1030},  // Total Disks
    {1001, 1040},  // Disk Size / Type
    {1016, 1043},  // Spare Disks
    {1013, 1044},  // Disks Allocated for Root Volume
    {1004, 1046},  // Raid Group Type
    {1003, 1041},  // Output Unit Format
    {1022, 1031},  // Volume Reserve
    {1015, 1036},  // Raid Group Size
    {1014, 1038},  // WAFL Reserve
    {1012, 1045},  // Aggregate Reserve
    {1002, 1042},  // RG Output Based On
    {1019, 1009},  // Total Raw Capacity
    {1017, 1008},  // Total Base 2 Capacity
    {1020, 1010},  // Total Right Size  Capacity
    {1021, 1011},  // Usable Capacity
};

} // namespace orvenly
