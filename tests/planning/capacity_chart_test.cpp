// The capacity picture as geometry: a waterfall whose bars each start where the one above ended,
// from the raw total to the usable capacity, with the breakdown's own texts, honest about
// negative amounts, and laid out so that no text overlaps a bar or another text.

#include "planning/capacity_chart.h"
#include "planning/catalogue.h"
#include "planning/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace orvenly::planning {
namespace {

struct Case {
    const char* what;
    PlanInputs inputs;
};

PlanInputs With(std::string total, std::string spares, std::string groupSize, std::string wafl,
                int unit = 0)
{
    PlanInputs inputs;
    inputs.total = std::move(total);
    inputs.spares = std::move(spares);
    inputs.groupSize = std::move(groupSize);
    inputs.waflReserve = std::move(wafl);
    inputs.unitSelection = unit;
    return inputs;
}

// The dialog's defaults, and the odd inputs it takes: a group size of 1 (more parity than
// disks: usable below zero), a reserve over 100 % (a negative level the next reserve adds to),
// negative spares (a part that adds), a total whose counts wrap.
std::vector<Case> Cases()
{
    return {
        {"defaults", PlanInputs{}},
        {"in TB", With("96", "2", "16", "10", 1)},
        {"RAID-group size 1", With("14", "2", "1", "10")},
        {"WAFL reserve 150", With("14", "2", "14", "150")},
        {"negative spares", With("14", "-2", "14", "10")},
        {"wrapped count", With("-2147483648", "0", "14", "10")},
    };
}

PlanRow RowFor(const PlanInputs& inputs)
{
    static const DiskCatalogue catalogue;
    return PlanAtTotal(inputs, catalogue.Disks().front(), inputs.total, inputs.groupSize, true);
}

// Text widths as a renderer with a fixed-width face would measure them.
TextMetrics FixedMetrics()
{
    TextMetrics metrics;
    metrics.width = [](const std::string& text, bool bold) {
        return static_cast<double>(text.size()) * (bold ? 8.5 : 8);
    };
    metrics.lineHeight = 16;
    return metrics;
}

bool Overlap(const ChartRect& a, const ChartRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(CapacityChart, StepsRunFromRawToUsableEachWhereTheLastEnded)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        const PlanRow row = RowFor(c.inputs);
        const std::optional<CapacityChart> chart = ChartOf(row);
        ASSERT_TRUE(chart);
        const CapacityWaterfall& capacity = row.breakdown->capacity;
        const std::vector<ChartStep>& steps = chart->steps;
        const std::string shownBase2 = row.shown.base2.substr(0, row.shown.base2.find(' '));
        const std::string shownRightSized = row.shown.rightSized.substr(0, row.shown.rightSized.find(' '));

        // Raw; the units down to the base-2 total the dialog shows; right-sizing from it to the
        // right-sized total the dialog shows; the other parts in the breakdown's order (a wrap
        // of nothing left out); usable.
        std::vector<std::string> labels{"Total Raw Capacity", "Base-2 units", "Base-2 Capacity",
                                        "Right-sizing"};
        std::vector<std::string> amounts{capacity.rawText, SubtractTwoDecimals(capacity.rawText, shownBase2),
                                         shownBase2, SubtractTwoDecimals(shownBase2, shownRightSized)};
        std::vector<ChartStepKind> kinds{ChartStepKind::Raw, ChartStepKind::Units, ChartStepKind::Base2,
                                         ChartStepKind::Part};
        for (std::size_t part = 1; part < kPartCount; ++part) {
            if (static_cast<Part>(part) == Part::CountWrap && capacity.partText[part] == "0.00")
                continue;
            labels.push_back(PartLabel(static_cast<Part>(part)));
            amounts.push_back(capacity.partText[part]);
            kinds.push_back(ChartStepKind::Part);
        }
        labels.push_back("Usable Capacity");
        amounts.push_back(capacity.usableText);
        kinds.push_back(ChartStepKind::Usable);
        ASSERT_EQ(steps.size(), labels.size());
        for (std::size_t index = 0; index < steps.size(); ++index) {
            EXPECT_EQ(steps[index].label, labels[index]);
            EXPECT_EQ(steps[index].amount, amounts[index]);
            EXPECT_EQ(steps[index].kind, kinds[index]) << labels[index];
            EXPECT_EQ(steps[index].negative, amounts[index].front() == '-') << labels[index];
        }
        // The two steps are the breakdown's right-sizing, to the cent.
        EXPECT_EQ(SubtractTwoDecimals(steps[1].amount, SubtractTwoDecimals("0.00", steps[3].amount)),
                  capacity.partText[static_cast<std::size_t>(Part::RightSizing)]);

        // Totals run from zero; every other step from where the step above it ended.
        for (std::size_t index = 0; index < steps.size(); ++index) {
            const ChartStep& step = steps[index];
            const double amount = NumberShown(step.amount);
            if (IsTotal(step.kind)) {
                EXPECT_EQ(step.from, 0) << step.label;
                EXPECT_EQ(step.to, amount) << step.label;
                if (index > 0) {
                    EXPECT_EQ(step.to, steps[index - 1].to) << step.label;
                }
            } else {
                EXPECT_EQ(step.from, steps[index - 1].to) << step.label;
                EXPECT_NEAR(step.from - step.to, amount, 1e-9 * std::max(1.0, std::fabs(step.from)))
                    << step.label;
            }
        }
        EXPECT_EQ(steps[3].to, NumberShown(shownRightSized));

        EXPECT_LE(chart->low, 0);
        EXPECT_GE(chart->high, 0);
        for (const ChartStep& step : steps) {
            EXPECT_LE(chart->low, std::min(step.from, step.to)) << step.label;
            EXPECT_GE(chart->high, std::max(step.from, step.to)) << step.label;
        }

        // Shares as the breakdown gives them, "%" after, the steps' adding up to 100.00 as their
        // amounts add up to raw; none where raw is nothing.
        if (capacity.partShare) {
            EXPECT_EQ(steps.front().share, "100.00 %");
            EXPECT_EQ(steps.back().share, *capacity.usableShare + " %");
            EXPECT_EQ(steps[2].share, *capacity.base2Share + " %");
            std::string left = "100.00";
            for (const ChartStep& step : steps)
                if (!IsTotal(step.kind))
                    left = SubtractTwoDecimals(left, step.share.substr(0, step.share.find(' ')));
            EXPECT_EQ(left, SubtractTwoDecimals(*capacity.usableShare, "0.00"));
        } else {
            for (const ChartStep& step : steps)
                EXPECT_EQ(step.share, "") << step.label;
        }
        // Every text of the picture says what a GB and a TB are.
        EXPECT_NE(chart->unitNote.find("1 TB here is 1024 GB"), std::string::npos);
    }
}

