#pragma once
// Where the capacity of one calculation goes, as a picture: a waterfall with one row per step,
// the raw total at the top, each part below it as a bar that starts where the level above it
// ended, and the usable capacity at the bottom. Its texts are the breakdown's own (the twin's
// digits); the picture only places them. The planner window and the SVG export both draw this
// one geometry, so what a user sees and what a file holds cannot drift apart.

#include "planning/breakdown.h"
#include "planning/plan.h"
#include "planning/plan_flags.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvenly::planning {

// Raw, then the units (raw counts 1000^3 bytes a GB, the rest 2^30) down to the base-2 total,
// then the parts from it, then usable. The totals run from zero; the steps between them from
// the level above them.
enum class ChartStepKind { Raw, Units, Base2, Part, Usable };
// Whether the step is a total, drawn from zero and its texts bold.
bool IsTotal(ChartStepKind kind);

// Colour families: what the disks take, what the reserves take, the totals.
enum class ChartTone { Total, Disks, Wrap, Reserves, Usable };
inline constexpr std::size_t kChartToneCount = 5;

// How a bar is filled besides its colour, so that no step is told apart by colour alone.
enum class Hatch { None, Vertical, Horizontal, Rising, Falling, Grid, Crossed };

struct ChartStep {
    ChartStepKind kind = ChartStepKind::Part;
    Part part = Part::RightSizing;  // for a part
    // "Total Raw Capacity", "Base-2 units", "Base-2 Capacity", PartLabel(part),
    // "Usable Capacity"
    std::string label;
    std::string amount;             // "35.97": the breakdown's text, in the unit of the totals
    std::string share;              // "17.22 %"; empty when the raw total is zero
    // The bar on the value scale, in the unit of the totals: a part runs from the level above
    // it to the level it leaves; the two totals run from zero.
    double from = 0;
    double to = 0;
    bool negative = false;  // the amount is below zero: a part that adds, a total below zero
    ChartTone tone = ChartTone::Total;
    Hatch hatch = Hatch::None;
};

// What the picture says under its bars: the layout to build, the dialog's own proposal, and
// what a planner should question (the flags in one line, or that there is nothing).
enum class ChartNoteKind { Layout, Proposal, Flag };
struct ChartNote {
    ChartNoteKind kind = ChartNoteKind::Layout;
    std::string text;  // "To build: 2 RAID groups of 15 and 1 of 14"
};
// A line of flags, drawn bold; not the line that says there are none.
bool IsWarning(const ChartNote& note);

struct CapacityChart {
    std::string title;     // "Where the capacity goes, in GB"
    std::string subject;   // "600GB SAS, 24 disks"
    std::string unitNote;  // what a GB and a TB are here
    std::string unit;      // "GB" or "TB"
    std::vector<ChartStep> steps;
    std::vector<ChartNote> notes;
    std::vector<PlanFlag> flags;  // the row's, as the last note says them
    // The value scale: every level and zero lie within it.
    double low = 0;
    double high = 0;
};

// Raw, the units, the base-2 total, then every part but a count wrap of "0.00" (right-sizing
// from the base-2 total), then usable. The units and right-sizing add up to the breakdown's
// right-sizing to the cent, as their shares do.
CapacityChart ChartOf(const Breakdown& breakdown, const std::string& diskName);
// Empty for a row without a result. With four notes: the layout to build, its disks by role,
// the dialog's proposal, and the row's flags.
std::optional<CapacityChart> ChartOf(const PlanRow& row);

// Every text of the picture, whole, as sentences: for a reader that cannot see it.
std::string ChartDescription(const CapacityChart& chart);

// ---- Layout, in the units the renderer draws in --------------------------------------------

struct ChartRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

enum class TextAlign { Left, Right, Centre };

