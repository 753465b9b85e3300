#include "planning/capacity_chart.h"

#include "planning/decimal.h"

#include <algorithm>
#include <cmath>

namespace orvenly::planning {

namespace {

// In device-independent pixels.
constexpr double kPadding = 12;
constexpr double kColumnGap = 12;
constexpr double kTitleGap = 8;
constexpr double kRowExtra = 10;    // a row is this much taller than a line of text
constexpr double kMinimumRow = 24;
constexpr double kBarInset = 4;     // between a bar and its row's top and bottom
constexpr double kLeastTrack = 120;
constexpr double kNaturalTrack = 320;

Hatch HatchOfPart(Part part)
{
    switch (part) {
    case Part::RightSizing: return Hatch::Vertical;
    case Part::Spares: return Hatch::Rising;
    case Part::Root: return Hatch::Falling;
    case Part::Parity: return Hatch::Grid;
    case Part::CountWrap: return Hatch::Horizontal;
    case Part::AggregateReserve: return Hatch::Rising;
    case Part::VolumeReserve: return Hatch::Falling;
    case Part::WaflReserve: return Hatch::Crossed;
    }
    return Hatch::None;
}

ChartTone ToneOfPart(Part part)
{
    switch (part) {
    case Part::RightSizing:
    case Part::Spares:
    case Part::Root:
    case Part::Parity: return ChartTone::Disks;
    case Part::CountWrap: return ChartTone::Wrap;
    case Part::AggregateReserve:
    case Part::VolumeReserve:
    case Part::WaflReserve: return ChartTone::Reserves;
    }
    return ChartTone::Total;
}

std::string Percent(const std::string& share)
{
    return share.empty() ? share : share + " %";
}

bool IsNegative(const std::string& amount)
{
    return !amount.empty() && amount.front() == '-';
}

// Whole UTF-8 characters: a cut never splits one.
std::string Elided(const std::string& text, double room, bool bold, const TextMetrics& metrics)
{
    if (metrics.width(text, bold) <= room)
        return text;
    static const std::string kEllipsis = "\xE2\x80\xA6";
    std::string cut = text;
    while (!cut.empty()) {
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xc0) == 0x80)
            cut.pop_back();
        if (!cut.empty())
            cut.pop_back();
        if (metrics.width(cut + kEllipsis, bold) <= room)
            return cut + kEllipsis;
    }
    return kEllipsis;
}

struct Columns {
    double label = 0;
    double amount = 0;
    double share = 0;
};

Columns ColumnsOf(const CapacityChart& chart, const TextMetrics& metrics)
{
    Columns columns;
    for (const ChartStep& step : chart.steps) {
        const bool bold = step.kind != ChartStepKind::Part;
        columns.label = std::max(columns.label, metrics.width(step.label, bold));
        columns.amount = std::max(columns.amount, metrics.width(step.amount, bold));
        columns.share = std::max(columns.share, metrics.width(step.share, bold));
    }
    return columns;
}

double FixedWidth(const Columns& columns, double unit)
{
    return 2 * kPadding * unit + columns.label + columns.amount + columns.share +
           4 * kColumnGap * unit;
}

} // namespace

CapacityChart ChartOf(const Breakdown& breakdown, const std::string& diskName)
{
    const CapacityWaterfall& capacity = breakdown.capacity;
    CapacityChart chart;
    chart.unit = capacity.unit == OutputUnit::Tb ? "TB" : "GB";
    chart.title = "Where the capacity goes, in " + chart.unit;
    const std::int32_t total = breakdown.disks.total;
    chart.subject = diskName + ", " + std::to_string(total) + (total == 1 ? " disk" : " disks");

    const bool shares = capacity.partShare.has_value();
    ChartStep raw;
    raw.kind = ChartStepKind::Raw;
    raw.label = "Total Raw Capacity";
    raw.amount = capacity.rawText;
    raw.share = shares ? "100.00 %" : "";
    raw.to = NumberShown(capacity.rawText);
    raw.negative = IsNegative(capacity.rawText);
    chart.steps.push_back(raw);

    // Each level is the one above it less the part, to the cent, as the breakdown made them.
    std::string level = capacity.rawText;
    for (std::size_t index = 0; index < kPartCount; ++index) {
        const auto part = static_cast<Part>(index);
        const std::string& amount = capacity.partText[index];
        const std::string next = SubtractTwoDecimals(level, amount);
        if (!(part == Part::CountWrap && amount == "0.00")) {
            ChartStep step;
            step.part = part;
            step.label = PartLabel(part);
            step.amount = amount;
            step.share = shares ? Percent((*capacity.partShare)[index]) : "";
            step.from = NumberShown(level);
            step.to = NumberShown(next);
            step.negative = IsNegative(amount);
            step.tone = ToneOfPart(part);
            step.hatch = HatchOfPart(part);
            chart.steps.push_back(step);
        }
        level = next;
    }

    ChartStep usable;
    usable.kind = ChartStepKind::Usable;
    usable.label = "Usable Capacity";
    usable.amount = capacity.usableText;
    usable.share = Percent(capacity.usableShare.value_or(""));
    usable.to = NumberShown(capacity.usableText);
    usable.negative = IsNegative(capacity.usableText);
    usable.tone = ChartTone::Usable;
    chart.steps.push_back(usable);

    for (const ChartStep& step : chart.steps) {
        chart.low = std::min({chart.low, step.from, step.to});
        chart.high = std::max({chart.high, step.from, step.to});
    }
    return chart;
}

