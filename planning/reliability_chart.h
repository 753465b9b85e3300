#pragma once
// The chance of losing data over the years, as a small picture: one curve for the layout
// planned and one for each of its neighbours (the next smaller and larger RAID-group size, the
// other RAID type), on a logarithmic scale, since neighbours' risks differ by orders of
// magnitude. The planner window draws this geometry; the figures are the reliability model's.

#include "planning/reliability.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvenly::planning {

struct ReliabilityCurve {
    std::string label;               // "This plan", "Size 15", "RAID 4"
    bool planned = false;            // the plan's own layout, drawn strongest
    std::vector<double> probability; // at each of the chart's years
};

struct ReliabilityChart {
    std::string title;          // "Chance of loss by year"
    std::vector<double> years;  // 1, 2, ..., the mission (at least 1)
    std::vector<ReliabilityCurve> curves;
    // The value scale as powers of ten: every positive probability lies within it.
    int lowDecade = -12;
    int highDecade = 0;
};

// A layout to draw: its label and its reliability input.
struct ChartLayoutInput {
    std::string label;
    ReliabilityInput input;
    bool planned = false;
};

// The curves at whole years up to the mission of the first layout (rounded up), the scale
// from the smallest positive probability's decade to the largest's (at least one decade).
ReliabilityChart ReliabilityChartOf(const std::vector<ChartLayoutInput>& layouts);

// A probability (a fraction) as the figures write it, in percent: "0.0123 %".
std::string PercentText(double probability);

// Where everything goes in an area of `width` x `height`; the texts measured by `textWidth`
// and each `lineHeight` tall.
struct ChartPoint {
    double x = 0;
    double y = 0;
};
struct ChartTick {
    double at = 0;  // x for a year, y for a decade
    std::string label;
};
struct ReliabilityChartLayout {
    double plotLeft = 0, plotTop = 0, plotRight = 0, plotBottom = 0;
    ChartPoint titleAt;
    std::vector<ChartTick> yearTicks;
    std::vector<ChartTick> decadeTicks;
    std::vector<std::vector<ChartPoint>> lines; // one per curve; a zero probability on the floor
    std::vector<ChartPoint> legendAt;           // one per curve: the start of its sample line
    double legendLineLength = 0;
};
ReliabilityChartLayout LayOut(const ReliabilityChart& chart, double width, double height,
                              double lineHeight,
                              const std::function<double(const std::string&)>& textWidth);

// What a screen reader is told the picture shows: each curve's loss probability at the end.
std::string DescriptionOf(const ReliabilityChart& chart);

} // namespace orvenly::planning
