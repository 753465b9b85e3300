// Windows: the user's files in the roaming application data (AppData\Roaming\Orvenly), settings
// in the registry (HKEY_CURRENT_USER\Software\Orvenly\Planner), programs named .exe.

#include "planner/Desktop.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/msw/regconf.h>
#include <wx/stdpaths.h>

namespace orvenly::planner {

namespace {

constexpr const char* kVendor = "Orvenly";

} // namespace

void FollowDesktopConventions()
{
    wxAppConsole::GetInstance()->SetVendorName(kVendor);
    wxAppConsole::GetInstance()->SetAppName("Planner");
}

wxString UserConfigFolder()
{
    return wxStandardPaths::Get().GetUserConfigDir() + wxFileName::GetPathSeparator() + kVendor;
}

std::unique_ptr<wxConfigBase> OpenSettings()
{
    return std::make_unique<wxRegConfig>(wxAppConsole::GetInstance()->GetAppName(), wxString(kVendor));
}

wxString ProgramBesideThis(const wxString& name)
{
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPathWithSep() + name + ".exe";
}

planning::QuoteStyle CommandQuoting()
{
    return planning::QuoteStyle::Windows;
}

wxString WindowTitle(const wxString& document, bool modified)
{
    return (modified ? wxS("*") : wxS("")) + document + wxS(" - Orvenly Planner");
}

wxString DiscardButtonLabel(bool /*closing*/)
{
    return wxS("Do&n't Save");
}

} // namespace orvenly::planner
