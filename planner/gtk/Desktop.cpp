// GNOME and other freedesktop.org desktops: files under the XDG base directories
// (~/.config/orvenly), settings as a file there, titles with an en dash.

#include "planner/Desktop.h"

#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

namespace orvenly::planner {

namespace {

constexpr const char* kFolderName = "orvenly";

} // namespace

void FollowDesktopConventions()
{
    wxAppConsole::GetInstance()->SetAppName(kFolderName);
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
}

wxString UserConfigFolder()
{
    return wxStandardPaths::Get().GetUserConfigDir() + wxFileName::GetPathSeparator() + kFolderName;
}

std::unique_ptr<wxConfigBase> OpenSettings()
{
    const wxString folder = UserConfigFolder();
    // The settings file is written on exit; its folder must be there by then.
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return std::make_unique<wxFileConfig>(wxString(kFolderName), wxString(),
                                          folder + wxFileName::GetPathSeparator() + "planner.conf",
                                          wxString(), wxCONFIG_USE_LOCAL_FILE);
}

wxString ProgramBesideThis(const wxString& name)
{
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPathWithSep() + name;
}

void GiveProgramIcon(wxTopLevelWindow* /*window*/)
{
    // The desktop takes it from the program's desktop entry and icon theme.
}

planning::QuoteStyle CommandQuoting()
{
    return planning::QuoteStyle::Posix;
}

wxString WindowTitle(const wxString& document, bool modified)
{
    return (modified ? wxS("*") : wxS("")) + document + wxString::FromUTF8(" \u2013 Orvenly Planner");
}

wxString DiscardButtonLabel(Discarding what)
{
    switch (what) {
    case Discarding::Closing: return wxS("Close &without Saving");
    case Discarding::Opening: return wxS("Open &without Saving");
    case Discarding::StartingAnew: return wxS("Start &without Saving");
    }
    return wxS("&Discard Changes");
}

} // namespace orvenly::planner
