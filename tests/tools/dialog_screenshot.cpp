// Writes a PNG of the running dialog as the screen shows it, frame included.
//   dialog_screenshot OUT.png [--message]
// With --message the total-disks field is emptied first, so the message state is shown.

#include "ui/ControlIds.h"
#include "ui/MainFrm.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

namespace ids = orvenly::ids;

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
    if (argc < 2) {
        std::fprintf(stderr, "usage: dialog_screenshot OUT.png [--message]\n");
        return 2;
    }
    const bool message = argc > 2 && std::strcmp(argv[2], "--message") == 0;

    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv))
        return 2;
    wxTheApp->CallOnInit();

    auto* dialog = new TMainFrm(nullptr, ids::dialog, wxS("WxDialog1"));
    dialog->Show(true);
    if (message)
        static_cast<wxTextCtrl*>(dialog->FindWindow(ids::txtTotalDisks))->SetValue(wxString());
    // Let a window manager frame and place it, and GTK paint it.
    RunLoopFor(std::chrono::milliseconds(1500));

    const wxRect frame = dialog->GetScreenRect();
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), frame.x, frame.y,
                                                 frame.width, frame.height);
    const bool saved = shot && gdk_pixbuf_save(shot, argv[1], "png", nullptr, nullptr);
    if (shot)
        g_object_unref(shot);

    delete dialog;
    wxEntryCleanup();
    if (!saved) {
        std::fprintf(stderr, "dialog_screenshot: could not write %s\n", argv[1]);
        return 1;
    }
    std::printf("wrote %s (%dx%d)\n", argv[1], frame.width, frame.height);
    return 0;
}
