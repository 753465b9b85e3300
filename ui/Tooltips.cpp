#include "ui/Tooltips.h"

#include "ui/ControlIds.h"

#include <wx/window.h>

#include <array>
#include <iterator>

namespace orvenly {

namespace {

struct Explanation {
    int id;
    const char* text;
};

constexpr Explanation kExplanations[] = {
    {ids::txtTotalRawCapacity,
     "Every disk, spares and root-volume disks included, at the raw capacity of the chosen "
     "disk type.\nTotal Disks \u00d7 raw capacity per disk."},
    {ids::txtTotalBase2Capacity,
     "Every disk, spares and root-volume disks included, at the base-2 capacity of the "
     "chosen disk type.\nTotal Disks \u00d7 base-2 capacity per disk."},
    {ids::txtTotalRightSizeCapacity,
     "Every disk, spares and root-volume disks included, at the right-sized capacity of the "
     "chosen disk type.\nTotal Disks \u00d7 right-sized capacity per disk."},
    {ids::txtUsableCapacity,
     "The data disks only (Total Disks less spares, root-volume disks and parity: two per "
     "RAID-DP group, one per RAID 4 group) at the right-sized capacity,\nless the "
     "Aggregate, Volume and WAFL Reserves, in that order."},
    {ids::lbNetAppRecommendedStatus,
     "Default, largest and smallest RAID-group size for the class of the chosen disk type "
     "(SSD, SAS, FC or SATA) and the Raid Group Type."},
    {ids::lbBestRaidGroupSizesBasedOnSelection,
     "A proposed split of the disks left after spares and root-volume disks into RAID "
     "groups, on the basis chosen in RG Output Based On.\nAdvice only: the capacities use "
     "the Raid Group Size you entered."},
};

const Explanation* ExplanationOf(const wxWindow* window)
{
    for (const Explanation& explanation : kExplanations) {
        if (explanation.id == window->GetId())
            return &explanation;
    }
    return nullptr;
}

} // namespace

void ExplainFigures(wxWindow* dialog)
{
    for (const Explanation& explanation : kExplanations) {
        if (wxWindow* figure = dialog->FindWindow(explanation.id))
            figure->SetToolTip(wxString::FromUTF8(explanation.text));
    }
}

void ShowWholeFigure(wxWindow* window, const wxString& shown)
{
    const Explanation* explanation = ExplanationOf(window);
    if (!explanation)
        return;
    // Converted once: a figure's tooltip is rebuilt whenever its text changes.
    static const std::array<wxString, std::size(kExplanations)> texts = [] {
        std::array<wxString, std::size(kExplanations)> converted;
        for (std::size_t i = 0; i < converted.size(); ++i)
            converted[i] = wxString::FromUTF8(kExplanations[i].text);
        return converted;
    }();
    const wxString& text = texts[static_cast<std::size_t>(explanation - kExplanations)];
    window->SetToolTip(shown.empty() ? text : shown + '\n' + text);
}

} // namespace orvenly
