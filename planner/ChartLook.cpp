#include "planner/ChartLook.h"

#include <wx/settings.h>

namespace orvenly::planner {

namespace {

// WCAG's minimum for the parts of a picture that carry meaning (outlines, lines).
constexpr double kMinimumGraphicContrast = 3;

} // namespace

planning::ChartPalette SystemChartPalette()
{
    const planning::Rgb background = ToRgb(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    const planning::Rgb text = ToRgb(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    if (HighContrastTheme())
        return planning::HighContrastChartPalette(background, text);
    planning::ChartPalette palette = wxSystemSettings::GetAppearance().IsDark()
                                         ? planning::DarkChartPalette()
                                         : planning::LightChartPalette();
    palette.background = background;
    palette.text = planning::ReadableOn(background, text);
    if (planning::ContrastRatio(background, palette.line) < kMinimumGraphicContrast)
        palette.line = palette.text;
    return palette;
}

} // namespace orvenly::planner
