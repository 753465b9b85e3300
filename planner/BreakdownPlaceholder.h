#pragma once
// Stands in for the picture of where the selected row's capacity goes and for its table of the
// same numbers, with their interface, until they are drawn: a bar of the usable share of the
// raw capacity and a line of text.

#include "planning/plan.h"

#include <wx/stattext.h>
#include <wx/window.h>

namespace orvenly::planner {

class CapacityPicture : public wxWindow
{
public:
    CapacityPicture(wxWindow* parent, wxWindowID id);
    // Null: nothing to show.
    void SetBreakdown(const planning::PlanRow* row);

private:
    void OnPaint(wxPaintEvent& event);
    double usableShare = 0;
    bool shown = false;
};

class CapacityTable : public wxStaticText
{
public:
    CapacityTable(wxWindow* parent, wxWindowID id);
    void SetBreakdown(const planning::PlanRow* row);
};

} // namespace orvenly::planner
