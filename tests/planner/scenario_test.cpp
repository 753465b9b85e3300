// Scenarios: what the window saves, the twin plans the same; opening it again gives the same
// fields and table; the title names the file and marks unsaved changes; changes are not lost
// without a question; a scenario written by hand in the twin's forms opens as the twin reads it.

#include "tests/planner/PlannerFixture.h"

#include "tests/cli/RunCli.h"

#include "planner/Desktop.h"
#include "planning/plan_text.h"
#include "planning/files.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/testing.h>

#include <fstream>

namespace {

using namespace orvenly;
using ScenarioTest = PlannerFixture;

// The twin's CSV of every model it plans keeps catalogue order, as the window's rows are held.
std::string CatalogueOrderCsv(const planner::Comparison& shown)
{
    std::vector<const planning::PlanRow*> rows;
    for (const planning::PlanRow& row : shown.rows)
        rows.push_back(&row);
    return planning::PlanCsv(rows, shown.inputs);
}

void Menu(wxWindow* frame, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    frame->ProcessWindowEvent(command);
}

TEST_F(ScenarioTest, SavedThenOpenedGivesTheSameInputsAndTableAndTheTwinPlansTheSame)
{
    Open();
    EXPECT_EQ(frame->GetTitle(), planner::WindowTitle(wxS("Untitled"), false));
    Focus(planner::kIdTotal);
    TypeChar('n', wxMOD_ALT);
    TypeInto(planner::kIdAmount, "80");
    Focus(planner::kIdRaid);
    TypeChar(WXK_DOWN);
    TypeInto(planner::kIdSpares, "3");
    TypeInto(planner::kIdGroupSize, "Recommended");
    Focus(planner::kIdUnit);
    TypeChar(WXK_DOWN);
    Settle(50);
    EXPECT_EQ(frame->GetTitle(), planner::WindowTitle(wxS("Untitled"), true));
    const auto table = Cells();

    const std::string file = Folder() + "/plan.json";
    // What File > Save As does with the name its dialog gives.
    ASSERT_FALSE(frame->SaveScenario(wxString::FromUTF8(file)));
    EXPECT_EQ(frame->GetTitle(), planner::WindowTitle(wxS("plan.json"), false));
    const planning::ScenarioRead saved = planning::ReadScenario(file);
    ASSERT_TRUE(saved.scenario) << saved.error;
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"need", "80TB"}, {"raid", "4"}, {"spares", "3"}, {"group-size", "recommended"}, {"unit", "TB"}}) {
        ASSERT_TRUE(saved.scenario->Find(key)) << key;
        EXPECT_EQ(*saved.scenario->Find(key), value) << key;
    }
    EXPECT_FALSE(saved.scenario->Find("total"));

    // The twin, given the file, plans what the window shows.
    const CliRun twin = RunCli({"--scenario", file, "--format", "csv"});
    EXPECT_EQ(twin.status, 0) << twin.out;
    EXPECT_EQ(twin.out, CatalogueOrderCsv(frame->Shown()));

    // Changed, then opened again: the question first, and the saved inputs back.
    TypeInto(planner::kIdSpares, "4");
    EXPECT_TRUE(frame->IsModified());
    // File > Open asks first; the file is then opened as the menu opens what its dialog gives.
    wxTEST_DIALOG(Menu(frame, wxID_OPEN), wxExpectModal<wxMessageDialog>(wxID_NO),
                  wxExpectModal<wxFileDialog>(wxString::FromUTF8(file), wxID_CANCEL));
    EXPECT_EQ(TextOf(planner::kIdSpares), "4");
    ASSERT_FALSE(frame->OpenScenario(wxString::FromUTF8(file)));
    EXPECT_EQ(TextOf(planner::kIdSpares), "3");
    EXPECT_EQ(TextOf(planner::kIdAmount), "80");
    EXPECT_EQ(TextOf(planner::kIdGroupSize), "Recommended");
    EXPECT_EQ(Cells(), table);
    EXPECT_FALSE(frame->IsModified());
    EXPECT_EQ(frame->GetTitle(), planner::WindowTitle(wxS("plan.json"), false));
}

