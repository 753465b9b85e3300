#include "tests/planner_exports/picture_checks.h"

#include "planner/ChartLook.h"

#include <gtest/gtest.h>

#include <cmath>

std::string Hex(const wxColour& colour)
{
    return colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_str().data();
}

// Across each bar's ends at its middle: the outline's colour just inside (a dashed outline may
// have a gap there: then anything but the background), the background just outside (where no
// zero line stands), with no blend between them.
void ExpectSharpEdges(const std::function<wxColour(int x, int y)>& at,
                      const orvenly::planning::CapacityChart& chart,
                      const orvenly::planning::ChartLayout& layout, double scale)
{
    using orvenly::planner::ToColour;
    const orvenly::planning::ChartPalette palette = orvenly::planner::SystemChartPalette();
    const std::string line = Hex(ToColour(palette.line));
    const std::string background = Hex(ToColour(palette.background));
    int checked = 0;
    for (std::size_t index = 0; index < layout.rows.size(); ++index) {
        const orvenly::planning::ChartRowLayout& row = layout.rows[index];
        const orvenly::planning::ChartStep& step = chart.steps[index];
        if (row.bar.width * scale < 4)
            continue;
        // A high-contrast theme fills a bar with the background: a gap in a dash shows it.
        const bool hollow = palette.fill[static_cast<std::size_t>(step.tone)] == palette.background;
        const auto inside = [&](const std::string& colour) {
            return step.negative ? hollow || colour != background : colour == line;
        };
        const int y = static_cast<int>(std::lround((row.bar.y + row.bar.height / 2) * scale));
        const int left = static_cast<int>(std::lround(row.bar.x * scale));
        const int right = static_cast<int>(std::lround((row.bar.x + row.bar.width) * scale));
        EXPECT_PRED1(inside, Hex(at(right - 1, y))) << row.label.text << " at scale " << scale;
        EXPECT_PRED1(inside, Hex(at(left, y))) << row.label.text << " at scale " << scale;
        if (std::fabs(row.bar.x + row.bar.width - layout.zeroX) > 2) {
            EXPECT_EQ(Hex(at(right, y)), background) << row.label.text << " at scale " << scale;
        }
        if (std::fabs(row.bar.x - layout.zeroX) > 2) {
            EXPECT_EQ(Hex(at(left - 1, y)), background) << row.label.text << " at scale " << scale;
        }
        ++checked;
    }
    EXPECT_GE(checked, 5);
}
