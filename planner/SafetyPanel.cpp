#include "planner/SafetyPanel.h"

#include "planner/Accessibility.h"
#include "planner/CapacityPicture.h"
#include "planner/ChartLook.h"
#include "planner/PlannerIds.h"
#include "planning/printable.h"
#include "planning/run.h"

#include <wx/button.h>
#include <wx/config.h>
#include <wx/dcbuffer.h>
#include <wx/gauge.h>
#include <wx/graphics.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <tuple>

namespace orvenly::planner {

namespace {

wxString Wx(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// The simulation's choices, kept with the window's settings.
constexpr const char* kRunsKey = "/Simulation/Runs";
constexpr const char* kThreadsKey = "/Simulation/Threads";
constexpr std::uint64_t kDefaultRuns = 200000;
constexpr unsigned kMostDefaultThreads = 8;

} // namespace

// ---------------------------------------------------------------------------------------------

ReliabilityPicture::ReliabilityPicture(wxWindow* parent) : wxWindow(parent, wxID_ANY)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &ReliabilityPicture::OnPaint, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        Refresh();
        event.Skip();
    });
    Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
        Refresh();
        event.Skip();
    });
}

wxSize ReliabilityPicture::DoGetBestClientSize() const
{
    return FromDIP(wxSize(300, 190));
}

void ReliabilityPicture::SetChart(std::optional<planning::ReliabilityChart> shown)
{
    chart = std::move(shown);
    DescribeField(this, chart ? Wx(planning::DescriptionOf(*chart)) : wxString());
    Refresh();
}

void ReliabilityPicture::OnPaint(wxPaintEvent& /*event*/)
{
    wxAutoBufferedPaintDC dc(this);
    // Faded while the panel is disabled: its figures are then of a plan no longer current.
    const planning::ChartPalette palette = IsEnabled() ? SystemChartPalette() : FadedPalette(SystemChartPalette());
    dc.SetBackground(wxBrush(ToColour(palette.background)));
    dc.Clear();
    if (!chart)
        return;
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (!gc)
        return;
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    const wxGraphicsFont font = gc->CreateFont(GetFont(), ToColour(palette.text));
    const wxGraphicsFont bold = gc->CreateFont(GetFont().Bold(), ToColour(palette.text));
    gc->SetFont(font);
    double lineWidth = 0, lineHeight = 0;
    gc->GetTextExtent(wxS("Xg"), &lineWidth, &lineHeight);
    const auto measure = [&](const std::string& text) {
        double w = 0, h = 0;
        gc->GetTextExtent(Wx(text), &w, &h);
        return w;
    };
    const wxSize size = GetClientSize();
    const planning::ReliabilityChartLayout layout =
        planning::LayOut(*chart, size.x, size.y, std::ceil(lineHeight), measure);

    const double unit = FromDIP(1000) / 1000.0;
    const wxColour text = ToColour(palette.text);
    const wxColour grid = ToColour(palette.line);
    gc->SetFont(bold);
    gc->DrawText(Wx(chart->title), layout.titleAt.x, layout.titleAt.y);
    gc->SetFont(font);
    // The scale's lines, then its texts beside them.
    gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(grid, unit).Style(wxPENSTYLE_DOT)));
    for (const planning::ChartTick& tick : layout.decadeTicks) {
        gc->StrokeLine(layout.plotLeft, tick.at, layout.plotRight, tick.at);
        gc->DrawText(Wx(tick.label), layout.plotLeft - measure(tick.label) - lineHeight / 4,
                     tick.at - lineHeight / 2);
    }
    for (const planning::ChartTick& tick : layout.yearTicks)
        gc->DrawText(Wx(tick.label), tick.at - measure(tick.label) / 2, layout.plotBottom + 2 * unit);
    gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(text, unit)));
    gc->StrokeLine(layout.plotLeft, layout.plotBottom, layout.plotRight, layout.plotBottom);
    gc->StrokeLine(layout.plotLeft, layout.plotTop, layout.plotLeft, layout.plotBottom);

    // The plan's own curve solid and strongest; each neighbour its own dash and colour, so
    // that none is told apart by colour alone.
    static const wxPenStyle dashes[] = {wxPENSTYLE_SOLID, wxPENSTYLE_SHORT_DASH, wxPENSTYLE_LONG_DASH,
                                        wxPENSTYLE_DOT_DASH, wxPENSTYLE_DOT};
    for (std::size_t curve = 0; curve < chart->curves.size(); ++curve) {
        const bool planned = chart->curves[curve].planned;
        const wxColour colour = planned ? text
                                        : ToColour(palette.hatch[(curve + 1) % planning::kChartToneCount]);
        const wxPenStyle style = planned ? wxPENSTYLE_SOLID : dashes[1 + (curve - 1) % 4];
        gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(colour, (planned ? 2.5 : 1.5) * unit).Style(style)));
        const std::vector<planning::ChartPoint>& points = layout.lines[curve];
        if (points.size() > 1) {
            wxGraphicsPath path = gc->CreatePath();
            path.MoveToPoint(points.front().x, points.front().y);
            for (std::size_t at = 1; at < points.size(); ++at)
                path.AddLineToPoint(points[at].x, points[at].y);
            gc->StrokePath(path);
        }
        for (const planning::ChartPoint& point : points) {
            gc->SetBrush(wxBrush(colour));
            gc->DrawEllipse(point.x - 2 * unit, point.y - 2 * unit, 4 * unit, 4 * unit);
        }
        const planning::ChartPoint at = layout.legendAt[curve];
        const double middle = at.y + lineHeight / 2;
        gc->StrokeLine(at.x, middle, at.x + layout.legendLineLength, middle);
        gc->SetFont(planned ? bold : font);
        gc->DrawText(Wx(chart->curves[curve].label), at.x + layout.legendLineLength + lineHeight / 2, at.y);
        gc->SetFont(font);
    }
}

