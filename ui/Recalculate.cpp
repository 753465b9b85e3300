// The dialog's side of a recalculation: read every input afresh, let the model judge and compute,
// then show either the four totals or the one message.

#include "ui/MainFrm.h"

#include "ui/ResultColours.h"
#include "ui/Tooltips.h"
#include "ui/WidgetText.h"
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
    inputs.basisSelection = cbOutputBasedOn->GetSelection();
    orvenly::SetFieldTexts(inputs, {fields[0], fields[1], fields[2], fields[3], fields[4],
                                    fields[5], fields[6]});

    // Read, compute, and show what the model presents: the two RAID-group lines (the limits
    // from the selections alone, the layout once the three counts have parsed), then either the
    // four totals or the one message.
    const orvenly::Reading reading = orvenly::ReadInputs(inputs);
    orvenly::Present(orvenly::Compute(reading), shown);

    ShowRaidGroupLines(shown);
    if (shown.status)
        ShowStatus(orvenly::FromModelText(*shown.status));
    else
        ShowCapacities(shown);
    pendingLabels.Apply(orvenly::ShowWholeFigure);
}

void TMainFrm::ShowCapacities(const orvenly::DisplayedResult& result)
{
    SetResultsVisible(true);

    const auto show = [](wxTextCtrl* field, const std::string& text) {
        if (orvenly::ShowText(field, text))
            orvenly::ShowWholeFigure(field, orvenly::FromModelText(text));
    };
    show(txtTotalRightSizeCapacity, result.rightSized);
    show(txtTotalBase2Capacity, result.base2);
    show(txtUsableCapacity, result.usable);
    show(txtTotalRawCapacity, result.raw);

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
