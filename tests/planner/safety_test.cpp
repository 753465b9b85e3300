// How safe, in the window: the panel's figures against the reliability model on the same
// input, the bound typed into the question marking the rows above it without hiding any, and
// a simulation that finishes, is cancelled, or is dropped when an input changes.

#include "tests/planner/PlannerFixture.h"

#include "planner/ComparisonModel.h"
#include "planner/AssumptionsEditor.h"
#include "planning/run.h"
#include "planner/SafetyPanel.h"
#include "planner/comparison.h"
#include "planning/plan_reliability.h"
#include "planning/reliability.h"
#include "planning/reliability_chart.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/dataview.h>
#include <wx/memconf.h>
#include <wx/notebook.h>

#include <algorithm>
#include <map>
#include <regex>

namespace {

using namespace orvenly;

class SafetyTest : public PlannerFixture
{
protected:
    // The window with its figures asked for as a user asks: the box ticked from the keyboard.
    void OpenWithFigures()
    {
        Open();
        TickHowSafe();
    }
    void TickHowSafe()
    {
        Focus(planner::kIdReliability);
        TypeChar(WXK_SPACE);
        ASSERT_TRUE(WaitFor([&] { return static_cast<wxCheckBox*>(Window(planner::kIdReliability))->GetValue(); }));
        ASSERT_TRUE(frame->Shown().inputs.reliability);
    }
    // The How safe page in front, as a click on its tab brings it, so that its fields take keys.
    void ShowHowSafePage()
    {
        wxNotebook* pages = frame->ResultPages();
        pages->SetSelection(static_cast<std::size_t>(pages->FindPage(frame->Safety())));
        ASSERT_TRUE(WaitFor([&] { return frame->Safety()->IsShownOnScreen(); }));
        Settle();
    }
};

planning::Scenario AllDisks()
{
    planning::Scenario values;
    values.Set("disk", "all");
    return values;
}

// The model's own figures for the engine's plan of every model, by name.
std::map<std::string, planning::PlanReliability> ModelFigures(const std::vector<planning::PlanRow>& rows,
                                                              const planning::ReliabilityOptions& options)
{
    std::map<std::string, planning::PlanReliability> figures;
    for (const planning::PlanRow& row : rows) {
        const std::optional<planning::ReliabilityInput> input = planning::ReliabilityInputOf(row, options);
        if (input)
            figures[row.disk->name] = {*input, planning::ComputeReliability(*input), std::nullopt};
    }
    return figures;
}

std::string Text(const wxString& text)
{
    return text.utf8_string();
}

// The box ticked brings its figures into view; the keys stay with the box, and unticking it
// leaves the page where it is.
TEST_F(SafetyTest, TickingTheBoxBringsTheHowSafePageToTheFrontAndKeepsTheKeys)
{
    Open();
    wxNotebook* pages = frame->ResultPages();
    const int safetyPage = pages->FindPage(frame->Safety());
    ASSERT_NE(pages->GetSelection(), safetyPage);
    TickHowSafe();
    EXPECT_TRUE(WaitFor([&] { return pages->GetSelection() == safetyPage && frame->Safety()->IsShownOnScreen(); }));
    EXPECT_EQ(wxWindow::FindFocus(), Window(planner::kIdReliability));

    TypeChar(WXK_SPACE);
    ASSERT_TRUE(WaitFor([&] { return !static_cast<wxCheckBox*>(Window(planner::kIdReliability))->GetValue(); }));
    EXPECT_FALSE(frame->Shown().inputs.reliability);
    EXPECT_EQ(pages->GetSelection(), safetyPage);
    EXPECT_EQ(wxWindow::FindFocus(), Window(planner::kIdReliability));
}

TEST_F(SafetyTest, ThePanelShowsTheModelsFiguresForTheSelectedRowAndFollowsTheYears)
{
    // Without the figures asked for, the table has none of their columns and the panel says how
    // to ask.
    Open();
    EXPECT_TRUE(Table()->GetColumn(planner::ComparisonModel::kLoss)->IsHidden());
    EXPECT_NE(Text(frame->Safety()->FiguresText()).find("Check how safe"), std::string::npos);
    TickHowSafe();
    EXPECT_FALSE(Table()->GetColumn(planner::ComparisonModel::kLoss)->IsHidden());
    EXPECT_EQ(Table()->GetColumn(planner::ComparisonModel::kLoss)->GetTitle(), "Loss in 5 years");

    // The four columns hold the model's figures for each row's own layout, and sort by them.
    {
        const auto figures = ModelFigures(EnginePlans(AllDisks()), planning::ReliabilityOptions());
        auto* model = dynamic_cast<planner::ComparisonModel*>(Table()->GetModel());
        ASSERT_NE(model, nullptr);
        const auto cells = Cells();
        std::size_t checked = 0;
        for (unsigned row = 0; row < model->RowCount(); ++row) {
            const auto found = figures.find(model->NameAt(row));
            if (found == figures.end())
                continue;
            SCOPED_TRACE(found->first);
            const planning::ReliabilityResult& expected = found->second.result;
            EXPECT_EQ(cells[row][planner::ComparisonModel::kTolerates], std::to_string(expected.tolerates));
            EXPECT_EQ(cells[row][planner::ComparisonModel::kRebuild], planning::FormatSignificant(expected.rebuildHours, 4));
            EXPECT_EQ(cells[row][planner::ComparisonModel::kLoss],
                      planning::FormatSignificant(expected.lossProbabilityMission * 100, 3) + " %");
            EXPECT_EQ(cells[row][planner::ComparisonModel::kMttdl], planning::FormatSignificant(expected.mttdlYears, 4));
            ++checked;
        }
        EXPECT_EQ(checked, figures.size());
        // Sorted up by the column (past the window's right edge here, so not by a click): the
        // least chance of loss first.
        // The column sorted by so far gives way first: wx's generic table (the one on Windows)
        // keeps sorting by it otherwise, as a header click would not.
        if (wxDataViewColumn* sorting = Table()->GetSortingColumn())
            sorting->UnsetAsSortKey();
        Table()->GetColumn(planner::ComparisonModel::kLoss)->SetSortOrder(true);
        model->Resort();
        Settle();
        std::vector<double> losses;
        for (const std::string& name : ModelsTopToBottom()) {
            const auto found = figures.find(name);
            if (found != figures.end())
                losses.push_back(found->second.result.lossProbabilityMission);
        }
        EXPECT_EQ(losses.size(), figures.size());
        EXPECT_TRUE(std::is_sorted(losses.begin(), losses.end()));
    }
    ASSERT_TRUE(frame->SelectedModel());
    for (const char* years : {"5", "12"}) {
        SCOPED_TRACE(years);
        if (std::string(years) != "5")
            TypeInto(planner::kIdYears, years);
        planning::ReliabilityOptions options;
        options.missionYears = std::stod(years);
        const auto figures = ModelFigures(EnginePlans(AllDisks()), options);
        const auto found = figures.find(*frame->SelectedModel());
        ASSERT_NE(found, figures.end());
        const planning::ReliabilityResult& expected = found->second.result;

        // As a screen reader reads it: the lines the panel wraps to, joined again.
        std::string shown = Text(frame->Safety()->FiguresText());
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        for (const std::string& part :
             {"Tolerates " + std::to_string(expected.tolerates) + " failed disk",
              "Rebuild " + planning::FormatSignificant(expected.rebuildHours, 3) + " h",
              "MTTDL " + planning::FormatSignificant(expected.mttdlYears, 3) + " years",
              "Loss in 1 year " + planning::PercentText(expected.lossProbabilityYear),
              "in " + std::string(years) + " years " + planning::PercentText(expected.lossProbabilityMission),
              "read errors " + planning::FormatSignificant(expected.shareReadErrors * 100.0, 3) + " %"})
            EXPECT_NE(shown.find(part), std::string::npos) << part << "\n" << shown;
        // The formula with its numbers, spaced between its factors so that it wraps: the same
        // text once the blanks are set aside.
        const auto withoutBlanks = [](std::string text) {
            text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
            return text;
        };
        const std::string formula = expected.formula.substr(0, expected.formula.find(';'));
        EXPECT_NE(withoutBlanks(shown).find(withoutBlanks(formula)), std::string::npos) << formula << "\n" << shown;

        // The picture: this plan's curve first, ending at the mission's figure, and at least one
        // neighbour beside it; its description names them for a screen reader.
        const auto& chart = frame->Safety()->Picture()->Chart();
        ASSERT_TRUE(chart);
        ASSERT_GE(chart->curves.size(), 2u);
        EXPECT_TRUE(chart->curves.front().planned);
        EXPECT_EQ(chart->years.size(), static_cast<std::size_t>(std::stoi(years)));
        EXPECT_NEAR(chart->curves.front().probability.back(), expected.lossProbabilityMission,
                    1e-12 + 1e-9 * expected.lossProbabilityMission);
        const std::string described = planning::DescriptionOf(*chart);
        EXPECT_NE(described.find(chart->curves[1].label), std::string::npos);
    }
}

TEST_F(SafetyTest, ABoundMarksEveryRowAboveItAndHidesNone)
{
    // A bound asks for the figures by itself, as the twin's --max-loss does.
    Open();
    const auto figures = ModelFigures(EnginePlans(AllDisks()), planning::ReliabilityOptions());
    std::vector<double> losses;
    for (const auto& [name, shown] : figures)
        losses.push_back(shown.result.lossProbabilityMission);
    std::sort(losses.begin(), losses.end());
    ASSERT_GE(losses.size(), 4u);
    // Between two rows' figures: some rows on each side of it.
    const double boundPercent = (losses[losses.size() / 2 - 1] + losses[losses.size() / 2]) / 2 * 100;
    ASSERT_LT(losses[losses.size() / 2 - 1], losses[losses.size() / 2]);
    const std::string typed = planning::FormatSignificant(boundPercent, 6);
    const std::size_t rowsBefore = Cells().size();
    TypeInto(planner::kIdMaxLoss, typed.c_str());
    Settle();
    EXPECT_FALSE(Table()->GetColumn(planner::ComparisonModel::kLoss)->IsHidden());

    auto* model = dynamic_cast<planner::ComparisonModel*>(Table()->GetModel());
    ASSERT_NE(model, nullptr);
    const auto cells = Cells();
    EXPECT_EQ(cells.size(), rowsBefore);
    std::size_t marked = 0;
    for (unsigned row = 0; row < model->RowCount(); ++row) {
        const std::string& name = model->NameAt(row);
        const auto found = figures.find(name);
        if (found == figures.end())
            continue;
        SCOPED_TRACE(name);
        const bool above = found->second.result.lossProbabilityMission * 100 > boundPercent;
        const std::string& cell = cells[row][planner::ComparisonModel::kDisk];
        EXPECT_EQ(cell.find(planner::kAboveBoundMark) != std::string::npos, above) << cell;
        EXPECT_EQ(cell.rfind(name, 0), 0u) << cell;
        EXPECT_EQ(model->MarksAt(row).find("above the bound") != std::string::npos, above);
        marked += above;
    }
    EXPECT_GT(marked, 0u);
    EXPECT_LT(marked, figures.size());

    // A bound out of range is named beside its field, and the table says it is not current;
    // emptied, there is no bound and no row is marked.
    TypeInto(planner::kIdMaxLoss, "150");
    EXPECT_FALSE(frame->MessageBeside(planner::Field::MaxLoss).empty());
    EXPECT_TRUE(frame->NotCurrent());
    TypeInto(planner::kIdMaxLoss, "");
    EXPECT_FALSE(frame->NotCurrent());
    for (const auto& row : Cells())
        EXPECT_EQ(row[planner::ComparisonModel::kDisk].find(planner::kAboveBoundMark), std::string::npos);
}

TEST_F(SafetyTest, SimulateFinishesInThePanelAndIsDroppedWhenAnInputChanges)
{
    OpenWithFigures();
    planner::SafetyPanel* panel = frame->Safety();
    panel->SetSimulationRuns(20000);
    Focus(planner::kIdTotal);
    TypeChar('i', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return !panel->Simulating() && !panel->SimulationText().empty(); }, 60000))
        << Text(panel->SimulationText());
    const std::string result = Text(panel->SimulationText());
    EXPECT_EQ(result.rfind("Simulated loss over the mission: ", 0), 0u) << result;
    EXPECT_NE(result.find("20000 runs"), std::string::npos) << result;
    EXPECT_EQ(result.find("cancelled"), std::string::npos) << result;

    // Another total: the result is of a plan no longer shown.
    TypeInto(planner::kIdTotal, "28");
    EXPECT_TRUE(panel->SimulationText().empty());

    // A long run, dropped as a field changes: it stops, and nothing of it comes later.
    panel->SetSimulationRuns(4000000000ULL);
    TypeChar('i', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return panel->Simulating(); }));
    TypeInto(planner::kIdSpares, "3");
    EXPECT_FALSE(panel->Simulating());
    // Once its thread has said all it will, what it said is waiting in the queue: none of it
    // may show.
    ASSERT_TRUE(WaitFor([&] { return panel->SimulationStopped(); }, 60000));
    Settle();
    EXPECT_TRUE(panel->SimulationText().empty()) << Text(panel->SimulationText());
}