TEST(CapacityChart, NegativeAmountsLieLeftOfZero)
{
    // Usable below zero: its bar runs left from zero, and the scale reaches the lowest level on
    // the way there (the parity takes more than the disks hold before the reserves give back).
    const std::optional<CapacityChart> groupOfOne = ChartOf(RowFor(With("14", "2", "1", "10")));
    ASSERT_TRUE(groupOfOne);
    EXPECT_EQ(groupOfOne->steps.back().amount, "-454.18");
    EXPECT_TRUE(groupOfOne->steps.back().negative);
    EXPECT_EQ(groupOfOne->steps[6].label, "Parity disks");
    EXPECT_EQ(groupOfOne->steps[6].to, -664);
    EXPECT_EQ(groupOfOne->low, -664);

    // Negative spares add: the bar runs right, from a level to a higher one.
    const std::optional<CapacityChart> spares = ChartOf(RowFor(With("14", "-2", "14", "10")));
    ASSERT_TRUE(spares);
    const ChartStep& added = spares->steps[4];
    EXPECT_EQ(added.label, "Spare disks");
    EXPECT_EQ(added.amount, "-132.80");
    EXPECT_GT(added.to, added.from);
    EXPECT_GT(spares->high, spares->steps.front().to);

    const TextMetrics metrics = FixedMetrics();
    const ChartLayout layout = LayOutChart(*groupOfOne, 600, metrics);
    const ChartRect& bar = layout.rows.back().bar;
    EXPECT_GT(layout.zeroX, layout.track.x);
    EXPECT_NEAR(bar.x + bar.width, layout.zeroX, 1e-9);
    EXPECT_NEAR(bar.x, XOf(*groupOfOne, layout, -454.18), 1e-9);
    EXPECT_NEAR(layout.rows[6].bar.x, layout.track.x, 1e-9);
}

