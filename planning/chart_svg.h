#pragma once
// The capacity picture as one self-contained SVG: the chart's layout with text as text, the
// hatching as patterns, and its colours from a stylesheet inside it, light unless the reader
// prefers dark. It opens in any browser and inlines in the HTML report.

#include "planning/capacity_chart.h"

#include <string>

namespace orvenly::planning {

enum class SvgColours {
    Auto,   // light, and dark where the reader's system prefers it
    Light,
    Dark,
};

struct SvgOptions {
    double width = 0;  // 0: the chart's natural width
    SvgColours colours = SvgColours::Auto;
    // Without the XML declaration, to stand inside an HTML page.
    bool inline_ = false;
};

// The font the SVG asks for and its size: its texts are measured for DejaVu Sans, which is as
// wide as the common sans faces or wider, so a narrower face leaves room rather than overflowing.
inline constexpr double kSvgFontSize = 13;
TextMetrics SvgTextMetrics();

std::string ChartSvg(const CapacityChart& chart, const SvgOptions& options = {});

// The palette as the SVG's style rules, each selector after `scope` (to override them from a
// page around the picture).
std::string ChartPaletteCss(const ChartPalette& palette, const std::string& scope = "");

// &, <, >, " and ' as entities: for text and attribute values alike.
std::string XmlEscaped(const std::string& text);

} // namespace orvenly::planning
