#pragma once
// The one window of the calculator: a fixed-size dialog whose controls sit at fixed places.

#include "ui/WidgetText.h"
#include "model/raid_groups.h"
#include "model/recalculation.h"
#include "model/selections.h"

#include <wx/dialog.h>

#include <cstddef>
#include <vector>

class wxChoice;
class wxCloseEvent;
class wxCommandEvent;
class wxStaticBitmap;
class wxStaticBox;
class wxStaticLine;
class wxStaticText;
class wxTextCtrl;

class TMainFrm : public wxDialog
{
public:
    TMainFrm(wxWindow* parent, wxWindowID id, const wxString& title,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX);
    ~TMainFrm() override;

    // How often the results have been worked out; lets tests and benchmarks see that an event
    // did (or did not) lead to a recalculation.
    unsigned long RecalculationCount() const { return recalculationCount; }

private:
    struct ControlRow;
    static const ControlRow kControls[];
    static const std::size_t kControlCount;

    void CreateControls();
    void FillDiskTypes();

    void OnInputChanged(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    void Recalculate();
    void ShowCapacities(const orvenly::DisplayedResult& result);
    void ShowStatus(const wxString& message);
    void SetResultsVisible(bool visible);

    void ShowRaidGroupLines(const orvenly::DisplayedResult& result);

    // Inputs.
    wxChoice* cbDiskSizeTypes = nullptr;
    wxChoice* cbOutputBasedOn = nullptr;
    wxChoice* cbOutputUnitFormat = nullptr;
    wxChoice* cbRaidGroupType = nullptr;
    wxTextCtrl* txtTotalDisks = nullptr;
    wxTextCtrl* txtSpareDisksToStartWith = nullptr;
    wxTextCtrl* txtDisksToAllocated = nullptr;
    wxTextCtrl* txtVolumeReserve = nullptr;
    wxTextCtrl* txtRaidGroupSize = nullptr;
    wxTextCtrl* txtOtherReserve = nullptr;
    wxTextCtrl* txtAggregateReserve = nullptr;

    // Results and the lines the program writes.
    wxTextCtrl* txtTotalRawCapacity = nullptr;
    wxTextCtrl* txtTotalBase2Capacity = nullptr;
    wxTextCtrl* txtTotalRightSizeCapacity = nullptr;
    wxTextCtrl* txtUsableCapacity = nullptr;
    wxStaticText* lbTotalRawCapacity = nullptr;
    wxStaticText* lbTotalBase2Capacity = nullptr;
    wxStaticText* lbTotalRightSizeCapacity = nullptr;
    wxStaticText* lbUsableCapacity = nullptr;
    wxStaticText* lbStatus = nullptr;
    wxStaticText* lbNetAppRecommendedStatus = nullptr;
    wxStaticText* lbBestRaidGroupSizesBasedOnSelection = nullptr;

    // Decoration, never touched after creation.
    wxStaticBitmap* staticBitmap = nullptr;
    wxStaticBox* groupBoxInput = nullptr;
    wxStaticBox* groupBoxUsableSpace = nullptr;
    wxStaticBox* groupBoxEstimator = nullptr;
    wxStaticBox* groupBoxRecommended = nullptr;
    wxStaticBox* groupBoxBestSizes = nullptr;
    wxStaticLine* staticLine = nullptr;
    wxStaticText* wxStaticText1 = nullptr;
    wxStaticText* wxStaticText2 = nullptr;
    wxStaticText* wxStaticText5 = nullptr;
    wxStaticText* wxStaticText6 = nullptr;
    wxStaticText* wxStaticText7 = nullptr;
    wxStaticText* wxStaticText8 = nullptr;
    wxStaticText* wxStaticText10 = nullptr;
    wxStaticText* wxStaticText11 = nullptr;
    wxStaticText* wxStaticText12 = nullptr;
    wxStaticText* wxStaticText13 = nullptr;
    wxStaticText* wxStaticText14 = nullptr;
    wxStaticText* wxStaticText15 = nullptr;
    wxStaticText* wxStaticText17 = nullptr;
    wxStaticText* wxStaticText18 = nullptr;
    wxStaticText* wxStaticText19 = nullptr;
    wxStaticText* wxStaticText20 = nullptr;
    wxStaticText* wxStaticText21 = nullptr;

    // Per-disk capacities of the catalogue, indexed like the disk-type choice.
    std::vector<float> base2Capacities;
    std::vector<float> rightSizeCapacities;
    std::vector<float> rawCapacities;

    // Written out at the end of each recalculation (see PendingLabels).
    orvenly::PendingLabels pendingLabels;
    unsigned long recalculationCount = 0;
    // The last result shown, its strings kept from one keystroke to the next.
    orvenly::DisplayedResult shown;
};