// ---------------------------------------------------------------------------------------------

SafetyPanel::SafetyPanel(wxWindow* parent)
    : wxPanel(parent, kIdSafetyPanel), runner([this](std::function<void()> call) { CallAfter(std::move(call)); })
{
    // The words scroll within the panel's height, which stays the same from row to row.
    auto* scrolled = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
    scrolled->SetScrollRate(0, FromDIP(8));
    words = scrolled;
    heading = new wxStaticText(words, wxID_ANY, wxS("How safe"));
    heading->SetFont(heading->GetFont().Bold());
    // GTK wraps a label to what its column is given; the heading stays on its one line.
    heading->SetMinSize(heading->GetTextExtent(heading->GetLabel()));
    lines = new wxStaticText(words, kIdSafetyFigures, wxString());
    formula = new wxStaticText(words, kIdSafetyFormula, wxString());
    picture = new ReliabilityPicture(this);
    NameField(picture, wxS("Picture of the chance of data loss over the years"), nullptr);
    simulate = new wxButton(words, kIdSimulate, wxS("S&imulate\u2026"));
    simulate->SetToolTip(wxS("Cross-checks the figures by simulating many missions, with Weibull "
                             "lifetimes and without the model's simplifications"));
    cancel = new wxButton(words, kIdSimulateCancel, wxS("Cancel"));
    progress = new wxGauge(words, wxID_ANY, 1000, wxDefaultPosition, FromDIP(wxSize(120, -1)));
    NameField(progress, wxS("Simulation progress"), nullptr);
    simulated = new wxStaticText(words, kIdSimulationResult, wxString());
    // How many missions and on how many threads, as the twin's --simulate and --threads: the
    // same rows' help, the same reading of the value.
    wxConfigBase* config = wxConfigBase::Get();
    const wxString runs = config ? config->Read(kRunsKey, wxString()) : wxString();
    const wxString threads = config ? config->Read(kThreadsKey, wxString()) : wxString();
    auto* runsCaption = new wxStaticText(words, wxID_ANY, wxS("Runs:"));
    runsField = new wxTextCtrl(words, kIdSimulationRuns,
                               runs.empty() ? wxString::Format(wxS("%llu"), static_cast<unsigned long long>(kDefaultRuns)) : runs,
                               wxDefaultPosition, FromDIP(wxSize(90, -1)));
    runsField->SetToolTip(Wx(std::string(planning::FindOption("simulate")->help)));
    NameField(runsField, wxS("Simulation runs"), runsCaption);
    auto* threadsCaption = new wxStaticText(words, wxID_ANY, wxS("Threads:"));
    threadsField = new wxTextCtrl(words, kIdSimulationThreads,
                                  threads.empty() ? wxString::Format(wxS("%u"), DefaultThreads()) : threads,
                                  wxDefaultPosition, FromDIP(wxSize(50, -1)));
    threadsField->SetToolTip(Wx(std::string(planning::FindOption("threads")->help)));
    NameField(threadsField, wxS("Simulation threads"), threadsCaption);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(simulate, wxSizerFlags().CentreVertical());
    row->Add(progress, wxSizerFlags(1).CentreVertical().Border(wxLEFT));
    row->Add(cancel, wxSizerFlags().CentreVertical().Border(wxLEFT));
    auto* choices = new wxBoxSizer(wxHORIZONTAL);
    choices->Add(runsCaption, wxSizerFlags().CentreVertical());
    choices->Add(runsField, wxSizerFlags().CentreVertical().Border(wxLEFT));
    choices->Add(threadsCaption, wxSizerFlags().CentreVertical().DoubleBorder(wxLEFT));
    choices->Add(threadsField, wxSizerFlags().CentreVertical().Border(wxLEFT));
    // The words on the left, their picture on the right.
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(heading, wxSizerFlags().Border(wxBOTTOM));
    column->Add(lines, wxSizerFlags().Expand());
    column->Add(row, wxSizerFlags().Expand().Border(wxTOP));
    column->Add(choices, wxSizerFlags().Border(wxTOP));
    column->Add(simulated, wxSizerFlags().Expand().Border(wxTOP));
    column->Add(formula, wxSizerFlags().Expand().Border(wxTOP));
    words->SetSizer(column);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(words, wxSizerFlags(1).Expand());
    sizer->Add(picture, wxSizerFlags(1).Expand().DoubleBorder(wxLEFT));
    SetSizer(sizer);
    // The figures' lines and the simulation's, whether or not a row is selected, so that the
    // panel keeps its height as rows are chosen; the formula scrolls into view below them.
    SetMinSize(wxSize(-1, GetCharHeight() * 12));
    ShowSimulating(false);
    simulate->Disable();

    // The words wrap to the panel's width as it is now, not as it was when they were set.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        if (GetClientSize().x != wrappedFor)
            CallAfter([this] { Rewrap(); });
    });
    simulate->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StartSimulation(); });
    cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CancelSimulation(); });
}

