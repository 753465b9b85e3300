// The two RAID-group lines of the dialog, as the model presents them.

#include "ui/MainFrm.h"

#include "ui/WidgetText.h"

void TMainFrm::ShowRaidGroupLines(const orvenly::DisplayedResult& result)
{
    pendingLabels.Set(lbNetAppRecommendedStatus, result.limitsLine);
    pendingLabels.Set(lbBestRaidGroupSizesBasedOnSelection, result.layoutLine);
}
