#include "planning/reliability_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvenly::planning {

ReliabilityChart ReliabilityChartOf(const std::vector<ChartLayoutInput>& layouts)
{
    ReliabilityChart chart;
    chart.title = "Chance of loss by year";
    const double mission = layouts.empty() ? 1.0 : layouts.front().input.assumptions.missionYears;
    const int lastYear = std::max(1, static_cast<int>(std::ceil(mission - 1e-9)));
    for (int year = 1; year <= lastYear; ++year)
        chart.years.push_back(year);
    double least = std::numeric_limits<double>::infinity();
    double most = 0.0;
    for (const ChartLayoutInput& layout : layouts) {
        ReliabilityCurve curve;
        curve.label = layout.label;
        curve.planned = layout.planned;
        curve.probability = LossProbabilityOverYears(layout.input, chart.years);
        for (double p : curve.probability) {
            if (p > 0.0) {
                least = std::min(least, p);
                most = std::max(most, p);
            }
        }
        chart.curves.push_back(std::move(curve));
    }
    if (most > 0.0) {
        chart.lowDecade = std::max(-30, static_cast<int>(std::floor(std::log10(least))));
        chart.highDecade = std::min(0, static_cast<int>(std::ceil(std::log10(most))));
        if (chart.highDecade <= chart.lowDecade)
            chart.highDecade = chart.lowDecade + 1;
    }
    return chart;
}

std::string PercentText(double probability)
{
    return FormatSignificant(probability * 100.0, 3) + " %";
}

namespace {

std::string DecadeLabel(int decade)
{
    // As percent, the way the table writes its figures.
    return PercentText(std::pow(10.0, decade));
}

} // namespace

ReliabilityChartLayout LayOut(const ReliabilityChart& chart, double width, double height,
                              double lineHeight,
                              const std::function<double(const std::string&)>& textWidth)
{
    ReliabilityChartLayout layout;
    const double gap = lineHeight / 2;
    double labelWidth = 0;
    for (int decade = chart.lowDecade; decade <= chart.highDecade; ++decade)
        labelWidth = std::max(labelWidth, textWidth(DecadeLabel(decade)));
    layout.titleAt = {0, 0};
    layout.legendLineLength = 2 * lineHeight;
    const double legendHeight = static_cast<double>(chart.curves.size()) * lineHeight;
    layout.plotLeft = labelWidth + gap;
    layout.plotTop = lineHeight + gap;
    layout.plotRight = std::max(layout.plotLeft + 1, width - gap);
    layout.plotBottom =
        std::max(layout.plotTop + 1, height - legendHeight - lineHeight - 2 * gap);

    const double span = layout.plotRight - layout.plotLeft;
    const double rise = layout.plotBottom - layout.plotTop;
    const std::size_t count = chart.years.size();
    const auto xOf = [&](std::size_t index) {
        return count <= 1 ? layout.plotLeft + span / 2
                          : layout.plotLeft + span * static_cast<double>(index) / static_cast<double>(count - 1);
    };
    const double decades = chart.highDecade - chart.lowDecade;
    const auto yOf = [&](double p) {
        if (!(p > 0.0))
            return layout.plotBottom;
        const double at = std::clamp((std::log10(p) - chart.lowDecade) / decades, 0.0, 1.0);
        return layout.plotBottom - rise * at;
    };
    for (std::size_t index = 0; index < count; ++index)
        layout.yearTicks.push_back({xOf(index), FormatSignificant(chart.years[index], 3)});
    for (int decade = chart.lowDecade; decade <= chart.highDecade; ++decade)
        layout.decadeTicks.push_back({yOf(std::pow(10.0, decade)), DecadeLabel(decade)});
    for (const ReliabilityCurve& curve : chart.curves) {
        std::vector<ChartPoint> line;
        for (std::size_t index = 0; index < curve.probability.size() && index < count; ++index)
            line.push_back({xOf(index), yOf(curve.probability[index])});
        layout.lines.push_back(std::move(line));
    }
    double legendTop = layout.plotBottom + lineHeight + gap;
    for (std::size_t curve = 0; curve < chart.curves.size(); ++curve)
        layout.legendAt.push_back({layout.plotLeft, legendTop + lineHeight * static_cast<double>(curve)});
    return layout;
}

std::string DescriptionOf(const ReliabilityChart& chart)
{
    std::string text = chart.title;
    if (chart.years.empty())
        return text;
    text += ", after " + FormatSignificant(chart.years.back(), 3) + " years: ";
    for (std::size_t curve = 0; curve < chart.curves.size(); ++curve) {
        const ReliabilityCurve& shown = chart.curves[curve];
        if (curve > 0)
            text += "; ";
        text += shown.label + " " +
                (shown.probability.empty() ? std::string("-") : PercentText(shown.probability.back()));
    }
    return text;
}

} // namespace orvenly::planning
