#pragma once
// "Disk assumptions…": the user's own AFR, BER and rebuild rate for each disk class, each empty
// for the class's default (shown in the field until something is typed), with Reset to
// defaults. Kept with the window's settings.

#include "planner/assumptions.h"

#include <wx/dialog.h>

#include <array>

class wxConfigBase;
class wxStaticText;
class wxTextCtrl;

namespace orvenly::planner {

class AssumptionsEditor : public wxDialog
{
public:
    AssumptionsEditor(wxWindow* parent, const ClassAssumptions& current);
    // What was accepted with OK.
    const ClassAssumptions& Accepted() const { return accepted; }

private:
    bool Read();

    std::array<std::array<wxTextCtrl*, 3>, kDiskClasses.size()> fields{};
    wxStaticText* message = nullptr;
    ClassAssumptions accepted;
};

ClassAssumptions LoadAssumptions(wxConfigBase& config);
void SaveAssumptions(wxConfigBase& config, ClassAssumptions assumptions);

} // namespace orvenly::planner
