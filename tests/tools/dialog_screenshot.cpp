// Writes a PNG of the running dialog as the screen shows it, frame included.
//   dialog_screenshot OUT.png [--message | --tooltip]
// With --message the total-disks field is emptied first, so the message state is shown. With
// --tooltip the dialog shows its largest totals (2147483647 disks of a 4 TB model) and the
// pointer rests on the raw total until its tooltip shows; the picture then takes in the tooltip
// too where it reaches beyond the frame.

#include "ui/ControlIds.h"
#include "ui/MainFrm.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/init.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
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

// The frame and every other window of the program on the screen (a tooltip is one of its own).
wxRect ProgramsWindows(const wxRect& frame)
{
    wxRect all = frame;
    GList* windows = gdk_screen_get_toplevel_windows(gdk_screen_get_default());
    for (GList* item = windows; item; item = item->next) {
        auto* window = static_cast<GdkWindow*>(item->data);
        if (!gdk_window_is_visible(window))
            continue;
        GdkRectangle extents;
        gdk_window_get_frame_extents(window, &extents);
        all.Union(wxRect(extents.x, extents.y, extents.width, extents.height));
    }
    g_list_free(windows);
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: dialog_screenshot OUT.png [--message | --tooltip]\n");
        return 2;
    }
    const bool message = argc > 2 && std::strcmp(argv[2], "--message") == 0;
    const bool tooltip = argc > 2 && std::strcmp(argv[2], "--tooltip") == 0;

    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv))
        return 2;
    wxTheApp->CallOnInit();

    auto* dialog = new TMainFrm(nullptr, ids::dialog, wxS("WxDialog1"));
    dialog->Show(true);
    auto* totalDisks = static_cast<wxTextCtrl*>(dialog->FindWindow(ids::txtTotalDisks));
    if (message)
        totalDisks->SetValue(wxString());
    if (tooltip) {
        static_cast<wxChoice*>(dialog->FindWindow(ids::cbDiskSizeTypes))
            ->SetStringSelection(wxS("4TB SATA X477A"));
        totalDisks->SetValue(wxS("2147483647"));
    }
    // Let a window manager frame and place it, and GTK paint it.
    RunLoopFor(std::chrono::milliseconds(1500));
    if (tooltip) {
        const wxWindow* raw = dialog->FindWindow(ids::txtTotalRawCapacity);
        wxUIActionSimulator().MouseMove(raw->GetScreenRect().GetLeftTop() + wxPoint(20, 12));
        RunLoopFor(std::chrono::milliseconds(1500));
    }

    const wxRect frame =
        tooltip ? ProgramsWindows(dialog->GetScreenRect()) : dialog->GetScreenRect();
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
