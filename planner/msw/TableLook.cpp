// Windows draws the headings and the selected row of its tables in the system's own colours,
// which its high-contrast settings and themes choose to read; nothing to change.

#include "planner/TableLook.h"

namespace orvenly::planner {

void KeepTableReadable(wxDataViewCtrl* /*table*/) {}

} // namespace orvenly::planner
