// Copying: the command line copied for a row is the twin's command that shows that row's
// numbers when run in the platform's shell; the table copied as CSV is the twin's CSV.

#include "tests/planner/PlannerFixture.h"

#include "tests/cli/RunCli.h"

#include "planner/ComparisonModel.h"
#include "planning/plan_text.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace {

using namespace orvenly;
using CopyTest = PlannerFixture;
// The table's columns by name.
using Column = planner::ComparisonModel;

std::string Clipboard()
{
    std::string text;
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data))
            text = data.GetText().utf8_string();
        wxTheClipboard->Close();
    }
    return text;
}

void ClearClipboard()
{
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(wxS("-")));
        wxTheClipboard->Close();
    }
}

struct CopyCase {
    const char* amount;  // "" asks for a total instead
    const char* total;
    const char* groupSize;
    const char* model;
};

TEST_F(CopyTest, TheCopiedCommandLineShowsTheRowsNumbersWhenRun)
{
    const CopyCase cases[] = {
        {"", "24", "16", "600GB SAS"},
        {"100", "", "best", "José 3.8TB SSD"},  // a name the shell must be given whole
        {"50", "", "recommended", "18TB SATA"},  // with a price
    };
    Open();
    for (const CopyCase& copy : cases) {
        SCOPED_TRACE(copy.model);
        const bool need = copy.amount[0] != '\0';
        Focus(planner::kIdSpares);
        TypeChar(need ? 'n' : 't', wxMOD_ALT);
        TypeInto(need ? planner::kIdAmount : planner::kIdTotal, need ? copy.amount : copy.total);
        TypeInto(planner::kIdGroupSize, copy.groupSize);
        // The row picked with the keyboard, as a user would.
        Focus(planner::kIdTable);
        TypeChar(WXK_HOME);
        for (int row = 0; row < 40 && SelectedInView() != copy.model; ++row)
            TypeChar(WXK_DOWN);
        ASSERT_EQ(SelectedInView(), copy.model);
        ClearClipboard();
        TypeChar('c', wxMOD_CONTROL | wxMOD_SHIFT);
        ASSERT_TRUE(WaitFor([] { return Clipboard() != "-"; }));
        const std::string line = Clipboard();
        EXPECT_EQ(line, frame->CommandLineOfSelection().utf8_string());

        // Where the twin runs under an emulator, the emulator first.
        const CliRun run = RunShellLine(ORVENLY_CLI_LAUNCHER + line);
        ASSERT_EQ(run.status, 0) << line << "\n" << run.out;
        std::vector<std::string> cells;
        for (const auto& row : Cells()) {
            if (row[Column::kDisk] == copy.model)
                cells = row;
        }
        ASSERT_FALSE(cells.empty());
        const std::string unit = " GB";
        for (const std::string& expected :
             {"Total Raw Capacity: " + cells[Column::kRaw] + unit, "Usable Capacity: " + cells[Column::kUsable] + unit,
              "Disks: " + cells[Column::kDisks] + " = ", "RAID groups: " + cells[Column::kGroups] + " (",
              "Efficiency: " + cells[Column::kEfficiency] + " of the raw capacity"})
            EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
        if (cells[Column::kCost] != "-") {
            EXPECT_NE(run.out.find("= " + cells[Column::kCost] + ", " + cells[Column::kCostPerTb] + " per usable TB"),
                      std::string::npos) << run.out;
        }
        if (need) {
            EXPECT_NE(run.out.find("Disks needed for " + std::string(copy.amount) + " TB usable: " + cells[Column::kDisks]),
                      std::string::npos) << run.out;
        }
    }
}

TEST_F(CopyTest, TheTableCopiedAsCsvIsTheTwinsInTheOrderShown)
{
    Open();
    TypeInto(planner::kIdTotal, "30");
    ClearClipboard();
    wxCommandEvent copy(wxEVT_MENU, planner::kIdCopyTableCsv);
    frame->ProcessWindowEvent(copy);
    const std::string copied = Clipboard();

    // The twin's CSV for every model, its rows in the order the table shows them.
    const CliRun twin = RunCli({"--disk", "all", "--total", "30", "--format", "csv", "--catalogue", CatalogueFile()});
    ASSERT_EQ(twin.status, 0) << twin.out;
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < twin.out.size();) {
        const std::size_t end = twin.out.find('\n', start);
        lines.push_back(twin.out.substr(start, end - start + 1));
        start = end + 1;
    }
    std::string expected = lines.front();
    for (const std::string& model : ModelsTopToBottom()) {
        for (const std::string& line : lines) {
            if (line.compare(0, planning::CsvField(model).size() + 1, planning::CsvField(model) + ",") == 0)
                expected += line;
        }
    }
    EXPECT_EQ(copied, expected);
}

} // namespace
