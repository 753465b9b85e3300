#pragma once
// Which caption names which field on screen, for every input and result. Screen readers on each
// platform are told the same pairs.

#include "ui/ControlIds.h"

namespace orvenly {

struct CaptionOf {
    int field;
    int caption;
};

inline constexpr CaptionOf kFieldCaptions[] = {
    {ids::txtTotalDisks, ids::wxStaticText1},            // Total Disks
    {ids::cbDiskSizeTypes, ids::wxStaticText2},          // Disk Size / Type
    {ids::txtSpareDisksToStartWith, ids::wxStaticText5}, // Spare Disks
    {ids::txtDisksToAllocated, ids::wxStaticText6},      // Disks Allocated for Root Volume
    {ids::cbRaidGroupType, ids::wxStaticText8},          // Raid Group Type
    {ids::cbOutputUnitFormat, ids::wxStaticText20},      // Output Unit Format
    {ids::txtVolumeReserve, ids::wxStaticText10},        // Volume Reserve
    {ids::txtRaidGroupSize, ids::wxStaticText15},        // Raid Group Size
    {ids::txtOtherReserve, ids::wxStaticText18},         // WAFL Reserve
    {ids::txtAggregateReserve, ids::wxStaticText7},      // Aggregate Reserve
    {ids::cbOutputBasedOn, ids::wxStaticText21},         // RG Output Based On
    {ids::txtTotalRawCapacity, ids::lbTotalRawCapacity},
    {ids::txtTotalBase2Capacity, ids::lbTotalBase2Capacity},
    {ids::txtTotalRightSizeCapacity, ids::lbTotalRightSizeCapacity},
    {ids::txtUsableCapacity, ids::lbUsableCapacity},
};

} // namespace orvenly