std::optional<CapacityChart> ChartOf(const PlanRow& row)
{
    if (!HasResult(row) || !row.breakdown)
        return std::nullopt;
    return ChartOf(*row.breakdown, row.disk ? row.disk->name : std::string());
}

double NaturalChartWidth(const CapacityChart& chart, const TextMetrics& metrics, double unit)
{
    const double width = FixedWidth(ColumnsOf(chart, metrics), unit) + kNaturalTrack * unit;
    const double title = 2 * kPadding * unit + metrics.width(chart.title, true);
    return std::ceil(std::max(width, title));
}

double LeastChartWidth(const CapacityChart& chart, const TextMetrics& metrics, double unit)
{
    return std::ceil(FixedWidth(ColumnsOf(chart, metrics), unit) + kLeastTrack * unit);
}

ChartLayout LayOutChart(const CapacityChart& chart, double width, const TextMetrics& metrics,
                        double unit)
{
    const Columns columns = ColumnsOf(chart, metrics);
    const double padding = kPadding * unit;
    const double gap = kColumnGap * unit;
    const double line = metrics.lineHeight;
    const double rowHeight = std::max(line + kRowExtra * unit, kMinimumRow * unit);

    ChartLayout layout;
    layout.unit = unit;
    layout.width = std::max(width, LeastChartWidth(chart, metrics, unit));
    const double inner = layout.width - 2 * padding;

    double y = padding;
    layout.title = {Elided(chart.title, inner, true, metrics), {padding, y, inner, line}, TextAlign::Left, true};
    y += line;
    layout.subject = {Elided(chart.subject, inner, false, metrics), {padding, y, inner, line}, TextAlign::Left, false};
    y += line + kTitleGap * unit;

    // Label | track | amount | share; the gap either side of the track keeps a bar at either
    // end of the scale clear of the texts.
    const double trackX = padding + columns.label + gap;
    const double shareX = layout.width - padding - columns.share;
    const double amountX = shareX - gap - columns.amount;
    layout.track = {trackX, y, amountX - gap - trackX, rowHeight * chart.steps.size()};
    layout.zeroTop = y;

    for (const ChartStep& step : chart.steps) {
        const bool bold = step.kind != ChartStepKind::Part;
        ChartRowLayout row;
        row.label = {step.label, {padding, y, columns.label, rowHeight}, TextAlign::Left, bold};
        row.amount = {step.amount, {amountX, y, columns.amount, rowHeight}, TextAlign::Right, bold};
        row.share = {step.share, {shareX, y, columns.share, rowHeight}, TextAlign::Right, bold};
        const double a = XOf(chart, layout, step.from);
        const double b = XOf(chart, layout, step.to);
        row.bar = {std::min(a, b), y + kBarInset * unit, std::fabs(b - a),
                   rowHeight - 2 * kBarInset * unit};
        layout.rows.push_back(row);
        y += rowHeight;
    }
    for (std::size_t index = 0; index + 1 < chart.steps.size(); ++index) {
        const ChartRect& above = layout.rows[index].bar;
        const ChartRect& below = layout.rows[index + 1].bar;
        layout.connectors.push_back(
            {XOf(chart, layout, chart.steps[index].to), above.y + above.height, below.y});
    }

    layout.zeroX = XOf(chart, layout, 0);
    layout.zeroBottom = y;
    const double zeroWidth = metrics.width("0", false);
    layout.zeroLabel = {"0", {layout.zeroX - zeroWidth, y, 2 * zeroWidth, line}, TextAlign::Centre, false};
    layout.height = std::ceil(y + line + padding);
    return layout;
}

double XOf(const CapacityChart& chart, const ChartLayout& layout, double value)
{
    const double span = chart.high - chart.low;
    if (!(span > 0))
        return layout.track.x;
    return layout.track.x + (value - chart.low) / span * layout.track.width;
}