TEST(CapacityChart, ARowWithoutAResultHasNoPicture)
{
    EXPECT_FALSE(ChartOf(RowFor(With("", "2", "14", "10"))));
    EXPECT_FALSE(ChartOf(RowFor(With("14", "2", "14", "abc"))));
}

TEST(CapacityChart, LayoutKeepsTextsClearOfBarsAndEachOther)
{
    const TextMetrics metrics = FixedMetrics();
    for (const Case& c : Cases()) {
        const std::optional<CapacityChart> chart = ChartOf(RowFor(c.inputs));
        ASSERT_TRUE(chart);
        const double natural = NaturalChartWidth(*chart, metrics);
        for (const double width : {0.0, natural, 1.7 * natural}) {
            SCOPED_TRACE(std::string(c.what) + " at width " + std::to_string(width));
            const ChartLayout layout = LayOutChart(*chart, width, metrics);
            EXPECT_GE(layout.width, width);
            ASSERT_EQ(layout.rows.size(), chart->steps.size());
            ASSERT_EQ(layout.connectors.size(), chart->steps.size() - 1);
            EXPECT_GE(layout.zeroX, layout.track.x - 1e-9);
            EXPECT_LE(layout.zeroX, layout.track.x + layout.track.width + 1e-9);

            // Each text fitting its box, and its box the picture; cut only where it would not
            // fit, and never a row's text at these widths.
            std::vector<ChartRect> texts;
            for (const ChartText* text : layout.Texts()) {
                EXPECT_EQ(text->Elided(), metrics.width(text->whole, text->bold) > text->box.width + 1e-9)
                    << text->whole;
                EXPECT_LE(metrics.width(text->text, text->bold), text->box.width + 1e-9) << text->text;
                EXPECT_GE(text->box.x, 0);
                EXPECT_LE(text->box.x + text->box.width, layout.width + 1e-9);
                texts.push_back(text->box);
            }
            ASSERT_EQ(layout.notes.size(), chart->notes.size());
            for (std::size_t index = 0; index < layout.rows.size(); ++index) {
                const ChartRowLayout& row = layout.rows[index];
                const ChartStep& step = chart->steps[index];
                for (const ChartText* text : {&row.label, &row.amount, &row.share})
                    EXPECT_FALSE(text->Elided()) << text->whole;
                // The bar spans its step's values on the track.
                EXPECT_NEAR(row.bar.x, XOf(*chart, layout, std::min(step.from, step.to)), 1e-9);
                EXPECT_NEAR(row.bar.x + row.bar.width, XOf(*chart, layout, std::max(step.from, step.to)), 1e-9);
                EXPECT_GE(row.bar.x, layout.track.x - 1e-9);
                EXPECT_LE(row.bar.x + row.bar.width, layout.track.x + layout.track.width + 1e-9);
                EXPECT_GT(row.bar.height, 0);
                if (index > 0) {
                    EXPECT_GE(row.bar.y, layout.rows[index - 1].bar.y + layout.rows[index - 1].bar.height);
                    // The connector drops from where the bar above ended.
                    const ChartConnector& connector = layout.connectors[index - 1];
                    EXPECT_NEAR(connector.x, XOf(*chart, layout, chart->steps[index - 1].to), 1e-9);
                    EXPECT_LE(connector.top, connector.bottom);
                }
            }
            for (std::size_t a = 0; a < texts.size(); ++a) {
                for (const ChartRowLayout& row : layout.rows)
                    EXPECT_FALSE(Overlap(texts[a], row.bar)) << "text box " << a;
                for (std::size_t b = a + 1; b < texts.size(); ++b)
                    EXPECT_FALSE(Overlap(texts[a], texts[b])) << "text boxes " << a << " and " << b;
            }
            EXPECT_LE(layout.rows.back().bar.y + layout.rows.back().bar.height, layout.zeroBottom);
            for (const ChartText* text : layout.Texts())
                EXPECT_LE(text->box.y + text->box.height, layout.height) << text->text;
        }
    }
}