TEST_F(ScenarioTest, AScenarioInTheTwinsOwnFormsOpensAsTheTwinReadsIt)
{
    Open();
    // A bare amount in the unit of the totals, numbers as numbers, a word in capitals.
    const std::string file = Folder() + "/by-hand.json";
    std::ofstream(file) << R"({"disk": "2tb sata", "need": 40, "unit": "TB", "group-size": "BEST", "spares": 1})";
    ASSERT_FALSE(frame->OpenScenario(wxString::FromUTF8(file)));
    EXPECT_EQ(static_cast<wxChoice*>(Window(planner::kIdDisk))->GetStringSelection(), "2TB SATA");
    EXPECT_EQ(TextOf(planner::kIdAmount), "40");
    EXPECT_EQ(static_cast<wxChoice*>(Window(planner::kIdAmountUnit))->GetStringSelection(), "TB");
    EXPECT_EQ(TextOf(planner::kIdGroupSize), "Best");
    EXPECT_EQ(TextOf(planner::kIdSpares), "1");
    const CliRun twin = RunCli({"--scenario", file, "--format", "csv", "--catalogue", CatalogueFile()});
    EXPECT_EQ(twin.status, 0) << twin.out;
    EXPECT_EQ(twin.out, CatalogueOrderCsv(frame->Shown()));
}

TEST_F(ScenarioTest, AScenarioTheTwinWouldRefuseIsNotOpened)
{
    Open();
    const auto table = Cells();
    const struct {
        const char* text;
        const char* said;  // part of the reason given
    } cases[] = {
        {R"({"raid": "5"})", "key \"raid\": dp or 4, not \"5\""},
        {R"({"disk": "no such disk"})", "key \"disk\": no disk model is named"},
        {R"({"catalogue": "missing.json"})", "key \"catalogue\""},
        {R"({"colour": "red"})", "not an option of a scenario"},
        {"{", "not JSON"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.text);
        const std::string file = Folder() + "/bad.json";
        std::ofstream(file) << bad.text;
        const std::optional<wxString> error = frame->OpenScenario(wxString::FromUTF8(file));
        ASSERT_TRUE(error);
        EXPECT_NE(error->utf8_string().find(file), std::string::npos) << *error;
        EXPECT_NE(error->utf8_string().find(bad.said), std::string::npos) << *error;
        EXPECT_EQ(Cells(), table);
        EXPECT_EQ(frame->GetTitle(), planner::WindowTitle(wxS("Untitled"), false));
    }
}

TEST_F(ScenarioTest, UnsavedChangesAreNotLostWithoutAQuestion)
{
    Open();
    TypeInto(planner::kIdSpares, "1");
    ASSERT_TRUE(frame->IsModified());
    wxTEST_DIALOG(frame->Close(), wxExpectModal<wxMessageDialog>(wxID_CANCEL));
    Settle(50);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame));

    // Back to what it was: nothing to lose, so no question.
    TypeInto(planner::kIdSpares, "2");
    EXPECT_FALSE(frame->IsModified());
    EXPECT_EQ(frame->GetTitle(), planner::WindowTitle(wxS("Untitled"), false));
    TypeInto(planner::kIdSpares, "1");
    wxTEST_DIALOG(frame->Close(), wxExpectModal<wxMessageDialog>(wxID_NO));
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame));
    frame = nullptr;
}

// File > New asks before changes are lost, then starts over from the defaults as the window
// opens, untitled.
TEST_F(ScenarioTest, NewStartsOverFromTheDefaultsAfterTheQuestion)
{
    Open();
    const auto opened = Cells();
    const std::string file = Folder() + "/plan.json";
    TypeInto(planner::kIdSpares, "3");
    ASSERT_FALSE(frame->SaveScenario(wxString::FromUTF8(file)));
    TypeInto(planner::kIdTotal, "40");
    ASSERT_TRUE(frame->IsModified());

    wxTEST_DIALOG(Menu(frame, wxID_NEW), wxExpectModal<wxMessageDialog>(wxID_CANCEL));
    EXPECT_EQ(TextOf(planner::kIdTotal), "40");
    EXPECT_EQ(frame->GetTitle(), planner::WindowTitle(wxS("plan.json"), true));

    wxTEST_DIALOG(Menu(frame, wxID_NEW), wxExpectModal<wxMessageDialog>(wxID_NO));
    EXPECT_EQ(TextOf(planner::kIdSpares), "2");
    EXPECT_EQ(Cells(), opened);
    EXPECT_FALSE(frame->IsModified());
    EXPECT_EQ(frame->GetTitle(), planner::WindowTitle(wxS("Untitled"), false));
    // The file saved before is left as it was.
    const planning::ScenarioRead saved = planning::ReadScenario(file);
    ASSERT_TRUE(saved.scenario) << saved.error;
    ASSERT_TRUE(saved.scenario->Find("spares"));
    EXPECT_EQ(*saved.scenario->Find("spares"), "3");
}

} // namespace
