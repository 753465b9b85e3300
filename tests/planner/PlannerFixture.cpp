#include "tests/planner/PlannerFixture.h"

#include "tests/dialog/EventLoop.h"
#include "tests/dialog/NativeWidgets.h"
#include "tests/cli/RunCli.h"

#include "planning/plan_text.h"
#include "planning/request.h"
#include "planning/run.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dataobj.h>
#include <wx/dataview.h>
#include <wx/memconf.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <fstream>
#include <set>

namespace fs = std::filesystem;
using namespace orvenly;

const char* const kOwnDisks = R"({"disks": [
  {"name": "18TB SATA", "class": "SATA", "raw_gb": 18000, "base2_gb": 16763.8, "right_sized_gb": 16704, "price": 310},
  {"name": "José 3.8TB SSD", "class": "SSD", "raw_gb": 3840, "base2_gb": 3576.3, "right_sized_gb": 3522.1},
  {"name": "2TB SATA", "price": 95.5}
]}
)";

void PlannerFixture::SetUp()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // One folder per process too: two runs of the tests at once must not share files.
    folder = fs::temp_directory_path() /
             fs::u8path("orvenly-planner-" + std::to_string(wxGetProcessId()) + "-" +
                        test->test_suite_name() + "-" + test->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The window's size, place and recent files go nowhere but here.
    delete wxConfigBase::Set(new wxMemoryConfig);
}

void PlannerFixture::TearDown()
{
    if (frame) {
        orvenly::planner::PlannerFrame* closing = frame;
        frame->Destroy();
        frame = nullptr;
        // Deleted at the next idle time, before the next test's window opens.
        EXPECT_TRUE(WaitFor([closing] { return !wxTheApp->IsScheduledForDestruction(closing); }));
    }
    Settle();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

std::string PlannerFixture::CatalogueFile() const
{
    const auto text = (folder / "config" / "disks.json").u8string();
    return std::string(text.begin(), text.end());
}

void PlannerFixture::Open(const std::string& catalogueText)
{
    if (!catalogueText.empty()) {
        fs::create_directories(folder / "config");
        std::ofstream(fs::u8path(CatalogueFile()), std::ios::binary) << catalogueText;
    }
    planner::PlannerPaths paths;
    paths.ownCatalogue = wxString::FromUTF8(CatalogueFile());
    paths.twin = wxString::FromUTF8(CliPath());
    paths.calculator = wxS("orvenly");
    frame = new planner::PlannerFrame(paths);
    frame->Show(true);
    frame->Raise();
    ASSERT_TRUE(WaitFor([this] { return frame->IsShownOnScreen(); }));
    Settle();
}

wxWindow* PlannerFixture::Window(int id) const
{
    wxWindow* window = frame->FindWindow(id);
    EXPECT_NE(window, nullptr) << "no control " << id;
    return window;
}

wxTextEntry* PlannerFixture::Entry(int id) const
{
    wxWindow* window = Window(id);
    if (auto* combo = dynamic_cast<wxComboBox*>(window))
        return combo;
    return dynamic_cast<wxTextCtrl*>(window);
}

wxDataViewCtrl* PlannerFixture::Table() const
{
    return dynamic_cast<wxDataViewCtrl*>(Window(planner::kIdTable));
}

std::string PlannerFixture::TextOf(int id) const
{
    return Entry(id)->GetValue().utf8_string();
}

void PlannerFixture::Focus(int id)
{
    wxWindow* window = Window(id);
    // Without a window manager X sends keys to the window under the pointer.
    keys.MovePointer(frame->GetScreenRect().GetLeftTop() + wxPoint(20, 20));
    window->SetFocus();
    ASSERT_TRUE(WaitFor([this, id] { return HasKeyboardFocus(id); })) << "no focus in " << id;
}

void PlannerFixture::TypeInto(int id, const char* text)
{
    Focus(id);
    SelectAllText();
    const std::string old = TextOf(id);
    const unsigned long before = frame->RecalculationCount();
    TypeChar(WXK_DELETE);
    TypeText(text);
    // The window recalculates on every edit of a field.
    if (TextOf(id) != old) {
        EXPECT_TRUE(WaitForRecalculation(before)) << "no recalculation for \"" << text << '"';
    }
}

void PlannerFixture::PasteInto(int id, const char* text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
    wxTheClipboard->Close();
    Focus(id);
    SelectAllText();
    // Nothing pastes as nothing: emptied with one key instead.
    const std::string old = TextOf(id);
    const unsigned long before = frame->RecalculationCount();
    TypeChar(text[0] ? int{'v'} : int{WXK_DELETE}, text[0] ? wxMOD_CONTROL : wxMOD_NONE);
    // The clipboard's text may come a little after the key.
    if (WaitFor([&] { return TextOf(id) == text; }) && TextOf(id) != old) {
        EXPECT_TRUE(WaitForRecalculation(before)) << "no recalculation for \"" << text << '"';
    }
}

void PlannerFixture::ClickColumnHeader(unsigned column)
{
    wxDataViewCtrl* table = Table();
    int x = 0;
    for (unsigned i = 0; i < column; ++i) {
        if (!table->GetColumn(i)->IsHidden())
            x += table->GetColumn(i)->GetWidth();
    }
    x += table->GetColumn(column)->GetWidth() / 2;
    keys.MovePointer(table->ClientToScreen(wxPoint(x, table->FromDIP(10))));
    simulator.MouseClick();
    // Apart by more than a double click, which a header takes for something else: the toolkit
    // tells one from two clicks by the time between them alone, so this wait is of time.
    RunLoopFor(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) + 100);
}

