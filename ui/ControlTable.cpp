// Every control of the dialog, in the order it is created. Tab follows this order, so the rows
// are not sorted by place; ids 1001-1022 carry input and output, 1023-1046 are decoration.

#include "ui/ControlRow.h"

#include <wx/stattext.h>
#include <wx/statline.h>

#include <iterator>

namespace {

const wxSize kDefault = wxDefaultSize;
constexpr long kFixedSize = wxST_NO_AUTORESIZE;
constexpr long kNoFrame = wxBORDER_NONE;

} // namespace

// clang-format off
const TMainFrm::ControlRow TMainFrm::kControls[] = {
    {1029, LineOf{&TMainFrm::staticLine}, "staticLine", "", {16, 230}, {521, -1}, wxLI_HORIZONTAL, FontChange::None},
    {1005, LabelOf{&TMainFrm::lbBestRaidGroupSizesBasedOnSelection}, "lbBestRaidGroupSizesBasedOnSelection", "lbStatus", {255, 484}, {269, 16}, kFixedSize, FontChange::None},
    {1028, BoxOf{&TMainFrm::groupBoxBestSizes}, "groupBox", "Best RG Size Values Based on Selection", {255, 465}, {281, 46}, 0, FontChange::Bold},
    {1002, ChoiceOf{&TMainFrm::cbOutputBasedOn, true}, "cbOutputBasedOn", "Optimal Capacity\nNetApp Recommendations", {141, 432}, {172, 21}, 0, FontChange::None},
    {1042, LabelOf{&TMainFrm::wxStaticText21}, "wxStaticText21", "RG Output Based On", {16, 436}, kDefault, 0, FontChange::None},
    {1006, LabelOf{&TMainFrm::lbNetAppRecommendedStatus}, "lbNetAppRecommendedStatus", "lbNetAppRecommendedStatus", {18, 484}, {216, 16}, kFixedSize, FontChange::None},
    {1027, BoxOf{&TMainFrm::groupBoxRecommended}, "groupBox", "NetApp Recommended RG Size Values", {12, 464}, {237, 46}, 0, FontChange::Bold},
    {1041, LabelOf{&TMainFrm::wxStaticText20}, "wxStaticText20", "Output Unit Format", {282, 202}, kDefault, 0, FontChange::None},
    {1003, ChoiceOf{&TMainFrm::cbOutputUnitFormat, true}, "cbOutputUnitFormat", "GB\nTB", {405, 200}, {130, 21}, 0, FontChange::None},
    {1039, LabelOf{&TMainFrm::wxStaticText19}, "wxStaticText19", "%", {247, 294}, kDefault, 0, FontChange::None},
    {1014, InputOf{&TMainFrm::txtOtherReserve}, "txtOtherReserve", "10", {141, 290}, {100, 24}, kNoFrame, FontChange::None},
    {1038, LabelOf{&TMainFrm::wxStaticText18}, "wxStaticText18", "WAFL Reserve", {16, 290}, kDefault, 0, FontChange::None},
    {1001, ChoiceOf{&TMainFrm::cbDiskSizeTypes, false}, "cbDiskSizeTypes", "0", {405, 110}, {130, 21}, 0, FontChange::None},
    {1004, ChoiceOf{&TMainFrm::cbRaidGroupType, true}, "cbRaidGroupType", "Raid-DP\nRaid 4", {141, 200}, {130, 21}, 0, FontChange::None},
    {1037, LabelOf{&TMainFrm::wxStaticText17}, "wxStaticText17", "(orvenly@example.org)", {389, 72}, kDefault, 0, FontChange::None},
    {1019, OutputOf{&TMainFrm::txtTotalRawCapacity}, "txtTotalRawCapacity", "", {157, 345}, {92, 24}, wxTE_READONLY, FontChange::None},
    {1009, LabelOf{&TMainFrm::lbTotalRawCapacity}, "lbTotalRawCapacity", "Total Raw Capacity", {16, 345}, kDefault, 0, FontChange::None},
    {1015, InputOf{&TMainFrm::txtRaidGroupSize}, "txtRaidGroupSize", "14", {405, 247}, {130, 24}, kNoFrame, FontChange::None},
    {1036, LabelOf{&TMainFrm::wxStaticText15}, "wxStaticText15", "Raid Group Size", {280, 254}, kDefault, 0, FontChange::None},
    {1035, LabelOf{&TMainFrm::wxStaticText14}, "wxStaticText14", "%", {520, 294}, kDefault, 0, FontChange::None},
    {1034, LabelOf{&TMainFrm::wxStaticText13}, "wxStaticText13", "%", {247, 250}, kDefault, 0, FontChange::None},
    {1033, LabelOf{&TMainFrm::wxStaticText12}, "wxStaticText12", "- The Orvenly developers", {375, 49}, kDefault, 0, FontChange::None},
    {1032, LabelOf{&TMainFrm::wxStaticText11}, "wxStaticText11", "Orvenly 2.1", {90, 18}, {385, 31}, kFixedSize, FontChange::Header},
    {1021, OutputOf{&TMainFrm::txtUsableCapacity}, "txtUsableCapacity", "", {413, 375}, {92, 24}, wxTE_READONLY, FontChange::None},
    {1011, LabelOf{&TMainFrm::lbUsableCapacity}, "lbUsableCapacity", "Usable Capacity", {280, 375}, kDefault, 0, FontChange::Bold},
    {1020, OutputOf{&TMainFrm::txtTotalRightSizeCapacity}, "txtTotalRightSizeCapacity", "", {157, 375}, {92, 24}, wxTE_READONLY, FontChange::None},
    {1010, LabelOf{&TMainFrm::lbTotalRightSizeCapacity}, "lbTotalRightSizeCapacity", "Total Right Size  Capacity", {16, 375}, kDefault, 0, FontChange::None},
    {1017, OutputOf{&TMainFrm::txtTotalBase2Capacity}, "txtTotalBase2Capacity", "", {413, 345}, {92, 24}, wxTE_READONLY, FontChange::None},
    {1008, LabelOf{&TMainFrm::lbTotalBase2Capacity}, "lbTotalBase2Capacity", "Total Base 2 Capacity", {280, 345}, kDefault, 0, FontChange::None},
    {1025, BoxOf{&TMainFrm::groupBoxUsableSpace}, "groupBox", "Usable Space", {8, 327}, {533, 79}, 0, FontChange::Bold},
    {1022, InputOf{&TMainFrm::txtVolumeReserve}, "txtVolumeReserve", "20", {141, 247}, {100, 24}, kNoFrame, FontChange::None},
    {1031, LabelOf{&TMainFrm::wxStaticText10}, "wxStaticText10", "Volume Reserve", {16, 254}, kDefault, 0, FontChange::None},
    {1046, LabelOf{&TMainFrm::wxStaticText8}, "wxStaticText8", "Raid Group Type", {16, 207}, kDefault, 0, FontChange::None},
    {1012, InputOf{&TMainFrm::txtAggregateReserve}, "txtAggregateReserve", "5", {403, 290}, {111, 24}, 0, FontChange::None},
    {1045, LabelOf{&TMainFrm::wxStaticText7}, "wxStaticText7", "Aggregate Reserve", {280, 290}, kDefault, 0, FontChange::None},
    {1013, InputOf{&TMainFrm::txtDisksToAllocated}, "txtDisksToAllocated", "2", {405, 153}, {130, 24}, kNoFrame, FontChange::None},
    {1044, LabelOf{&TMainFrm::wxStaticText6}, "wxStaticText6", "Disks Allocated for Root Volume", {282, 160}, {117, 29}, kFixedSize, FontChange::None},
    {1016, InputOf{&TMainFrm::txtSpareDisksToStartWith}, "txtSpareDisksToStartWith", "2", {141, 153}, {130, 24}, kNoFrame, FontChange::None},
    {1043, LabelOf{&TMainFrm::wxStaticText5}, "wxStaticText5", "Spare Disks", {16, 160}, kDefault, 0, FontChange::None},
    {1040, LabelOf{&TMainFrm::wxStaticText2}, "wxStaticText2", "Disk Size / Type", {282, 114}, kDefault, 0, FontChange::None},
    {1018, InputOf{&TMainFrm::txtTotalDisks}, "txtTotalDisks", "14", {141, 110}, {130, 24}, kNoFrame, FontChange::None},
    {1030, LabelOf{&TMainFrm::wxStaticText1}, "wxStaticText1", "Total Disks", {16, 114}, kDefault, 0, FontChange::None},
    {1024, BoxOf{&TMainFrm::groupBoxInput}, "groupBox", "Input", {8, 93}, {533, 228}, 0, FontChange::Bold},
    {1007, LabelOf{&TMainFrm::lbStatus}, "lbStatus", "lbStatus", {21, 355}, {503, 31}, kFixedSize, FontChange::None},
    {1026, BoxOf{&TMainFrm::groupBoxEstimator}, "groupBox", "Raid Group Size Estimator", {8, 413}, {533, 104}, 0, FontChange::Bold},
    {1023, PictureOf{&TMainFrm::staticBitmap}, "staticBitmap", "", {8, 8}, {75, 81}, 0, FontChange::None},
};
// clang-format on

const std::size_t TMainFrm::kControlCount = std::size(TMainFrm::kControls);
