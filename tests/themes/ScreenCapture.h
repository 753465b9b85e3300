#pragma once
// The dialog's client area as the X server shows it, in device pixels, and what can be read
// from it: colours, their WCAG contrast, and a control's text against its background.

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <string>

class wxWindow;
typedef struct _GdkPixbuf GdkPixbuf;

// The GTK theme the captures are taken in, as the messages name it.
std::string ThemeName();

// WCAG 2 relative luminance of an sRGB colour and the contrast ratio of two colours (1 to 21).
double RelativeLuminance(const wxColour& colour);
double ContrastRatio(const wxColour& first, const wxColour& second);

class ScreenCapture
{
public:
    explicit ScreenCapture(wxWindow* dialog);
    // The part of the screen at `area`, in logical pixels of the screen; `window` gives the scale.
    ScreenCapture(wxWindow* window, const wxRect& area);
    ~ScreenCapture();
    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

    bool Valid() const { return pixbuf != nullptr; }
    // Device pixels per logical pixel: 2 under GDK_SCALE=2.
    int Scale() const { return scale; }
    // In device pixels.
    wxSize Size() const;
    wxColour At(int x, int y) const;
    // A rectangle in the dialog's client coordinates, in device pixels.
    wxRect ToDevice(const wxRect& logical) const;

    bool SavePng(const std::string& path) const;

private:
    GdkPixbuf* pixbuf = nullptr;
    int scale = 1;
};

// A control's text as read from its pixels: the colour that covers most of the area is its
// background; the pixel that differs most from it in luminance is the text at full strength
// (anti-aliased edges only blend the two, so they can lower the figure but never raise it).
struct TextReading {
    wxColour background;
    wxColour text;
    wxPoint textAt;  // device pixel where that text colour was found
    double contrast = 1.0;
};
TextReading ReadText(const ScreenCapture& capture, const wxRect& deviceArea);
