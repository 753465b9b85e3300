// The capacity picture and its table in a window of their own, for a look and for screenshots;
// and the planner's exports from the command line, as the planner runs them.
//   planner_preview --export-report OUT.html ...          the planner's export command
//   planner_preview [--scenario FILE] [--width W] [--screenshot OUT.png]
// With --screenshot the window is captured as the screen shows it, and the program ends.

#include "planner/CapacityPicture.h"
#include "planner/CapacityTable.h"
#include "planner/ExportCommand.h"
#include "planning/catalogue.h"
#include "planning/request.h"
#include "planning/scenario.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

namespace planning = orvenly::planning;

void RunLoopFor(std::chrono::milliseconds duration)
{
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) {
        wxYield();
        wxMilliSleep(10);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv, argv + argc);
    if (const std::optional<int> status = orvenly::planner::RunExportCommand(arguments))
        return *status;

    std::string scenarioFile;
    std::string screenshot;
    int width = 0;
    for (int index = 1; index + 1 < argc; index += 2) {
        if (std::strcmp(argv[index], "--scenario") == 0)
            scenarioFile = argv[index + 1];
        else if (std::strcmp(argv[index], "--screenshot") == 0)
            screenshot = argv[index + 1];
        else if (std::strcmp(argv[index], "--width") == 0)
            width = std::atoi(argv[index + 1]);
    }
    planning::Scenario scenario;
    if (!scenarioFile.empty()) {
        planning::ScenarioRead read = planning::ReadScenario(scenarioFile);
        if (!read.scenario) {
            std::fprintf(stderr, "planner_preview: %s\n", read.error.c_str());
            return 2;
        }
        scenario = *read.scenario;
    }
    const planning::DiskCatalogue catalogue;
    const planning::RequestRead read = planning::ReadRequest(scenario, catalogue);
    if (read.problem) {
        std::fprintf(stderr, "planner_preview: %s: %s\n", read.problem->option.c_str(),
                     read.problem->message.c_str());
        return 2;
    }
    const planning::PlanRow row =
        planning::Plan(read.request->plan, catalogue.Disks()[read.request->disks.front()]);

    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv))
        return 2;
    wxTheApp->CallOnInit();

    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Where the capacity goes"));
    auto* picture = new CapacityPicture(frame);
    auto* table = new CapacityTable(frame);
    picture->SetBreakdown(&row);
    table->SetBreakdown(&row);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(picture, 1, wxEXPAND);
    sizer->Add(table, 0, wxEXPAND);
    frame->SetSizer(sizer);
    table->SetMinSize(table->FromDIP(wxSize(360, -1)));
    frame->Fit();
    if (width > 0)
        frame->SetClientSize(frame->FromDIP(width), frame->GetClientSize().y);
    frame->Show();

    int status = 0;
    if (!screenshot.empty()) {
        RunLoopFor(std::chrono::milliseconds(1000));
        const wxRect area(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
        GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), area.x, area.y,
                                                     area.width, area.height);
        status = shot && gdk_pixbuf_save(shot, screenshot.c_str(), "png", nullptr, nullptr) ? 0 : 1;
        if (shot)
            g_object_unref(shot);
        frame->Destroy();
    } else {
        wxTheApp->OnRun();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return status;
}
