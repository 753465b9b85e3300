// The decorative controls, the creation order, the fit of every caption and the picture, checked
// in the running dialog and, for what only the eye sees, in its pixels.

#include "tests/dialog/DialogFixture.h"
#include "tests/dialog/NativeWidgets.h"

#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using DecorationTest = DialogFixture;

// clang-format off
constexpr int kIdentifiersInCreationOrder[] = {
    ids::staticLine, ids::lbBestRaidGroupSizesBasedOnSelection, ids::groupBoxBestSizes,
    ids::cbOutputBasedOn, ids::wxStaticText21, ids::lbNetAppRecommendedStatus,
    ids::groupBoxRecommended, ids::wxStaticText20, ids::cbOutputUnitFormat, ids::wxStaticText19,
    ids::txtOtherReserve, ids::wxStaticText18, ids::cbDiskSizeTypes, ids::cbRaidGroupType,
    ids::wxStaticText17, ids::txtTotalRawCapacity, ids::lbTotalRawCapacity, ids::txtRaidGroupSize,
    ids::wxStaticText15, ids::wxStaticText14, ids::wxStaticText13, ids::wxStaticText12,
    ids::wxStaticText11, ids::txtUsableCapacity, ids::lbUsableCapacity,
    ids::txtTotalRightSizeCapacity, ids::lbTotalRightSizeCapacity, ids::txtTotalBase2Capacity,
    ids::lbTotalBase2Capacity, ids::groupBoxUsableSpace, ids::txtVolumeReserve,
    ids::wxStaticText10, ids::wxStaticText8, ids::txtAggregateReserve, ids::wxStaticText7,
    ids::txtDisksToAllocated, ids::wxStaticText6, ids::txtSpareDisksToStartWith,
    ids::wxStaticText5, ids::wxStaticText2, ids::txtTotalDisks, ids::wxStaticText1,
    ids::groupBoxInput, ids::lbStatus, ids::groupBoxEstimator, ids::staticBitmap,
};
// clang-format on

TEST_F(DecorationTest, ChildrenComeInTheCreationOrder)
{
    std::vector<int> order;
    for (const wxWindow* child : dialog->GetChildren())
        order.push_back(child->GetId());
    EXPECT_EQ(order, std::vector<int>(std::begin(kIdentifiersInCreationOrder),
                                      std::end(kIdentifiersInCreationOrder)));
}

enum class Kind { Caption, Box, Line, Picture };
enum class Weight { Normal, Bold };
constexpr int kSized = -1;  // a caption exactly as large as its text

struct Decoration {
    int id;
    Kind kind;
    const char* name;
    const char* text;
    wxPoint position;
    wxSize size;
    Weight weight;
};