std::vector<ChartSegment> HatchLines(Hatch hatch, const ChartRect& bar, double unit)
{
    std::vector<ChartSegment> lines;
    const double s = kHatchSpacing * unit;
    const double x0 = bar.x;
    const double y0 = bar.y;
    const double x1 = bar.x + bar.width;
    const double y1 = bar.y + bar.height;
    if (!(bar.width > 0) || !(bar.height > 0))
        return lines;
    // Half a pixel in from each tile's edge, so that a line one pixel wide covers whole pixels.
    const double half = 0.5 * unit;
    const auto vertical = [&] {
        for (double x = std::ceil((x0 - half) / s) * s + half; x <= x1; x += s)
            lines.push_back({x, y0, x, y1});
    };
    const auto horizontal = [&] {
        for (double y = std::ceil((y0 - half) / s) * s + half; y <= y1; y += s)
            lines.push_back({x0, y, x1, y});
    };
    // x + y = c, rising to the right on a screen whose y grows downwards.
    const auto rising = [&] {
        for (double c = std::ceil((x0 + y0) / s) * s; c <= x1 + y1; c += s) {
            const double from = std::max(x0, c - y1);
            const double to = std::min(x1, c - y0);
            if (to > from)
                lines.push_back({from, c - from, to, c - to});
        }
    };
    // x - y = c.
    const auto falling = [&] {
        for (double c = std::ceil((x0 - y1) / s) * s; c <= x1 - y0; c += s) {
            const double from = std::max(x0, c + y0);
            const double to = std::min(x1, c + y1);
            if (to > from)
                lines.push_back({from, from - c, to, to - c});
        }
    };
    switch (hatch) {
    case Hatch::None: break;
    case Hatch::Vertical: vertical(); break;
    case Hatch::Horizontal: horizontal(); break;
    case Hatch::Rising: rising(); break;
    case Hatch::Falling: falling(); break;
    case Hatch::Grid: vertical(); horizontal(); break;
    case Hatch::Crossed: rising(); falling(); break;
    }
    return lines;
}

bool operator==(Rgb a, Rgb b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

double RelativeLuminance(Rgb colour)
{
    const auto linear = [](unsigned char channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

double ContrastRatio(Rgb a, Rgb b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb ReadableOn(Rgb background, Rgb preferred)
{
    if (ContrastRatio(background, preferred) >= kMinimumTextContrast)
        return preferred;
    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};
    return ContrastRatio(background, black) >= ContrastRatio(background, white) ? black : white;
}

// Tones in ChartTone's order: totals slate blue, the disks' share orange, wrapped counts grey,
// the reserves violet, usable green; hues apart for the common colour-vision deficiencies, and
// each hatch dark on its pale fill (light) or pale on its dark fill (dark).
ChartPalette LightChartPalette()
{
    ChartPalette palette;
    palette.background = {0xff, 0xff, 0xff};
    palette.text = {0x1f, 0x23, 0x28};
    palette.line = {0x57, 0x60, 0x6a};
    palette.fill = {{{0xb7, 0xc7, 0xd8}, {0xf7, 0xc9, 0x9b}, {0xd9, 0xd9, 0xd9},
                     {0xd4, 0xc2, 0xec}, {0x2f, 0x8f, 0x5b}}};
    palette.hatch = {{{0x35, 0x50, 0x6b}, {0x8a, 0x45, 0x00}, {0x4d, 0x4d, 0x4d},
                      {0x55, 0x32, 0x85}, {0x1d, 0x5e, 0x3a}}};
    return palette;
}

ChartPalette DarkChartPalette()
{
    ChartPalette palette;
    palette.background = {0x1e, 0x1e, 0x1e};
    palette.text = {0xe6, 0xe6, 0xe6};
    palette.line = {0xa0, 0xa0, 0xa0};
    palette.fill = {{{0x3e, 0x56, 0x70}, {0x7a, 0x4a, 0x1c}, {0x4a, 0x4a, 0x4a},
                     {0x4b, 0x35, 0x70}, {0x4f, 0xb6, 0x7e}}};
    palette.hatch = {{{0xa9, 0xc2, 0xdc}, {0xf4, 0xb2, 0x7a}, {0xc8, 0xc8, 0xc8},
                      {0xcd, 0xb5, 0xf0}, {0x2a, 0x7a, 0x50}}};
    return palette;
}

ChartPalette HighContrastChartPalette(Rgb background, Rgb text)
{
    ChartPalette palette;
    palette.background = background;
    palette.text = ReadableOn(background, text);
    palette.line = palette.text;
    palette.fill.fill(background);
    palette.fill[static_cast<std::size_t>(ChartTone::Usable)] = palette.text;
    palette.hatch.fill(palette.text);
    return palette;
}

} // namespace orvenly::planning
