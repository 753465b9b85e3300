#include "tests/themes/ScreenCapture.h"

#include "tests/dialog/EventLoop.h"

#include <gtest/gtest.h>

#include <wx/window.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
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

std::vector<unsigned char> ScreenCapture::Pixels() const
{
    std::vector<unsigned char> bytes;
    if (!pixbuf)
        return bytes;
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    // Row by row: the padding at the end of a row is no pixel.
    const auto rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    bytes.resize(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(bytes.data() + rowBytes * static_cast<std::size_t>(y), pixels + static_cast<std::ptrdiff_t>(y) * stride, rowBytes);
    return bytes;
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

std::vector<TextReading> ExpectTextsReadable(const ScreenCapture& capture,
                                             const std::vector<TextToRead>& texts,
                                             const std::string& name, const std::string& state)
{
    std::vector<TextReading> readings;
    bool readable = true;
    for (const TextToRead& text : texts) {
        const TextReading r = ReadText(capture, capture.ToDevice(text.area));
        readings.push_back(r);
        const std::string text_colour = r.text.GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
        const std::string background = r.background.GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
        std::printf("%-20s %-9s %-10s %-50s %s on %s at (%d,%d) %5.2f:1\n", ThemeName().c_str(),
                    state.c_str(), text.held ? "" : "(inactive)", text.what.c_str(),
                    text_colour.c_str(), background.c_str(), r.textAt.x, r.textAt.y, r.contrast);
        if (!text.held)
            continue;
        EXPECT_GE(r.contrast, kMinimumContrast)
            << text.what << " in " << ThemeName() << ", " << state << ": text " << text_colour
            << " on " << background << " at " << r.textAt.x << "," << r.textAt.y;
        readable = readable && r.contrast >= kMinimumContrast;
    }
    if (!readable) {
        std::string file =
            name + "-" + ThemeName() + "-x" + std::to_string(capture.Scale()) + "-" + state + ".png";
        for (char& c : file)
            c = c == ':' || c == ' ' ? '-' : c;
        if (capture.SavePng(file))
            std::printf("capture written to %s\n", file.c_str());
    }
    return readings;
}

namespace {

std::unique_ptr<ScreenCapture> CaptureStill(wxWindow* window,
                                            const std::function<ScreenCapture*()>& take)
{
    std::unique_ptr<ScreenCapture> last;
    const bool still = RunLoopUntilStill(window, [&] {
        last.reset(take());
        return last->Pixels();
    });
    EXPECT_TRUE(still) << "the screen never held still for a capture, in " << ThemeName();
    if (!last)
        last.reset(take());
    return last;
}

} // namespace

std::unique_ptr<ScreenCapture> CaptureWhenStill(wxWindow* window)
{
    return CaptureStill(window, std::function<ScreenCapture*()>([window] { return new ScreenCapture(window); }));
}

std::unique_ptr<ScreenCapture> CaptureWhenStill(wxWindow* window, const wxRect& area)
{
    return CaptureStill(window, std::function<ScreenCapture*()>([window, area] { return new ScreenCapture(window, area); }));
}