// The runs and threads are the user's: read as the twin reads --simulate and --threads, a bad
// one refused before anything runs, a good one used and kept with the settings.
TEST_F(SafetyTest, TheSimulationsRunsAndThreadsAreChosenCheckedAndKept)
{
    OpenWithFigures();
    ShowHowSafePage();
    planner::SafetyPanel* panel = frame->Safety();
    EXPECT_EQ(TextOf(planner::kIdSimulationRuns), "200000");
    EXPECT_EQ(TextOf(planner::kIdSimulationThreads), std::to_string(planner::SafetyPanel::DefaultThreads()));
    EXPECT_LE(planner::SafetyPanel::DefaultThreads(), 8u);
    EXPECT_EQ(Window(planner::kIdSimulationThreads)->GetToolTipText().utf8_string(),
              std::string(planning::FindOption("threads")->help));

    const struct {
        const char* runs;
        const char* threads;
        const char* problem;
    } bad[] = {
        {"0", "2", "Runs: a whole number of runs above 0, not \"0\""},
        {"1e5", "2", "Runs: a whole number of runs above 0, not \"1e5\""},
        {"5000", "0", "Threads: a whole number of threads above 0, at most 4096, not \"0\""},
        {"5000", "5000", "Threads: a whole number of threads above 0, at most 4096, not \"5000\""},
    };
    // Typed over as a user would; the plan itself is unchanged, so nothing is recalculated.
    const auto typeOver = [this](int id, const char* text) {
        Focus(id);
        SelectAllText();
        TypeChar(WXK_DELETE);
        TypeText(text);
        EXPECT_EQ(TextOf(id), text);
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.problem);
        typeOver(planner::kIdSimulationRuns, c.runs);
        typeOver(planner::kIdSimulationThreads, c.threads);
        Focus(planner::kIdTotal);
        TypeChar('i', wxMOD_CONTROL);
        Settle();
        EXPECT_FALSE(panel->Simulating());
        // Wrapped to the panel's width.
        std::string shown = Text(panel->SimulationText());
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        EXPECT_EQ(shown, c.problem);
    }

    typeOver(planner::kIdSimulationRuns, "12000");
    typeOver(planner::kIdSimulationThreads, "3");
    Focus(planner::kIdTotal);
    TypeChar('i', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return !panel->Simulating() && !panel->SimulationText().empty(); }, 60000));
    const std::string result = Text(panel->SimulationText());
    EXPECT_NE(result.find("12000 runs"), std::string::npos) << result;
    // Kept, and read back by the next window.
    EXPECT_EQ(wxConfigBase::Get()->Read("/Simulation/Runs", wxString()), "12000");
    EXPECT_EQ(wxConfigBase::Get()->Read("/Simulation/Threads", wxString()), "3");
    frame->Destroy();
    Settle();
    Open();
    EXPECT_EQ(TextOf(planner::kIdSimulationRuns), "12000");
    EXPECT_EQ(TextOf(planner::kIdSimulationThreads), "3");
}

