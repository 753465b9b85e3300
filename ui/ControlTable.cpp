// Every control of the dialog, in the order it is created. Tab follows this order, so the rows
// are not sorted by place.

#include "ui/ControlIds.h"
#include "ui/ControlRow.h"

#include <wx/stattext.h>
#include <wx/statline.h>

#include <iterator>

namespace {

namespace ids = orvenly::ids;

// The wxWidgets default size, -1 in both directions, lets a label take the size of its own text.
// Only labels use it, and the labels that don't have kFixedSize and a size of their own; the
// separator line mixes the two, 521 wide with its height left at -1. CreateControls also passes a
// row's size on to FitControlToTheme, so -1 arrives there too and must not be taken for a length.
// It has to stand above the table: objects in one file are initialised in the order of their
// definition, and the rows copy it.
const wxSize kDefault = wxDefaultSize;
// Keeps a label at the size in its row when its text is set; without it wxStaticText resizes
// itself to each new text. Rows with this style therefore need a real size, not kDefault. The
// numbers hold the label inside its surroundings: "Disks Allocated for Root Volume" starts at 282
// and is 117 wide, so it ends at 399, just before its field at 405. The best sizes end at 255 +
// 269 = 524, inside a box that reaches 536. lbStatus, 503 by 31, lies across the area of the four
// results, so its size decides how much of them it covers.
constexpr long kFixedSize = wxST_NO_AUTORESIZE;
// Takes the native border off an input, so the whole 24 units of height in the row are left to the
// text area. It is set row by row: six of the seven inputs have it, while txtAggregateReserve has
// style 0 and keeps the platform's default border, as do the four results, whose only style is
// wxTE_READONLY. A new input needs it stated in its own row, since CreateControls passes the style
// to wxTextCtrl unchanged and adds nothing for the kind of control.
constexpr long kNoFrame = wxBORDER_NONE;

} // namespace