// clang-format off
const Decoration kDecorations[] = {
    {ids::staticBitmap, Kind::Picture, "staticBitmap", "", {8, 8}, {75, 81}, Weight::Normal},
    {ids::groupBoxInput, Kind::Box, "groupBox", "Input", {8, 93}, {533, 228}, Weight::Bold},
    {ids::groupBoxUsableSpace, Kind::Box, "groupBox", "Usable Space", {8, 327}, {533, 79}, Weight::Bold},
    {ids::groupBoxEstimator, Kind::Box, "groupBox", "Raid Group Size Estimator", {8, 413}, {533, 104}, Weight::Bold},
    {ids::groupBoxRecommended, Kind::Box, "groupBox", "NetApp Recommended RG Size Values", {12, 464}, {237, 46}, Weight::Bold},
    {ids::groupBoxBestSizes, Kind::Box, "groupBox", "Best RG Size Values Based on Selection", {255, 465}, {281, 46}, Weight::Bold},
    {ids::staticLine, Kind::Line, "staticLine", "", {16, 230}, {521, 2}, Weight::Normal},
    {ids::wxStaticText1, Kind::Caption, "wxStaticText1", "Total Disks", {16, 114}, {kSized, kSized}, Weight::Normal},
    {ids::wxStaticText2, Kind::Caption, "wxStaticText2", "Disk Size / Type", {282, 114}, {kSized, kSized}, Weight::Normal},
    {ids::wxStaticText5, Kind::Caption, "wxStaticText5", "Spare Disks", {16, 160}, {kSized, kSized}, Weight::Normal},
    {ids::wxStaticText6, Kind::Caption, "wxStaticText6", "Disks Allocated for Root Volume", {282, 160}, {117, 29}, Weight::Normal},
    {ids::wxStaticText7, Kind::Caption, "wxStaticText7", "Aggregate Reserve", {280, 290}, {kSized, kSized}, Weight::Normal},
    {ids::wxStaticText8, Kind::Caption, "wxStaticText8", "Raid Group Type", {16, 207}, {kSized, kSized}, Weight::Normal},
    {ids::wxStaticText10, Kind::Caption, "wxStaticText10", "Volume Reserve", {16, 254}, {kSized, kSized}, Weight::Normal},
    {ids::wxStaticText11, Kind::Caption, "wxStaticText11", "Orvenly 2.1", {90, 18}, {385, 31}, Weight::Bold},
    {ids::wxStaticText12, Kind::Caption, "wxStaticText12", "- The Orvenly developers", {375, 49}, {kSized, kSized}, Weight::Normal},
    {ids::wxStaticText13, Kind::Caption, "wxStaticText13", "%", {247, 250}, {kSized, kSized}, Weight::Normal},
    {ids::wxStaticText14, Kind::Caption, "wxStaticText14", "%", {520, 294}, {kSized, kSized}, Weight::Normal},
    {ids::wxStaticText15, Kind::Caption, "wxStaticText15", "Raid Group Size", {280, 254}, {kSized, kSized}, Weight::Normal},
    {ids::wxStaticText17, Kind::Caption, "wxStaticText17", "(orvenly@example.org)", {389, 72}, {kSized, kSized}, Weight::Normal},
    {ids::wxStaticText18, Kind::Caption, "wxStaticText18", "WAFL Reserve", {16, 290}, {kSized, kSized}, Weight::Normal},
    {ids::wxStaticText19, Kind::Caption, "wxStaticText19", "%", {247, 294}, {kSized, kSized}, Weight::Normal},
    {ids::wxStaticText20, Kind::Caption, "wxStaticText20", "Output Unit Format", {282, 202}, {kSized, kSized}, Weight::Normal},
    {ids::wxStaticText21, Kind::Caption, "wxStaticText21", "RG Output Based On", {16, 436}, {kSized, kSized}, Weight::Normal},
};
// clang-format on

bool IsKind(const wxWindow* window, Kind kind)
{
    switch (kind) {
    case Kind::Caption: return dynamic_cast<const wxStaticText*>(window) != nullptr;
    case Kind::Box: return dynamic_cast<const wxStaticBox*>(window) != nullptr;
    case Kind::Line: return dynamic_cast<const wxStaticLine*>(window) != nullptr;
    case Kind::Picture: return dynamic_cast<const wxStaticBitmap*>(window) != nullptr;
    }
    return false;
}

TEST_F(DecorationTest, EveryDecorationAtItsPlaceWithItsTextAndWeight)
{
    const wxFont dialogFont = dialog->GetFont();
    for (const Decoration& d : kDecorations) {
        SCOPED_TRACE(d.name);
        const wxWindow* window = Window(d.id);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(IsKind(window, d.kind));
        EXPECT_EQ(window->GetName(), d.name);
        if (d.kind == Kind::Caption || d.kind == Kind::Box) {
            EXPECT_EQ(window->GetLabel(), d.text);
        }
        EXPECT_EQ(window->GetPosition(), d.position);
        if (d.size.x == kSized) {
            EXPECT_EQ(window->GetSize(), window->GetBestSize());
        } else {
            EXPECT_EQ(window->GetSize(), d.size);
        }
        const wxFont font = window->GetFont();
        EXPECT_EQ(font.GetWeight() == wxFONTWEIGHT_BOLD, d.weight == Weight::Bold);
        // Face and everything but weight (and the header's size) stay the dialog's.
        EXPECT_EQ(font.GetFaceName(), dialogFont.GetFaceName());
        if (d.id == ids::wxStaticText11) {
            EXPECT_EQ(font.GetPointSize(), 16);
        } else {
            EXPECT_EQ(font.GetFractionalPointSize(), dialogFont.GetFractionalPointSize());
        }
        EXPECT_TRUE(window->IsShown());
    }
}