TEST(CapacityChart, APartOfNothingIsATickOfNoWidth)
{
    // WAFL reserve 100 leaves nothing: a usable bar of 0.00 at zero.
    const std::optional<CapacityChart> chart = ChartOf(RowFor(With("14", "2", "14", "100")));
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->steps.back().amount, "0.00");
    const ChartLayout layout = LayOutChart(*chart, 0, FixedMetrics());
    EXPECT_EQ(layout.rows.back().bar.width, 0);
    EXPECT_NEAR(layout.rows.back().bar.x, layout.zeroX, 1e-9);
    EXPECT_EQ(layout.rows.back().amount.text, "0.00");
}

TEST(CapacityChart, ASubjectTooLongIsCutOnACharacter)
{
    const PlanRow row = RowFor(PlanInputs{});
    // Two-byte letters throughout, so that a cut in the middle of one would show.
    std::string name;
    for (int i = 0; i < 60; ++i)
        name += "\xC3\xA9";
    const CapacityChart chart = ChartOf(*row.breakdown, name);
    const TextMetrics metrics = FixedMetrics();
    const ChartLayout layout = LayOutChart(chart, 0, metrics);
    const std::string& shown = layout.subject.text;
    EXPECT_LE(metrics.width(shown, false), layout.width - 24);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6");
    EXPECT_EQ((shown.size() - 3) % 2, 0u);
    EXPECT_EQ(shown.substr(0, 2), "\xC3\xA9");
}

TEST(CapacityChart, NarrowerThanItsTextsEveryFigureIsWholeOrVisiblyCut)
{
    // A total whose counts wrap gives amounts of eleven digits and more.
    const std::optional<CapacityChart> chart = ChartOf(RowFor(With("2147483647", "0", "14", "10")));
    ASSERT_TRUE(chart);
    const TextMetrics metrics = FixedMetrics();
    const double least = LeastChartWidth(*chart, metrics);
    static const std::string kEllipsis = "\xE2\x80\xA6";
    bool cutLabel = false;
    bool cutAmount = false;
    for (double width = least; width > 40; width -= 7) {
        SCOPED_TRACE("width " + std::to_string(width));
        const ChartLayout layout = LayOutChart(*chart, width, metrics);
        EXPECT_GE(layout.width, width);
        ASSERT_EQ(layout.rows.size(), chart->steps.size());
        for (std::size_t index = 0; index < layout.rows.size(); ++index) {
            const ChartStep& step = chart->steps[index];
            const ChartRowLayout& row = layout.rows[index];
            const std::pair<const ChartText*, const std::string*> texts[] = {
                {&row.label, &step.label}, {&row.amount, &step.amount}, {&row.share, &step.share}};
            for (const auto& [text, whole] : texts) {
                // What it says is kept; what shows is that, or a start of it and an ellipsis.
                EXPECT_EQ(text->whole, *whole);
                EXPECT_LE(metrics.width(text->text, text->bold), text->box.width + 1e-9) << text->text;
                if (text->Elided()) {
                    ASSERT_GE(text->text.size(), kEllipsis.size());
                    EXPECT_EQ(text->text.substr(text->text.size() - kEllipsis.size()), kEllipsis);
                    EXPECT_EQ(whole->rfind(text->text.substr(0, text->text.size() - kEllipsis.size()), 0), 0u);
                }
            }
            cutLabel = cutLabel || row.label.Elided();
            cutAmount = cutAmount || row.amount.Elided();
            // The labels give way before any figure does.
            if (row.amount.Elided()) {
                EXPECT_TRUE(layout.rows[0].label.Elided() || layout.rows[1].label.Elided());
            }
        }
        // Where the picture is as wide as asked, nothing lies beyond it.
        if (layout.width == width) {
            for (const ChartText* text : layout.Texts())
                EXPECT_LE(text->box.x + text->box.width, width + 1e-9) << text->whole;
        }
    }
    EXPECT_TRUE(cutLabel);
    EXPECT_TRUE(cutAmount);
    // At its least width no figure or label is cut.
    for (const ChartRowLayout& row : LayOutChart(*chart, least, metrics).rows)
        for (const ChartText* text : {&row.label, &row.amount, &row.share})
            EXPECT_FALSE(text->Elided()) << text->whole;
}

