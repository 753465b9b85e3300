#include "tests/themes/ScreenCapture.h"

#include <wx/window.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

std::string ThemeName()
{
    const char* theme = std::getenv("GTK_THEME");
    return theme ? theme : "the default theme";
}

namespace {

double Linear(unsigned char channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(const wxColour& colour)
{
    return 0.2126 * Linear(colour.Red()) + 0.7152 * Linear(colour.Green()) +
           0.0722 * Linear(colour.Blue());
}

double ContrastRatio(const wxColour& first, const wxColour& second)
{
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

ScreenCapture::ScreenCapture(wxWindow* dialog)
{
    GtkWidget* widget = static_cast<GtkWidget*>(dialog->GetHandle());
    scale = gtk_widget_get_scale_factor(widget);
    const wxPoint origin = dialog->ClientToScreen(wxPoint(0, 0));
    const wxSize size = dialog->GetClientSize();
    // Logical coordinates in, device pixels out.
    pixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), origin.x, origin.y, size.x,
                                        size.y);
}

ScreenCapture::ScreenCapture(wxWindow* window, const wxRect& area)
{
    scale = gtk_widget_get_scale_factor(static_cast<GtkWidget*>(window->GetHandle()));
    pixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), area.x, area.y, area.width,
                                        area.height);
}

ScreenCapture::~ScreenCapture()
{
    if (pixbuf)
        g_object_unref(pixbuf);
}

wxSize ScreenCapture::Size() const
{
    return {gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf)};
}

wxColour ScreenCapture::At(int x, int y) const
{
    const guchar* row = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixel = row + x * gdk_pixbuf_get_n_channels(pixbuf);
    return wxColour(pixel[0], pixel[1], pixel[2]);
}

wxRect ScreenCapture::ToDevice(const wxRect& logical) const
{
    return wxRect(logical.x * scale, logical.y * scale, logical.width * scale,
                  logical.height * scale)
        .Intersect(wxRect(wxPoint(0, 0), Size()));
}

bool ScreenCapture::SavePng(const std::string& path) const
{
    return pixbuf && gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr);
}

TextReading ReadText(const ScreenCapture& capture, const wxRect& deviceArea)
{
    using Rgb = std::tuple<unsigned char, unsigned char, unsigned char>;
    std::map<Rgb, int> counts;
    for (int y = deviceArea.GetTop(); y <= deviceArea.GetBottom(); ++y) {
        for (int x = deviceArea.GetLeft(); x <= deviceArea.GetRight(); ++x) {
            const wxColour c = capture.At(x, y);
            ++counts[Rgb(c.Red(), c.Green(), c.Blue())];
        }
    }
    TextReading reading;
    if (counts.empty())
        return reading;
    const auto dominant =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    reading.background = wxColour(std::get<0>(dominant->first), std::get<1>(dominant->first),
                                  std::get<2>(dominant->first));
    reading.text = reading.background;
    for (int y = deviceArea.GetTop(); y <= deviceArea.GetBottom(); ++y) {
        for (int x = deviceArea.GetLeft(); x <= deviceArea.GetRight(); ++x) {
            const wxColour c = capture.At(x, y);
            const double contrast = ContrastRatio(c, reading.background);
            if (contrast > reading.contrast) {
                reading.contrast = contrast;
                reading.text = c;
                reading.textAt = wxPoint(x, y);
            }
        }
    }
    return reading;
}