// clang-format off
const TMainFrm::ControlRow TMainFrm::kControls[] = {
    {ids::staticLine, LineOf{&TMainFrm::staticLine}, "staticLine", "", {16, 230}, {521, -1}, wxLI_HORIZONTAL, FontChange::None},
    {ids::lbBestRaidGroupSizesBasedOnSelection, LabelOf{&TMainFrm::lbBestRaidGroupSizesBasedOnSelection}, "lbBestRaidGroupSizesBasedOnSelection", "lbStatus", {255, 484}, {269, 16}, kFixedSize, FontChange::None},
    {ids::groupBoxBestSizes, BoxOf{&TMainFrm::groupBoxBestSizes}, "groupBox", "Best RG Size Values Based on Selection", {255, 465}, {281, 46}, 0, FontChange::Bold},
    {ids::cbOutputBasedOn, ChoiceOf{&TMainFrm::cbOutputBasedOn, true}, "cbOutputBasedOn", "Optimal Capacity\nNetApp Recommendations", {141, 432}, {172, 21}, 0, FontChange::None},
    {ids::wxStaticText21, LabelOf{&TMainFrm::wxStaticText21}, "wxStaticText21", "RG Output Based On", {16, 436}, kDefault, 0, FontChange::None},
    {ids::lbNetAppRecommendedStatus, LabelOf{&TMainFrm::lbNetAppRecommendedStatus}, "lbNetAppRecommendedStatus", "lbNetAppRecommendedStatus", {18, 484}, {216, 16}, kFixedSize, FontChange::None},
    {ids::groupBoxRecommended, BoxOf{&TMainFrm::groupBoxRecommended}, "groupBox", "NetApp Recommended RG Size Values", {12, 464}, {237, 46}, 0, FontChange::Bold},
    {ids::wxStaticText20, LabelOf{&TMainFrm::wxStaticText20}, "wxStaticText20", "Output Unit Format", {282, 202}, kDefault, 0, FontChange::None},
    {ids::cbOutputUnitFormat, ChoiceOf{&TMainFrm::cbOutputUnitFormat, true}, "cbOutputUnitFormat", "GB\nTB", {405, 200}, {130, 21}, 0, FontChange::None},
    {ids::wxStaticText19, LabelOf{&TMainFrm::wxStaticText19}, "wxStaticText19", "%", {247, 294}, kDefault, 0, FontChange::None},
    {ids::txtOtherReserve, InputOf{&TMainFrm::txtOtherReserve}, "txtOtherReserve", "10", {141, 290}, {100, 24}, kNoFrame, FontChange::None},
    {ids::wxStaticText18, LabelOf{&TMainFrm::wxStaticText18}, "wxStaticText18", "WAFL Reserve", {16, 290}, kDefault, 0, FontChange::None},
    {ids::cbDiskSizeTypes, ChoiceOf{&TMainFrm::cbDiskSizeTypes, false}, "cbDiskSizeTypes", "0", {405, 110}, {130, 21}, 0, FontChange::None},
    {ids::cbRaidGroupType, ChoiceOf{&TMainFrm::cbRaidGroupType, true}, "cbRaidGroupType", "Raid-DP\nRaid 4", {141, 200}, {130, 21}, 0, FontChange::None},
    {ids::wxStaticText17, LabelOf{&TMainFrm::wxStaticText17}, "wxStaticText17", "(orvenly@example.org)", {389, 72}, kDefault, 0, FontChange::None},
    {ids::txtTotalRawCapacity, OutputOf{&TMainFrm::txtTotalRawCapacity}, "txtTotalRawCapacity", "", {157, 345}, {92, 24}, wxTE_READONLY, FontChange::None},
    {ids::lbTotalRawCapacity, LabelOf{&TMainFrm::lbTotalRawCapacity}, "lbTotalRawCapacity", "Total Raw Capacity", {16, 345}, kDefault, 0, FontChange::None},
    {ids::txtRaidGroupSize, InputOf{&TMainFrm::txtRaidGroupSize}, "txtRaidGroupSize", "14", {405, 247}, {130, 24}, kNoFrame, FontChange::None},
    {ids::wxStaticText15, LabelOf{&TMainFrm::wxStaticText15}, "wxStaticText15", "Raid Group Size", {280, 254}, kDefault, 0, FontChange::None},
    {ids::wxStaticText14, LabelOf{&TMainFrm::wxStaticText14}, "wxStaticText14", "%", {520, 294}, kDefault, 0, FontChange::None},
    {ids::wxStaticText13, LabelOf{&TMainFrm::wxStaticText13}, "wxStaticText13", "%", {247, 250}, kDefault, 0, FontChange::None},
    {ids::wxStaticText12, LabelOf{&TMainFrm::wxStaticText12}, "wxStaticText12", "- The Orvenly developers", {375, 49}, kDefault, 0, FontChange::None},
    {ids::wxStaticText11, LabelOf{&TMainFrm::wxStaticText11}, "wxStaticText11", "Orvenly 2.1", {90, 18}, {385, 31}, kFixedSize, FontChange::Header},
    {ids::txtUsableCapacity, OutputOf{&TMainFrm::txtUsableCapacity}, "txtUsableCapacity", "", {413, 375}, {92, 24}, wxTE_READONLY, FontChange::None},
    {ids::lbUsableCapacity, LabelOf{&TMainFrm::lbUsableCapacity}, "lbUsableCapacity", "Usable Capacity", {280, 375}, kDefault, 0, FontChange::Bold},
    {ids::txtTotalRightSizeCapacity, OutputOf{&TMainFrm::txtTotalRightSizeCapacity}, "txtTotalRightSizeCapacity", "", {157, 375}, {92, 24}, wxTE_READONLY, FontChange::None},
    {ids::lbTotalRightSizeCapacity, LabelOf{&TMainFrm::lbTotalRightSizeCapacity}, "lbTotalRightSizeCapacity", "Total Right Size  Capacity", {16, 375}, kDefault, 0, FontChange::None},
    {ids::txtTotalBase2Capacity, OutputOf{&TMainFrm::txtTotalBase2Capacity}, "txtTotalBase2Capacity", "", {413, 345}, {92, 24}, wxTE_READONLY, FontChange::None},
    {ids::lbTotalBase2Capacity, LabelOf{&TMainFrm::lbTotalBase2Capacity}, "lbTotalBase2Capacity", "Total Base 2 Capacity", {280, 345}, kDefault, 0, FontChange::None},
    {ids::groupBoxUsableSpace, BoxOf{&TMainFrm::groupBoxUsableSpace}, "groupBox", "Usable Space", {8, 327}, {533, 79}, 0, FontChange::Bold},
    {ids::txtVolumeReserve, InputOf{&TMainFrm::txtVolumeReserve}, "txtVolumeReserve", "20", {141, 247}, {100, 24}, kNoFrame, FontChange::None},
    {ids::wxStaticText10, LabelOf{&TMainFrm::wxStaticText10}, "wxStaticText10", "Volume Reserve", {16, 254}, kDefault, 0, FontChange::None},
    {ids::wxStaticText8, LabelOf{&TMainFrm::wxStaticText8}, "wxStaticText8", "Raid Group Type", {16, 207}, kDefault, 0, FontChange::None},
    {ids::txtAggregateReserve, InputOf{&TMainFrm::txtAggregateReserve}, "txtAggregateReserve", "5", {403, 290}, {111, 24}, 0, FontChange::None},
    {ids::wxStaticText7, LabelOf{&TMainFrm::wxStaticText7}, "wxStaticText7", "Aggregate Reserve", {280, 290}, kDefault, 0, FontChange::None},
    {ids::txtDisksToAllocated, InputOf{&TMainFrm::txtDisksToAllocated}, "txtDisksToAllocated", "2", {405, 153}, {130, 24}, kNoFrame, FontChange::None},
    {ids::wxStaticText6, LabelOf{&TMainFrm::wxStaticText6}, "wxStaticText6", "Disks Allocated for Root Volume", {282, 160}, {117, 29}, kFixedSize, FontChange::None},
    {ids::txtSpareDisksToStartWith, InputOf{&TMainFrm::txtSpareDisksToStartWith}, "txtSpareDisksToStartWith", "2", {141, 153}, {130, 24}, kNoFrame, FontChange::None},
    {ids::wxStaticText5, LabelOf{&TMainFrm::wxStaticText5}, "wxStaticText5", "Spare Disks", {16, 160}, kDefault, 0, FontChange::None},
    {ids::wxStaticText2, LabelOf{&TMainFrm::wxStaticText2}, "wxStaticText2", "Disk Size / Type", {282, 114}, kDefault, 0, FontChange::None},
    {ids::txtTotalDisks, InputOf{&TMainFrm::txtTotalDisks}, "txtTotalDisks", "14", {141, 110}, {130, 24}, kNoFrame, FontChange::None},
    {ids::wxStaticText1, LabelOf{&TMainFrm::wxStaticText1}, "wxStaticText1", "Total Disks", {16, 114}, kDefault, 0, FontChange::None},
    {ids::groupBoxInput, BoxOf{&TMainFrm::groupBoxInput}, "groupBox", "Input", {8, 93}, {533, 228}, 0, FontChange::Bold},
    {ids::lbStatus, LabelOf{&TMainFrm::lbStatus}, "lbStatus", "lbStatus", {21, 355}, {503, 31}, kFixedSize, FontChange::None},
    {ids::groupBoxEstimator, BoxOf{&TMainFrm::groupBoxEstimator}, "groupBox", "Raid Group Size Estimator", {8, 413}, {533, 104}, 0, FontChange::Bold},
    {ids::staticBitmap, PictureOf{&TMainFrm::staticBitmap}, "staticBitmap", "", {8, 8}, {75, 81}, 0, FontChange::None},
};
// clang-format on

const std::size_t TMainFrm::kControlCount = std::size(TMainFrm::kControls);