bool PlannerFixture::HasKeyboardFocus(int id) const
{
    return native::HasKeyboardFocus(frame, Window(id));
}

bool PlannerFixture::WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    return RunLoopUntil(condition, milliseconds);
}

bool PlannerFixture::WaitForRecalculation(unsigned long before)
{
    return WaitForCountPast([this] { return frame->RecalculationCount(); }, before);
}

void PlannerFixture::Settle()
{
    RunLoopUntilIdle();
}

std::vector<std::vector<std::string>> PlannerFixture::Cells() const
{
    wxDataViewModel* model = Table()->GetModel();
    wxDataViewItemArray items;
    model->GetChildren(wxDataViewItem(), items);
    std::vector<std::vector<std::string>> rows;
    for (const wxDataViewItem& item : items) {
        std::vector<std::string> cells;
        for (unsigned column = 0; column < Table()->GetColumnCount(); ++column) {
            // The reliability figures' columns only where the table shows them; the others
            // always, as the twin's table has them.
            if (column >= orvenly::planning::ComparisonColumns().size() && Table()->GetColumn(column)->IsHidden())
                continue;
            wxVariant value;
            model->GetValue(value, item, column);
            cells.push_back(value.GetString().utf8_string());
        }
        rows.push_back(cells);
    }
    return rows;
}

std::vector<std::string> PlannerFixture::ModelsTopToBottom()
{
    // Walked with the keyboard, as a user reads the table: Home, then Down to the end.
    std::vector<std::string> models;
    Focus(planner::kIdTable);
    TypeChar(WXK_HOME);
    std::set<std::string> seen;
    for (;;) {
        const std::string name = SelectedInView();
        if (name.empty() || !seen.insert(name).second)
            break;
        models.push_back(name);
        TypeChar(WXK_DOWN);
    }
    return models;
}

std::string PlannerFixture::SelectedInView() const
{
    const wxDataViewItem item = Table()->GetSelection();
    if (!item.IsOk())
        return {};
    wxVariant value;
    Table()->GetModel()->GetValue(value, item, 0);
    return value.GetString().utf8_string();
}

std::vector<planning::PlanRow> PlannerFixture::EnginePlans(const planning::Scenario& values)
{
    // The run every face makes, with the user's own disks as the window has them.
    const planning::LoadedCatalogue own = planning::LoadCatalogue(CatalogueFile(), true);
    EXPECT_FALSE(own.error) << own.error->Text();
    planning::RunRead read = planning::ReadRun(values, nullptr, "", &own);
    EXPECT_FALSE(read.problem) << read.problem->message;
    std::vector<planning::PlanRow> rows;
    if (read.run) {
        auto catalogue = std::make_unique<planning::DiskCatalogue>(std::move(read.run->catalogue.catalogue));
        for (planning::PlanRow& row : planning::PlanEvery(read.run->request, *catalogue))
            rows.push_back(std::move(row));
        catalogues.push_back(std::move(catalogue));
    }
    return rows;
}