TEST_F(SafetyTest, CancelKeepsWhatTheSimulationReached)
{
    OpenWithFigures();
    planner::SafetyPanel* panel = frame->Safety();
    panel->SetSimulationRuns(4000000000ULL);
    panel->StartSimulation();
    ASSERT_TRUE(panel->Simulating());
    ASSERT_TRUE(WaitFor([&] { return panel->SimulatedRuns() > 0; }, 60000));
    const std::uint64_t reached = panel->SimulatedRuns();
    auto* cancel = dynamic_cast<wxButton*>(Window(planner::kIdSimulateCancel));
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(cancel->IsShown());
    wxCommandEvent click(wxEVT_BUTTON, planner::kIdSimulateCancel);
    click.SetEventObject(cancel);
    cancel->ProcessWindowEvent(click);
    ASSERT_TRUE(WaitFor([&] { return !panel->Simulating(); }, 20000));
    const std::string result = Text(panel->SimulationText());
    EXPECT_NE(result.find("cancelled"), std::string::npos) << result;
    EXPECT_EQ(result.find("4000000000 runs"), std::string::npos) << result;
    // At least the missions it had reported before the click.
    std::smatch runs;
    ASSERT_TRUE(std::regex_search(result, runs, std::regex("([0-9]+) runs"))) << result;
    EXPECT_GE(std::stoull(runs[1].str()), reached) << result;
}

} // namespace