void SafetyPanel::ShowFigures(std::optional<SafetyFigures> next, const wxString& whyNone)
{
    DropSimulation();
    figures = std::move(next);
    if (!figures) {
        SetWrapped(lines, whyNone);
        SetWrapped(formula, wxString());
        picture->SetChart(std::nullopt);
        simulate->Disable();
    } else {
        wxString text;
        for (const std::string& line : SafetyLines(*figures))
            text += (text.empty() ? wxString() : wxString(wxS("\n"))) + Wx(line);
        SetWrapped(lines, text);
        // One line per group size; wrapped to the panel, the numbers kept whole.
        wxString shownFormula = wxS("First-order: ") + Wx(figures->reliability.result.formula);
        shownFormula.Replace(wxS("; "), wxS("\n"));
        // Blanks around each product, so that the lines break between its factors rather than
        // run past the column as one long word.
        shownFormula.Replace(wxS("*"), wxS(" * "));
        while (shownFormula.Replace(wxS("  "), wxS(" ")))
            ;
        SetWrapped(formula, shownFormula);
        picture->SetChart(planning::ReliabilityChartOf(figures->layouts));
        simulate->Enable();
    }
    words->FitInside();
    Layout();
}

void SafetyPanel::SetWrapped(wxStaticText* text, const wxString& label)
{
    (text == formula ? formulaText : text == lines ? linesText : simulatedText) = label;
    text->SetLabel(label);
    text->Wrap(WordsWidth());
    wrappedFor = GetClientSize().x;
    // The column's own sizer too: the scrolled words keep their size, so nothing else lays
    // them out again for their new heights.
    words->Layout();
}

