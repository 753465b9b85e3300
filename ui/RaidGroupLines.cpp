// The two RAID-group lines of the dialog: read the basis choice, ask the model, write the label.

#include "ui/MainFrm.h"

#include "ui/WidgetText.h"
#include "model/raid_groups.h"

#include <wx/choice.h>
#include <wx/stattext.h>

bool TMainFrm::GetRaidGroupLimits(int diskClass, int raidType, orvenly::RaidGroupLimits& limits)
{
    return orvenly::LookUpRaidGroupLimits(diskClass, raidType, limits);
}

void TMainFrm::ShowRaidGroupLimits(int diskClass, int raidType)
{
    orvenly::RaidGroupLimits limits{};
    std::string line;  // stays empty when the disk class has no rules
    if (GetRaidGroupLimits(diskClass, raidType, limits))
        line = orvenly::LimitsLine(limits);
    pendingLabels.Set(lbNetAppRecommendedStatus, line);
}

void TMainFrm::EstimateRaidGroups(int diskClass, int raidType, int totalDisks, int spareDisks,
                                  int rootDisks)
{
    orvenly::RaidGroupLimits limits{};
    orvenly::RaidGroupEstimate estimate;  // no proposal until the rules are known
    if (GetRaidGroupLimits(diskClass, raidType, limits)) {
        const auto basis = orvenly::BasisFromSelection(cbOutputBasedOn->GetSelection());
        estimate =
            orvenly::EstimateRaidGroupLayout(limits, basis, totalDisks, spareDisks, rootDisks);
    }
    pendingLabels.Set(lbBestRaidGroupSizesBasedOnSelection, orvenly::LayoutLine(estimate));
}