TEST_F(DecorationTest, OnlyTheBoxesTheHeaderAndUsableCapacityAreBold)
{
    std::vector<int> bold;
    for (const wxWindow* child : dialog->GetChildren()) {
        if (child->GetFont().GetWeight() == wxFONTWEIGHT_BOLD)
            bold.push_back(child->GetId());
    }
    EXPECT_EQ(bold, (std::vector<int>{ids::groupBoxBestSizes, ids::groupBoxRecommended,
                                      ids::wxStaticText11, ids::lbUsableCapacity,
                                      ids::groupBoxUsableSpace, ids::groupBoxInput,
                                      ids::groupBoxEstimator}));
    // The bold label grew to its bold text.
    EXPECT_EQ(Window(ids::lbUsableCapacity)->GetSize(),
              Window(ids::lbUsableCapacity)->GetBestSize());
}

TEST_F(DecorationTest, NoCaptionRunsIntoItsField)
{
    const std::pair<int, int> captionAndField[] = {
        {ids::wxStaticText1, ids::txtTotalDisks},
        {ids::wxStaticText2, ids::cbDiskSizeTypes},
        {ids::wxStaticText5, ids::txtSpareDisksToStartWith},
        {ids::wxStaticText6, ids::txtDisksToAllocated},
        {ids::wxStaticText8, ids::cbRaidGroupType},
        {ids::wxStaticText20, ids::cbOutputUnitFormat},
        {ids::wxStaticText10, ids::txtVolumeReserve},
        {ids::wxStaticText15, ids::txtRaidGroupSize},
        {ids::wxStaticText18, ids::txtOtherReserve},
        {ids::wxStaticText7, ids::txtAggregateReserve},
        {ids::wxStaticText21, ids::cbOutputBasedOn},
        {ids::lbTotalRawCapacity, ids::txtTotalRawCapacity},
        {ids::lbTotalBase2Capacity, ids::txtTotalBase2Capacity},
        {ids::lbTotalRightSizeCapacity, ids::txtTotalRightSizeCapacity},
        {ids::lbUsableCapacity, ids::txtUsableCapacity},
    };
    for (const auto& [caption, field] : captionAndField) {
        const wxRect captionRect = Window(caption)->GetRect();
        EXPECT_LE(captionRect.GetRight(), Window(field)->GetPosition().x - 1)
            << caption << " runs into " << field;
    }
    // The "%" marks sit right of their fields.
    EXPECT_GT(Window(ids::wxStaticText13)->GetPosition().x,
              Window(ids::txtVolumeReserve)->GetRect().GetRight());
    EXPECT_GT(Window(ids::wxStaticText19)->GetPosition().x,
              Window(ids::txtOtherReserve)->GetRect().GetRight());
    EXPECT_GT(Window(ids::wxStaticText14)->GetPosition().x,
              Window(ids::txtAggregateReserve)->GetRect().GetRight());
}

// How the platform actually laid a fixed-size label's text out: its lines and its extent.
using native::LayoutOf;

TEST_F(DecorationTest, FixedSizeCaptionsShowTheirWholeText)
{
    const native::TextLayout root = LayoutOf(Window(ids::wxStaticText6));
    EXPECT_EQ(root.lines, 2);
    EXPECT_LE(root.width, 117);
    EXPECT_LE(root.height, 29);

    const native::TextLayout header = LayoutOf(Window(ids::wxStaticText11));
    EXPECT_EQ(header.lines, 1);
    EXPECT_LE(header.width, 385);
    EXPECT_LE(header.height, 31);

    // The default RAID-group lines fit their one-line areas too.
    for (int id : {ids::lbNetAppRecommendedStatus, ids::lbBestRaidGroupSizesBasedOnSelection}) {
        const native::TextLayout line = LayoutOf(Window(id));
        EXPECT_EQ(line.lines, 1) << id;
        EXPECT_LE(line.width, Window(id)->GetSize().x) << id;
    }
}