TEST(CapacityChart, AThousandsOfCharactersNameIsCutToTheWidth)
{
    const PlanRow row = RowFor(PlanInputs{});
    const CapacityChart chart = ChartOf(*row.breakdown, std::string(10000, 'M'));
    int measured = 0;
    TextMetrics metrics = FixedMetrics();
    metrics.width = [&measured, fixed = FixedMetrics().width](const std::string& text, bool bold) {
        ++measured;
        return fixed(text, bold);
    };
    const ChartLayout layout = LayOutChart(chart, 500, metrics);
    EXPECT_LE(metrics.width(layout.subject.text, false), 500 - 24);
    EXPECT_EQ(layout.subject.text.substr(layout.subject.text.size() - 3), "\xE2\x80\xA6");
    EXPECT_EQ(layout.subject.whole, chart.subject);
    // Found by halving, not a character at a time.
    EXPECT_LT(measured, 200);
}

TEST(CapacityChart, NotesGiveTheLayoutToBuildTheDialogsProposalAndTheFlags)
{
    static const DiskCatalogue catalogue;
    const DiskModelEntry* disk = catalogue.Find("4TB SATA X477A");
    ASSERT_NE(disk, nullptr);
    PlanInputs inputs;
    inputs.total = "48";
    inputs.groupSizeChoice = GroupSizeChoice::Best;
    inputs.unitSelection = 1;
    const std::optional<CapacityChart> chart = ChartOf(Plan(inputs, *disk));
    ASSERT_TRUE(chart);
    std::vector<std::string> notes;
    for (const ChartNote& note : chart->notes)
        notes.push_back(note.text);
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "To build: 2 RAID groups of 15 and 1 of 14",
                         "Disks: 2 spare + 2 root + 6 parity + 38 data = 48 disks",
                         "The calculator's proposal: 2 Raid Group(s) of Size 20 and 1 RAID group of size 4",
                         "Nothing in the inputs to question."}));
    EXPECT_EQ(chart->notes[2].kind, ChartNoteKind::Proposal);
    EXPECT_FALSE(IsWarning(chart->notes[3]));
    // The units and right-sizing of 4 TB disks: mostly the units.
    EXPECT_EQ(chart->steps[1].amount, "12.88");
    EXPECT_EQ(chart->steps[2].amount, "174.62");
    EXPECT_EQ(chart->steps[3].amount, "0.32");

    // Inputs to question: the row's flags, with their reasons, in the last note; as many notes
    // as without, so that the picture keeps its height.
    const std::optional<CapacityChart> groupOfTwo = ChartOf(RowFor(With("14", "2", "2", "10")));
    ASSERT_TRUE(groupOfTwo);
    EXPECT_EQ(groupOfTwo->steps.back().amount, "0.00");
    ASSERT_EQ(groupOfTwo->notes.size(), chart->notes.size());
    const ChartNote& check = groupOfTwo->notes.back();
    EXPECT_TRUE(IsWarning(check));
    ASSERT_EQ(groupOfTwo->flags.size(), 3u);
    std::string sentences = "Check:";
    for (const PlanFlag& flag : groupOfTwo->flags)
        sentences += " " + flag.sentence;
    EXPECT_EQ(check.text, sentences);
    EXPECT_NE(check.text.find("In RAID-DP groups of 2 every disk holds parity: none holds data."), std::string::npos);
    // Every note in the words a screen reader is given.
    const std::string description = ChartDescription(*groupOfTwo);
    for (const ChartNote& note : groupOfTwo->notes)
        EXPECT_NE(description.find(note.text), std::string::npos) << note.text;
    EXPECT_NE(description.find("1 TB here is 1024 GB"), std::string::npos);
}