// A text placed in a box; vertically centred in it. Cut with an ellipsis where the box is too
// narrow for it, `whole` keeping what it says.
struct ChartText {
    std::string text;
    ChartRect box;
    TextAlign align = TextAlign::Left;
    bool bold = false;
    std::string whole;
    bool Elided() const { return text != whole; }
};

struct ChartRowLayout {
    ChartText label;
    ChartText amount;
    ChartText share;
    ChartRect bar;  // may be zero wide: a part of 0.00 is drawn as a tick
};

// A dotted line from the end of one bar down to where the next one starts.
struct ChartConnector {
    double x = 0;
    double top = 0;
    double bottom = 0;
};

struct ChartLayout {
    double width = 0;
    double height = 0;
    ChartText title;
    ChartText subject;
    ChartText unitNote;
    std::vector<ChartRowLayout> rows;  // one per step
    std::vector<ChartConnector> connectors;
    ChartRect track;  // where the bars lie
    double zeroX = 0;
    double zeroTop = 0;
    double zeroBottom = 0;
    ChartText zeroLabel;  // "0" under the zero line
    std::vector<ChartText> notes;  // one per note, under the bars
    double unit = 1;      // layout units per device-independent pixel
    // Every text placed, in drawing order.
    std::vector<const ChartText*> Texts() const;
};

// How wide a text is as the renderer draws it, and the height of a line, in its units.
struct TextMetrics {
    std::function<double(const std::string& text, bool bold)> width;
    double lineHeight = 16;
};

// The picture at the width given (its least width for 0). Texts stand in columns of their own
// beside the bars, so none overlaps a bar or another text, whatever the amounts. Below the least
// width the labels give way first, then the bars, then the shares and the amounts, each text cut
// with an ellipsis; a subject or a note too long for the width is cut so too.
ChartLayout LayOutChart(const CapacityChart& chart, double width, const TextMetrics& metrics,
                        double unit = 1);
// The least width: every text of the rows whole, and the bars their shortest.
double LeastChartWidth(const CapacityChart& chart, const TextMetrics& metrics, double unit = 1);
// The width at which the bars get a comfortable length and the notes are whole.
double NaturalChartWidth(const CapacityChart& chart, const TextMetrics& metrics, double unit = 1);

// Where a value lies on the layout's track.
double XOf(const CapacityChart& chart, const ChartLayout& layout, double value);

// The hatching of a bar: line segments in layout units, spaced evenly from the layout's
// origin, clipped to the bar. Both renderers stroke these, so their patterns agree.
struct ChartSegment {
    double x1, y1, x2, y2;
};
inline constexpr double kHatchSpacing = 6;  // device-independent pixels
// A bar narrower than this (device-independent pixels) is drawn as a tick, so that a part of
// 0.00 still shows where it lies.
inline constexpr double kTickWidth = 1;
std::vector<ChartSegment> HatchLines(Hatch hatch, const ChartRect& bar, double unit = 1);

// ---- Colours --------------------------------------------------------------------------------

struct Rgb {
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
};
bool operator==(Rgb a, Rgb b);

// WCAG 2: relative luminance of an sRGB colour and the contrast ratio of two (1 to 21).
double RelativeLuminance(Rgb colour);
double ContrastRatio(Rgb a, Rgb b);
// WCAG's minimum for normal text.
inline constexpr double kMinimumTextContrast = 4.5;
// The preferred colour where it reads on the background at the minimum, else black or white,
// whichever reads better.
Rgb ReadableOn(Rgb background, Rgb preferred);

struct ChartPalette {
    Rgb background;
    Rgb text;
    Rgb line;  // outlines, the zero line, connectors
    std::array<Rgb, kChartToneCount> fill;
    std::array<Rgb, kChartToneCount> hatch;
};
ChartPalette LightChartPalette();
ChartPalette DarkChartPalette();
// A high-contrast theme's two colours only: bars are outlines and hatching in the text colour,
// usable solid.
ChartPalette HighContrastChartPalette(Rgb background, Rgb text);

} // namespace orvenly::planning