TEST_F(DecorationTest, ChoicesAndFieldsShowTheirTextUnclipped)
{
    for (int id : {ids::cbDiskSizeTypes, ids::cbOutputBasedOn, ids::cbOutputUnitFormat,
                   ids::cbRaidGroupType}) {
        // What the platform would need at least, against the 21 pixels the choice has.
        EXPECT_LE(native::MinimumChoiceHeight(Window(id)), Window(id)->GetSize().y) << id;
        EXPECT_EQ(Window(id)->GetSize().y, 21) << id;
    }
    for (int id : {ids::txtTotalDisks, ids::txtAggregateReserve, ids::txtUsableCapacity}) {
        int textHeight = 0;
        const wxFont font = Window(id)->GetFont();
        dialog->GetTextExtent("0123456789", nullptr, &textHeight, nullptr, nullptr, &font);
        EXPECT_LE(textHeight, Window(id)->GetClientSize().y) << id;
    }
}

TEST_F(DecorationTest, FiguresExplainThemselvesAndNothingElseHasATooltip)
{
    const std::vector<int> explained = {
        ids::txtTotalRawCapacity,       ids::txtTotalBase2Capacity,
        ids::txtTotalRightSizeCapacity, ids::txtUsableCapacity,
        ids::lbNetAppRecommendedStatus, ids::lbBestRaidGroupSizesBasedOnSelection};
    // Below the figure's own text (ResultsTest checks that line) comes its explanation.
    const auto explanation = [](const wxWindow* child) {
        return child->GetToolTipText().AfterFirst('\n');
    };
    const auto isFigure = [&explained](const wxWindow* child) {
        return std::find(explained.begin(), explained.end(), child->GetId()) != explained.end();
    };
    std::map<int, wxString> before;
    for (const wxWindow* child : dialog->GetChildren()) {
        EXPECT_EQ(!child->GetToolTipText().empty(), isFigure(child)) << child->GetId();
        before[child->GetId()] = explanation(child);
    }
    // A recalculation with other figures leaves every explanation as it was, and gives no other
    // control a tooltip.
    Edit(ids::txtTotalDisks, "60");
    Pick(ids::cbOutputUnitFormat, 1);
    for (const wxWindow* child : dialog->GetChildren()) {
        if (isFigure(child))
            EXPECT_EQ(explanation(child), before[child->GetId()]) << child->GetId();
        else
            EXPECT_EQ(child->GetToolTipText(), "") << child->GetId();
    }
    EXPECT_NE(explanation(Window(ids::txtUsableCapacity)).Find("Reserves"), wxNOT_FOUND);
}

TEST_F(DecorationTest, PictureIsTheCentreOfAMaskedBitmap)
{
    const auto* picture = dynamic_cast<const wxStaticBitmap*>(Window(ids::staticBitmap));
    ASSERT_NE(picture, nullptr);
    const wxBitmap bitmap = picture->GetBitmap();
    EXPECT_EQ(bitmap.GetWidth(), 232);
    EXPECT_EQ(bitmap.GetHeight(), 167);
    EXPECT_NE(bitmap.GetMask(), nullptr);
    EXPECT_EQ(picture->GetSize(), wxSize(75, 81));
}

using native::Screenshot;

TEST_F(DecorationTest, BoxesNeverHideTheirControlsAndThePictureIsTransparentOutside)
{
    WaitUntilDrawn();
    Screenshot shot(dialog);
    ASSERT_TRUE(shot.Valid());

    // Inside the "Usable Space" box, created after it, the usable-capacity field shows its grey
    // background (right of its text, inside its frame).
    const wxRect usable = Window(ids::txtUsableCapacity)->GetRect();
    EXPECT_EQ(shot.At(usable.GetRight() - 6, usable.GetTop() + usable.height / 2),
              wxColour(192, 192, 192));

    // A corner of the picture, transparent in the drawing, shows the dialog's background as it
    // shows in an empty spot of the dialog; the centre of the top disk does not.
    const wxColour background = shot.At(540, 4);
    EXPECT_EQ(shot.At(8 + 1, 8 + 1), background);
    EXPECT_EQ(shot.At(8 + 73, 8 + 79), background);
    EXPECT_NE(shot.At(8 + 37, 8 + 24), background);
}

} // namespace
