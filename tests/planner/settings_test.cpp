// The planner's settings where they cannot be saved: one message that names the file and its
// folder, and a session that goes on. Settings are files on the freedesktop.org desktops only;
// Windows keeps them in the registry.

#include "planner/Desktop.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifndef __WXMSW__

namespace {

namespace fs = std::filesystem;

class LogCollector : public wxLog
{
public:
    std::vector<wxString> messages;

protected:
    void DoLogTextAtLevel(wxLogLevel /*level*/, const wxString& message) override { messages.push_back(message); }
};

TEST(PlannerSettings, SettingsThatCannotBeSavedAreNamedOnceAndTheSessionGoesOn)
{
    const fs::path folder = fs::temp_directory_path() /
                            ("orvenly-settings-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // A file where the configuration folder would be: nothing can be made beneath it, whoever
    // runs the test.
    const fs::path blocked = folder / "blocked";
    std::ofstream(blocked) << "a file";

    const char* const before = std::getenv("XDG_CONFIG_HOME");
    const std::optional<std::string> kept = before ? std::optional<std::string>(before) : std::nullopt;
    const wxString appName = wxTheApp->GetAppName();
    wxStandardPaths& paths = wxStandardPaths::Get();
    const wxStandardPaths::FileLayout layout = paths.GetFileLayout();
    ::setenv("XDG_CONFIG_HOME", blocked.c_str(), 1);
    orvenly::planner::FollowDesktopConventions();

    auto* collector = new LogCollector;
    wxLog* const previous = wxLog::SetActiveTarget(collector);
    {
        std::unique_ptr<wxConfigBase> settings = orvenly::planner::OpenSettings();
        settings->Write(wxS("/first"), 1L);
        orvenly::planner::FlushSettings(*settings);
        settings->Write(wxS("/second"), 2L);
        orvenly::planner::FlushSettings(*settings);
        EXPECT_EQ(settings->ReadLong(wxS("/second"), 0), 2) << "kept for the session";
    }  // and put away as the planner closes, without another word
    wxLog::SetActiveTarget(previous);
    const std::vector<wxString> messages = collector->messages;
    delete collector;

    if (kept)
        ::setenv("XDG_CONFIG_HOME", kept->c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    wxTheApp->SetAppName(appName);
    paths.SetFileLayout(layout);
    fs::remove_all(folder);

    ASSERT_EQ(messages.size(), 1u);
    const std::string message = messages.front().utf8_string();
    const std::string settingsFolder = (blocked / "orvenly").string();
    EXPECT_NE(message.find(settingsFolder + "/planner.conf"), std::string::npos) << message;
    EXPECT_NE(message.find("its folder " + settingsFolder + " cannot be made"), std::string::npos) << message;
    EXPECT_EQ(message.find("can't open"), std::string::npos) << message;
}

} // namespace

#endif
