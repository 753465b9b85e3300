#include "planner/BreakdownPlaceholder.h"

#include "planning/decimal.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

namespace orvenly::planner {

CapacityPicture::CapacityPicture(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, parent->FromDIP(wxSize(320, 120)))
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CapacityPicture::OnPaint, this);
}

void CapacityPicture::SetBreakdown(const planning::PlanRow* row)
{
    shown = row && row->breakdown && row->breakdown->capacity.usableShare;
    usableShare = shown ? planning::NumberShown(*row->breakdown->capacity.usableShare) / 100 : 0;
    Refresh();
}

void CapacityPicture::OnPaint(wxPaintEvent& /*event*/)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
    if (!shown)
        return;
    const wxRect area = wxRect(GetClientSize()).Deflate(FromDIP(8));
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(area);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
    dc.DrawRectangle(area.x, area.y, static_cast<int>(area.width * usableShare), area.height);
}

CapacityTable::CapacityTable(wxWindow* parent, wxWindowID id) : wxStaticText(parent, id, wxString()) {}

void CapacityTable::SetBreakdown(const planning::PlanRow* row)
{
    if (!row || !row->breakdown) {
        SetLabel(wxString());
        return;
    }
    const planning::CapacityWaterfall& capacity = row->breakdown->capacity;
    SetLabel(wxString::FromUTF8("Usable " + capacity.usableText + " of " + capacity.rawText + " raw"));
}

} // namespace orvenly::planner
