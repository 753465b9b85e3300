// Fills the disk-type choice and the three capacity arrays from the built-in catalogue.

#include "ui/MainFrm.h"

#include "ui/WidgetText.h"
#include "model/disk_catalogue.h"

#include <wx/choice.h>

void TMainFrm::FillDiskTypes()
{
    // Emptied first, so filling again never duplicates an entry.
    base2Capacities.clear();
    cbDiskSizeTypes->Clear();
    rawCapacities.clear();
    rightSizeCapacities.clear();

    for (const orvenly::DiskModel& model : orvenly::kDiskCatalogue) {
        base2Capacities.push_back(model.capacities.base2Gb);
        rightSizeCapacities.push_back(model.capacities.rightSizedGb);
        rawCapacities.push_back(model.capacities.rawGb);
        cbDiskSizeTypes->Append(orvenly::FromModelText(model.name));
    }
    cbDiskSizeTypes->SetSelection(0);

    Recalculate();
}
