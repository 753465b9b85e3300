// Writes a PNG of the running planner window as the screen shows it, frame included.
//   planner_screenshot OUT.png [--disks FILE] [--scenario FILE] [--size WxH] [--type FIELD=TEXT]
//                              [--editor yes]
// --disks names the catalogue of one's own disks (none by default), --scenario opens one,
// --type replaces a field's text as typing would (total, amount, spares, group-size) to show
// its message; --editor yes shows the editor of one's own disks over the window and takes that.

#include "tests/dialog/EventLoop.h"

#include "planner/DiskEditor.h"
#include "planner/PlannerFrame.h"
#include "planner/PlannerIds.h"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/init.h>
#include <wx/memconf.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

using namespace orvenly::planner;

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: planner_screenshot OUT.png [--disks FILE] [--scenario FILE] "
                             "[--size WxH] [--type FIELD=TEXT]\n");
        return 2;
    }
    std::string disks = "/nonexistent/disks.json";
    std::string scenario;
    std::string typed;
    bool editor = false;
    int width = 0;
    int height = 0;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--disks"))
            disks = argv[i + 1];
        else if (!std::strcmp(argv[i], "--scenario"))
            scenario = argv[i + 1];
        else if (!std::strcmp(argv[i], "--size"))
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        else if (!std::strcmp(argv[i], "--type"))
            typed = argv[i + 1];
        else if (!std::strcmp(argv[i], "--editor"))
            editor = !std::strcmp(argv[i + 1], "yes");
    }

    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv))
        return 2;
    wxTheApp->CallOnInit();
    // Nothing of the user's: settings in memory only.
    wxConfigBase::Set(new wxMemoryConfig);

    PlannerPaths paths;
    paths.ownCatalogue = wxString::FromUTF8(disks);
    auto* frame = new PlannerFrame(paths);
    if (width > 0)
        frame->SetSize(frame->FromDIP(wxSize(width, height)));
    frame->Show(true);
    if (!scenario.empty()) {
        if (const auto error = frame->OpenScenario(wxString::FromUTF8(scenario)))
            std::fprintf(stderr, "planner_screenshot: %s\n", error->utf8_str().data());
    }
    if (!typed.empty()) {
        const std::map<std::string, int> ids{{"total", kIdTotal}, {"amount", kIdAmount},
                                             {"spares", kIdSpares}, {"group-size", kIdGroupSize}};
        const std::size_t equals = typed.find('=');
        const auto id = ids.find(typed.substr(0, equals));
        if (id != ids.end()) {
            const wxString text = wxString::FromUTF8(typed.substr(equals + 1));
            if (auto* field = dynamic_cast<wxTextCtrl*>(frame->FindWindow(id->second)))
                field->SetValue(text);
            else if (auto* combo = dynamic_cast<wxComboBox*>(frame->FindWindow(id->second)))
                combo->SetValue(text);
        }
    }
    // Let a window manager frame and place it, and GTK paint it.
    RunLoopFor(1500);
    wxWindow* shown = frame;
    if (editor) {
        const CatalogueInUse own = LoadCatalogue(disks, true);
        auto* dialog = new DiskEditor(frame, disks, own.entries, own.error);
        dialog->Show();
        RunLoopFor(1000);
        shown = dialog;
    }

    const wxRect rect = shown->GetScreenRect();
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rect.x, rect.y,
                                                 rect.width, rect.height);
    const bool saved = shot && gdk_pixbuf_save(shot, argv[1], "png", nullptr, nullptr);
    if (shot)
        g_object_unref(shot);

    frame->Destroy();
    RunLoopFor(50);
    wxEntryCleanup();
    if (!saved) {
        std::fprintf(stderr, "planner_screenshot: could not write %s\n", argv[1]);
        return 1;
    }
    std::printf("wrote %s (%dx%d)\n", argv[1], rect.width, rect.height);
    return 0;
}
