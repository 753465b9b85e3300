// Windows' table is wxWidgets' generic one, which widens its last column shown to the table's
// edge and keeps that width when a column is shown after it: the new column then starts past
// the edge, behind a scrollbar, and scrolling to it hides the first. Each column goes back to
// the width it was last given, by the program or by the user dragging it, or to its content's;
// the table then widens its new last column alone.

#include "planner/TableLook.h"
#include "planner/msw/TableColumns.h"

#include <wx/dataview.h>

namespace orvenly::planner {

void FitColumnsToContent(wxDataViewCtrl* table)
{
    // The figures' width was set for the longest figure a column can hold ("0000000.00 TB"),
    // which at 150 % left room for four columns beside the inputs.
    for (unsigned at = 0; at < table->GetColumnCount(); ++at) {
        wxDataViewColumn* column = table->GetColumn(at);
        if (!(column->GetAlignment() & wxALIGN_RIGHT))
            continue;
        // Never narrower than its heading with the room the header gives it; the sort arrow's
        // room goes to the column sorted by, wherever that is (PlannerFrame::FitColumns).
        column->SetMinWidth(table->GetTextExtent(column->GetTitle()).x + HeadingRoom(table, false));
        column->SetWidth(wxCOL_WIDTH_AUTOSIZE);
    }
}

void FitColumnsAfterShowing(wxDataViewCtrl* table)
{
    // Given again its width, or to be sized to its content: the table widens the last alone.
    for (unsigned at = 0; at < table->GetColumnCount(); ++at) {
        wxDataViewColumn* column = table->GetColumn(at);
        const int given = column->WXGetSpecifiedWidth();
        if (given > 0 || given == wxCOL_WIDTH_AUTOSIZE)
            column->SetWidth(given);
    }
    // The table fits its last column to its width as it is sized.
    table->SendSizeEvent();
}

} // namespace orvenly::planner