TEST(CapacityChart, HatchingStaysInsideItsBar)
{
    const ChartRect bar{10.25, 20.5, 53.5, 17};
    for (const Hatch hatch : {Hatch::Vertical, Hatch::Horizontal, Hatch::Rising, Hatch::Falling,
                              Hatch::Grid, Hatch::Crossed}) {
        SCOPED_TRACE(static_cast<int>(hatch));
        for (const double unit : {1.0, 1.5}) {
            const std::vector<ChartSegment> lines = HatchLines(hatch, bar, unit);
            EXPECT_GE(lines.size(), 2u);
            for (const ChartSegment& line : lines) {
                for (const auto& [x, y] : {std::pair{line.x1, line.y1}, std::pair{line.x2, line.y2}}) {
                    EXPECT_GE(x, bar.x - 1e-9);
                    EXPECT_LE(x, bar.x + bar.width + 1e-9);
                    EXPECT_GE(y, bar.y - 1e-9);
                    EXPECT_LE(y, bar.y + bar.height + 1e-9);
                }
            }
        }
    }
    // Vertical lines a spacing apart, half a pixel in from the tiles' edges (as the SVG's).
    const std::vector<ChartSegment> vertical = HatchLines(Hatch::Vertical, {0, 0, 30, 10});
    ASSERT_EQ(vertical.size(), 5u);
    for (std::size_t index = 0; index < vertical.size(); ++index)
        EXPECT_DOUBLE_EQ(vertical[index].x1, index * kHatchSpacing + 0.5);
    EXPECT_TRUE(HatchLines(Hatch::None, bar).empty());
    EXPECT_TRUE(HatchLines(Hatch::Crossed, {5, 5, 0, 10}).empty());
}

TEST(CapacityChart, EveryStepHasAPatternOrIsATotal)
{
    // Colour is never the only cue: parts of one colour family differ in their hatching.
    const std::optional<CapacityChart> chart = ChartOf(RowFor(With("-2147483648", "0", "14", "10")));
    ASSERT_TRUE(chart);
    std::vector<std::pair<ChartTone, Hatch>> seen;
    for (const ChartStep& step : chart->steps) {
        if (IsTotal(step.kind))
            continue;
        EXPECT_NE(step.hatch, Hatch::None) << step.label;
        for (const auto& [tone, hatch] : seen)
            EXPECT_FALSE(tone == step.tone && hatch == step.hatch) << step.label;
        seen.push_back({step.tone, step.hatch});
    }
    EXPECT_EQ(seen.size(), kPartCount + 1);  // the units too
}

TEST(ChartColours, TextsReadOnEveryPalette)
{
    for (const ChartPalette& palette : {LightChartPalette(), DarkChartPalette(),
                                        HighContrastChartPalette({0, 0, 0}, {255, 255, 255}),
                                        HighContrastChartPalette({255, 255, 255}, {0, 0, 0})}) {
        EXPECT_GE(ContrastRatio(palette.text, palette.background), kMinimumTextContrast);
        EXPECT_GE(ContrastRatio(palette.line, palette.background), 3.0);
        // Each hatch stands out from its fill (the totals are solid).
        for (const ChartTone tone : {ChartTone::Disks, ChartTone::Wrap, ChartTone::Reserves}) {
            const auto t = static_cast<std::size_t>(tone);
            EXPECT_GE(ContrastRatio(palette.fill[t], palette.hatch[t]), 2.0) << t;
        }
    }
    // Whatever a theme gives, the text chosen reads.
    for (int grey = 0; grey <= 255; grey += 5) {
        const Rgb background{static_cast<unsigned char>(grey), static_cast<unsigned char>(grey),
                             static_cast<unsigned char>(grey)};
        EXPECT_GE(ContrastRatio(ReadableOn(background, background), background), kMinimumTextContrast)
            << grey;
    }
    EXPECT_DOUBLE_EQ(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21);
    const Rgb dim{0x77, 0x77, 0x77};
    EXPECT_TRUE(ReadableOn({255, 255, 255}, {0x33, 0x33, 0x33}) == (Rgb{0x33, 0x33, 0x33}));
    EXPECT_TRUE(ReadableOn({0x80, 0x80, 0x80}, dim) == (Rgb{0, 0, 0}));
}

} // namespace
} // namespace orvenly::planning
