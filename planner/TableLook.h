#pragma once
// A table of the planner in the desktop's theme, with every text it shows at WCAG's minimum
// contrast (4.5:1): where the theme's own colours fall short, as GTK's Adwaita does for the
// column headings and the selected row, only those colours are moved until they read. One
// source per port (gtk/, msw/).

class wxDataViewCtrl;
class wxWindow;

namespace orvenly::planner {

// Looks at the theme's colours now and whenever the theme changes.
void KeepTableReadable(wxDataViewCtrl* table);

// After columns were shown or hidden: where the toolkit has widened the last column shown to
// the table's edge (the generic table Windows uses does, so that a column shown after it would
// start past the edge), every column goes back to the width it was given, and the new last one
// takes what is left.
void FitColumnsAfterShowing(wxDataViewCtrl* table);

// The room a column's heading needs beside its text, in `window`'s pixels: the header's margins,
// and the sort arrow's where the toolkit draws it beside the text (`sorted`: the column the
// table is sorted by).
int HeadingRoom(const wxWindow* window, bool sorted);

} // namespace orvenly::planner