namespace {

using namespace orvenly;

// The user's figures for a class come below a scenario's and a disk's own, above the class's
// defaults, and are kept with the settings.
TEST(ClassAssumptionsTest, AClasssOwnFiguresPlanItsDisksOnlyWhereNothingCloserGivesOne)
{
    planning::DiskCatalogue catalogue;
    planner::ClassAssumptions classes;
    classes[static_cast<std::size_t>(kDiskClassSata)].afrPercent = 3.0;
    classes[static_cast<std::size_t>(kDiskClassSata)].rebuildMBs = 80.0;

    for (const bool runGivesAfr : {false, true}) {
        SCOPED_TRACE(runGivesAfr);
        planning::Scenario values;
        values.Set("disk", "all");
        values.Set("reliability", "true");
        if (runGivesAfr)
            values.Set("afr", "2");
        const planner::Comparison shown = planner::Compare(values, catalogue, &classes);
        ASSERT_FALSE(shown.problem);
        std::size_t sata = 0;
        for (const planning::PlanRow& row : shown.rows) {
            if (!row.reliability)
                continue;
            SCOPED_TRACE(row.disk->name);
            const planning::ReliabilityAssumptions& used = row.reliability->input.assumptions;
            const std::optional<planning::ReliabilityAssumptions> defaults =
                planning::DefaultAssumptionsFor(row.disk->diskClass);
            ASSERT_TRUE(defaults);
            if (row.disk->diskClass == kDiskClassSata) {
                ++sata;
                EXPECT_EQ(used.afrPercent, runGivesAfr ? 2.0 : 3.0);
                EXPECT_EQ(used.rebuildMBs, 80.0);
            } else {
                EXPECT_EQ(used.afrPercent, runGivesAfr ? 2.0 : defaults->afrPercent);
                EXPECT_EQ(used.rebuildMBs, defaults->rebuildMBs);
            }
            EXPECT_EQ(used.ber, defaults->ber);
            // The figures are the model's for that input.
            EXPECT_EQ(row.reliability->result.lossProbabilityMission,
                      planning::ComputeReliability(row.reliability->input).lossProbabilityMission);
        }
        EXPECT_GT(sata, 0u);
    }

    // A disk's own figure over its class's.
    planning::DiskModelEntry own = catalogue.Disks().front();
    own.diskClass = kDiskClassSata;
    own.afrPercent = 0.5;
    EXPECT_EQ(planner::OptionsFor({}, own, classes).afrPercent, std::nullopt);  // the disk's, by the glue
    EXPECT_EQ(planner::OptionsFor({}, own, classes).rebuildMBs, 80.0);
}

TEST(ClassAssumptionsTest, TheEditorsFiguresReadAsTypedOrSayWhyNot)
{
    const struct {
        planner::AssumptionField field;
        const char* typed;
        std::optional<double> value;
        const char* problem;  // part of it; empty: none
    } cases[] = {
        {planner::AssumptionField::Afr, "", std::nullopt, ""},
        {planner::AssumptionField::Afr, " 2,5 ", 2.5, ""},
        {planner::AssumptionField::Afr, "100", std::nullopt, "AFR (%) for SATA: a number above 0 and below 100"},
        {planner::AssumptionField::Ber, "1e-16", 1e-16, ""},
        {planner::AssumptionField::Ber, "1", std::nullopt, "BER for SATA"},
        {planner::AssumptionField::RebuildRate, "0", std::nullopt, "Rebuild (MB/s) for SATA: a number above 0"},
        {planner::AssumptionField::RebuildRate, "fast", std::nullopt, "Rebuild (MB/s)"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.typed);
        const planner::AssumptionRead read = planner::ReadAssumption(row.field, kDiskClassSata, row.typed);
        EXPECT_EQ(read.value, row.value);
        EXPECT_EQ(read.problem.has_value(), *row.problem != '\0');
        if (read.problem) {
            EXPECT_NE(read.problem->find(row.problem), std::string::npos) << *read.problem;
        }
    }

    wxMemoryConfig config;
    planner::ClassAssumptions saved;
    saved[static_cast<std::size_t>(kDiskClassSas)].ber = 3e-16;
    saved[static_cast<std::size_t>(kDiskClassSsd)].afrPercent = 0.7;
    planner::SaveAssumptions(config, saved);
    const planner::ClassAssumptions loaded = planner::LoadAssumptions(config);
    for (std::size_t diskClass = 0; diskClass < loaded.size(); ++diskClass) {
        EXPECT_EQ(loaded[diskClass].afrPercent, saved[diskClass].afrPercent);
        EXPECT_EQ(loaded[diskClass].ber, saved[diskClass].ber);
        EXPECT_EQ(loaded[diskClass].rebuildMBs, saved[diskClass].rebuildMBs);
    }
}

} // namespace
