#pragma once
// What screen readers read for the planner's fields: each field's name (its caption without
// the mnemonic), and as its description the message beside it while there is one. One source
// per port (gtk/, msw/); nothing visible changes.

#include <wx/string.h>

class wxDataViewCtrl;
class wxNotebook;
class wxWindow;

namespace orvenly::planner {

// `caption` may be null where a field has no caption of its own (the unit of the amount).
void NameField(wxWindow* field, const wxString& name, wxWindow* caption);

// An empty description removes it.
void DescribeField(wxWindow* field, const wxString& description);

// A table keeps the toolkit's own accessible object, which reads out its rows and cells: only
// its name is given, and where `caption` is not null, the caption it is labelled by.
void NameTable(wxDataViewCtrl* table, const wxString& name, wxWindow* caption);

// As the window goes, before its notebook takes its pages out.
void LetPagesGo(wxNotebook* pages);

} // namespace orvenly::planner
