// The dialog's side of a recalculation: read every input afresh, let the model judge and compute,
// then show either the four totals or the one message.

#include "ui/MainFrm.h"

#include "ui/ResultColours.h"
#include "ui/Tooltips.h"
#include "ui/WidgetText.h"
#include "model/capacity_text.h"
#include "model/recalculation.h"

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>

void TMainFrm::Recalculate()
{
    ++recalculationCount;

    const int diskIndex = cbDiskSizeTypes->GetSelection();
    const std::string diskName = orvenly::ToModelText(cbDiskSizeTypes->GetStringSelection());
    const std::array<std::string, orvenly::kFieldCount> fields{
        orvenly::FieldText(txtTotalDisks),
        orvenly::FieldText(txtSpareDisksToStartWith),
        orvenly::FieldText(txtDisksToAllocated),
        orvenly::FieldText(txtVolumeReserve),
        orvenly::FieldText(txtAggregateReserve),
        orvenly::FieldText(txtRaidGroupSize),
        orvenly::FieldText(txtOtherReserve),
    };

    orvenly::RecalcInputs inputs;
    inputs.diskTypeName = diskName;
    if (diskIndex >= 0 && static_cast<std::size_t>(diskIndex) < rawCapacities.size()) {
        const auto at = static_cast<std::size_t>(diskIndex);
        inputs.diskTypeIndex = diskIndex;
        inputs.diskCapacities = {base2Capacities[at], rightSizeCapacities[at], rawCapacities[at]};
    }
    inputs.raidTypeSelection = cbRaidGroupType->GetSelection();
    inputs.outputUnitSelection = cbOutputUnitFormat->GetSelection();
    orvenly::SetFieldTexts(inputs, {fields[0], fields[1], fields[2], fields[3], fields[4],
                                    fields[5], fields[6]});

    const orvenly::Evaluation result = orvenly::Evaluate(inputs);

    // The limits line depends on the two selections alone; the layout line is emptied first and
    // only refilled once the three counts have parsed.
    ShowRaidGroupLimits(result.diskClass, result.raidType);
    EstimateRaidGroups(result.diskClass, result.raidType, 0, 0, 0);
    if (result.counts) {
        EstimateRaidGroups(result.diskClass, result.raidType, result.counts->totalDisks,
                           result.counts->spareDisks, result.counts->rootDisks);
    }

    if (result.error) {
        ShowStatus(orvenly::FromModelText(orvenly::MessageOf(*result.error)));
    } else {
        const orvenly::CapacityTotals& totals = result.totals;
        ShowCapacities(result.unit, totals.rightSizedGb, totals.base2Gb, totals.usableGb,
                       totals.rawGb);
    }
    pendingLabels.Apply(orvenly::ShowWholeFigure);
}

void TMainFrm::ShowCapacities(orvenly::OutputUnit unit, double rightSizedGb, double base2Gb,
                              double usableGb, double rawGb)
{
    SetResultsVisible(true);

    const auto show = [unit](wxTextCtrl* field, double gigabytes) {
        const std::string text = orvenly::FormatCapacity(gigabytes, unit);
        if (orvenly::ShowText(field, text))
            orvenly::ShowWholeFigure(field, orvenly::FromModelText(text));
    };
    show(txtTotalRightSizeCapacity, rightSizedGb);
    show(txtTotalBase2Capacity, base2Gb);
    show(txtUsableCapacity, usableGb);
    show(txtTotalRawCapacity, rawGb);

    for (wxTextCtrl* field : {txtTotalRightSizeCapacity, txtTotalBase2Capacity, txtUsableCapacity,
                              txtTotalRawCapacity})
        orvenly::ColourAsResult(field);
}

void TMainFrm::ShowStatus(const wxString& message)
{
    SetResultsVisible(false);
    pendingLabels.Set(lbStatus, orvenly::ToModelText(message));
}

void TMainFrm::SetResultsVisible(bool visible)
{
    for (wxWindow* result : std::initializer_list<wxWindow*>{
             txtTotalRightSizeCapacity, txtTotalBase2Capacity, txtUsableCapacity,
             txtTotalRawCapacity, lbTotalRightSizeCapacity, lbTotalBase2Capacity,
             lbUsableCapacity, lbTotalRawCapacity})
        result->Show(visible);
    lbStatus->Show(!visible);
}