void SafetyPanel::Rewrap()
{
    wrappedFor = GetClientSize().x;
    for (const auto& [text, label] : {std::pair{lines, linesText}, std::pair{formula, formulaText}, std::pair{simulated, simulatedText}}) {
        text->SetLabel(label);
        text->Wrap(WordsWidth());
    }
    words->FitInside();
    words->Layout();
    Layout();
}

int SafetyPanel::WordsWidth() const
{
    // The words' column, half the panel, less its scroll bar.
    return std::max(FromDIP(240), GetClientSize().x / 2 - FromDIP(28));
}

wxSize SafetyPanel::DoGetBestClientSize() const
{
    // As tall as the least height, whatever the texts: they scroll.
    return wxSize(FromDIP(480), GetMinSize().y);
}

void SafetyPanel::StartSimulation()
{
    if (!figures || runner.Running())
        return;
    const SimulationChoice chosen = ChosenSimulation();
    if (!chosen.settings) {
        SetWrapped(simulated, Wx(chosen.problem));
        words->FitInside();
        Layout();
        wxBell();
        return;
    }
    const planning::SimulationSettings settings = *chosen.settings;
    if (wxConfigBase* config = wxConfigBase::Get()) {
        config->Write(kRunsKey, runsField->GetValue().Strip(wxString::both));
        config->Write(kThreadsKey, threadsField->GetValue().Strip(wxString::both));
    }
    SetWrapped(simulated, wxS("Simulating\u2026"));
    progress->SetValue(0);
    reached = 0;
    ShowSimulating(true);
    runner.Start(
        figures->reliability.input, settings,
        [this](std::uint64_t done, std::uint64_t total) {
            reached = done;
            progress->SetValue(total == 0 ? 0 : static_cast<int>(done * 1000 / total));
        },
        [this](const planning::SimulationResult& result) {
            ShowSimulating(false);
            // "Simulated loss over the mission: ..., cancelled" where it was.
            std::string summary = planning::SimulationSummary(result);
            if (!summary.empty())
                summary[0] = 'S';
            SetWrapped(simulated, Wx(summary));
            words->FitInside();
            Layout();
        });
    Layout();
}

void SafetyPanel::SetSimulationRuns(std::uint64_t runs)
{
    runsField->ChangeValue(wxString::Format(wxS("%llu"), static_cast<unsigned long long>(runs)));
}

unsigned SafetyPanel::DefaultThreads()
{
    return std::min(std::max(1u, std::thread::hardware_concurrency()), kMostDefaultThreads);
}

SafetyPanel::SimulationChoice SafetyPanel::ChosenSimulation() const
{
    SimulationChoice choice;
    planning::SimulationSettings settings;
    for (const auto& [key, caption, field] : {std::tuple{"simulate", "Runs", runsField},
                                              std::tuple{"threads", "Threads", threadsField}}) {
        const std::string text = field->GetValue().Strip(wxString::both).utf8_string();
        const planning::WholeOptionRead read = planning::ReadWholeOption(key, text);
        if (!read.value) {
            choice.problem = std::string(caption) + ": " + read.expected + ", not " + planning::Quoted(text);
            return choice;
        }
        if (std::string_view(key) == "simulate")
            settings.runs = *read.value;
        else
            settings.threads = static_cast<unsigned>(*read.value);
    }
    choice.settings = settings;
    return choice;
}

void SafetyPanel::CancelSimulation()
{
    runner.Cancel();
}

void SafetyPanel::DropSimulation()
{
    runner.Drop();
    SetWrapped(simulated, wxString());
    ShowSimulating(false);
}

void SafetyPanel::ShowSimulating(bool on)
{
    progress->Show(on);
    cancel->Show(on);
    simulate->Enable(!on && figures.has_value());
    words->FitInside();
    Layout();
}

wxString SafetyPanel::FiguresText() const
{
    return lines->GetLabel() + wxS("\n") + formula->GetLabel();
}

wxString SafetyPanel::SimulationText() const
{
    return simulated->GetLabel();
}

} // namespace orvenly::planner
