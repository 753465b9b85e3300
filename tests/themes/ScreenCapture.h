#pragma once
// A window as the X server shows it, in device pixels, and what can be read from it: colours,
// their WCAG contrast, and every text against its background, held to WCAG's minimum.

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <memory>
#include <string>
#include <vector>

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
    // Every pixel's red, green and blue, row by row: to tell whether the screen changed.
    std::vector<unsigned char> Pixels() const;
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

// WCAG 2's minimum for normal-size text (level AA).
constexpr double kMinimumContrast = 4.5;

// A text to read from a capture: what the messages call it, where it is drawn (in the capture's
// logical pixels), and whether it is held to the minimum (WCAG exempts the texts of controls
// that take no input now: those are printed only).
struct TextToRead {
    std::string what;
    wxRect area;
    bool held = true;
};

// Reads every text, prints each reading, and expects each text held to the minimum to reach it;
// when one does not, writes the capture to "<name>-<theme>-x<scale>-<state>.png" for a person to
// look at. The readings come in the order of the texts.
std::vector<TextReading> ExpectTextsReadable(const ScreenCapture& capture,
                                             const std::vector<TextToRead>& texts,
                                             const std::string& name, const std::string& state);

// The window's client area, or an area of the screen (as the second constructor takes it),
// captured once the window is drawn and the screen holds still; fails the test when it never
// does (the capture is then invalid or of a screen still changing).
std::unique_ptr<ScreenCapture> CaptureWhenStill(wxWindow* window);
std::unique_ptr<ScreenCapture> CaptureWhenStill(wxWindow* window, const wxRect& area);
