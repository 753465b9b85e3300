#pragma once
// The dialog's window identifiers, each named once, after its control's window name (the five
// group boxes, which share the window name "groupBox", after their members). The values are
// fixed: 1 for the dialog, 1001-1022 for the controls that carry input and output, 1023-1046 for
// the decoration.

namespace orvenly::ids {

enum ControlId : int {
    dialog = 1,

    cbDiskSizeTypes = 1001,
    cbOutputBasedOn = 1002,
    cbOutputUnitFormat = 1003,
    cbRaidGroupType = 1004,
    lbBestRaidGroupSizesBasedOnSelection = 1005,
    lbNetAppRecommendedStatus = 1006,
    lbStatus = 1007,
    lbTotalBase2Capacity = 1008,
    lbTotalRawCapacity = 1009,
    lbTotalRightSizeCapacity = 1010,
    lbUsableCapacity = 1011,
    txtAggregateReserve = 1012,
    txtDisksToAllocated = 1013, // disks for the root volume
    txtOtherReserve = 1014,     // the WAFL reserve
    txtRaidGroupSize = 1015,
    txtSpareDisksToStartWith = 1016,
    txtTotalBase2Capacity = 1017,
    txtTotalDisks = 1018,
    txtTotalRawCapacity = 1019,
    txtTotalRightSizeCapacity = 1020,
    txtUsableCapacity = 1021,
    txtVolumeReserve = 1022,

    staticBitmap = 1023,
    groupBoxInput = 1024,
    groupBoxUsableSpace = 1025,
    groupBoxEstimator = 1026,
    groupBoxRecommended = 1027,
    groupBoxBestSizes = 1028,
    staticLine = 1029,
    // The captions, by what they say.
    wxStaticText1 = 1030,  // "Total Disks"
    wxStaticText10 = 1031, // "Volume Reserve"
    wxStaticText11 = 1032, // the header, "Orvenly 2.1"
    wxStaticText12 = 1033, // the credit line
    wxStaticText13 = 1034, // "%" after the volume reserve
    wxStaticText14 = 1035, // "%" after the aggregate reserve
    wxStaticText15 = 1036, // "Raid Group Size"
    wxStaticText17 = 1037, // the contact line
    wxStaticText18 = 1038, // "WAFL Reserve"
    wxStaticText19 = 1039, // "%" after the WAFL reserve
    wxStaticText2 = 1040,  // "Disk Size / Type"
    wxStaticText20 = 1041, // "Output Unit Format"
    wxStaticText21 = 1042, // "RG Output Based On"
    wxStaticText5 = 1043,  // "Spare Disks"
    wxStaticText6 = 1044,  // "Disks Allocated for Root Volume"
    wxStaticText7 = 1045,  // "Aggregate Reserve"
    wxStaticText8 = 1046,  // "Raid Group Type"
};

} // namespace orvenly::ids
