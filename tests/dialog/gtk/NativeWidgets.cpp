// GTK: focus, label layout and minimum sizes from the widgets themselves, pixels from the X
// server's root window, and writes from the entries' and labels' change signals.

#include "tests/dialog/NativeWidgets.h"

#include <wx/window.h>

#include <gtk/gtk.h>

#include <cstdlib>

namespace native {

void PrepareForSimulatedInput()
{
    // Simulated key presses need X11; Wayland would ignore them.
    setenv("GDK_BACKEND", "x11", 1);
}

bool HasKeyboardFocus(const wxWindow* dialog, const wxWindow* control)
{
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog->GetHandle()));
    GtkWidget* widget = GTK_WIDGET(control->GetHandle());
    return focus != nullptr && (focus == widget || gtk_widget_is_ancestor(focus, widget));
}

TextLayout LayoutOf(const wxWindow* label)
{
    PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(label->GetHandle()));
    TextLayout result{pango_layout_get_line_count(layout), 0, 0};
    pango_layout_get_pixel_size(layout, &result.width, &result.height);
    return result;
}

int MinimumChoiceHeight(const wxWindow* choice)
{
    int minimum = 0;
    gtk_widget_get_preferred_height(GTK_WIDGET(choice->GetHandle()), &minimum, nullptr);
    return minimum;
}

std::size_t LongestFieldText()
{
    return std::size_t{1} << 20;  // a megabyte
}

struct Screenshot::Pixels {
    GdkPixbuf* pixbuf = nullptr;
};

Screenshot::Screenshot(const wxWindow* dialog) : pixels(new Pixels)
{
    const wxPoint origin = dialog->ClientToScreen(wxPoint(0, 0));
    const wxSize size = dialog->GetClientSize();
    pixels->pixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), origin.x, origin.y,
                                                size.x, size.y);
}

Screenshot::~Screenshot()
{
    if (pixels->pixbuf)
        g_object_unref(pixels->pixbuf);
}

bool Screenshot::Valid() const
{
    return pixels->pixbuf != nullptr;
}

wxColour Screenshot::At(int x, int y) const
{
    GdkPixbuf* pixbuf = pixels->pixbuf;
    const guchar* row = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixel = row + x * gdk_pixbuf_get_n_channels(pixbuf);
    return wxColour(pixel[0], pixel[1], pixel[2]);
}

struct WriteCounter::Watch {
    std::vector<gpointer> widgets;  // one per handler
    std::vector<gulong> handlers;
    std::vector<int> counts;
    std::vector<int> tooltipCounts;
};

namespace {

void CountWrite(int* writes)
{
    ++*writes;
}

} // namespace

WriteCounter::WriteCounter(const std::vector<wxWindow*>& watched) : watch(new Watch)
{
    // Sized first: the handlers keep pointers into them.
    watch->counts.assign(watched.size(), 0);
    watch->tooltipCounts.assign(watched.size(), 0);
    const auto count = [this](gpointer widget, const char* signal, int* writes) {
        watch->widgets.push_back(widget);
        watch->handlers.push_back(
            g_signal_connect_swapped(widget, signal, G_CALLBACK(CountWrite), writes));
    };
    for (std::size_t i = 0; i < watched.size(); ++i) {
        gpointer widget = watched[i]->GetHandle();
        // An entry says "changed" for each edit of its text, a label notifies its property;
        // setting a tooltip notifies the widget's property every time, even with the same text.
        count(widget, GTK_IS_ENTRY(widget) ? "changed" : "notify::label", &watch->counts[i]);
        count(widget, "notify::tooltip-text", &watch->tooltipCounts[i]);
    }
}

WriteCounter::~WriteCounter()
{
    for (std::size_t i = 0; i < watch->handlers.size(); ++i)
        g_signal_handler_disconnect(watch->widgets[i], watch->handlers[i]);
}

std::vector<int> WriteCounter::Counts() const
{
    return watch->counts;
}

std::vector<int> WriteCounter::TooltipCounts() const
{
    return watch->tooltipCounts;
}

} // namespace native
