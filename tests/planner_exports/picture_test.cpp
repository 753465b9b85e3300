// The capacity picture drawn in process: sharp at scale 1 and 2 (every bar's edge goes from its
// outline to the background from one device pixel to the next), cheap to repaint, its PNG export
// the same pixels, and the table beside it holding the same texts as every input changes.

#include "planner/CapacityPicture.h"
#include "planner/CapacityTable.h"
#include "planner/ChartLook.h"
#include "planner/ExportCommand.h"
#include "planner/Exports.h"
#include "planning/catalogue.h"
#include "planning/files.h"
#include "planning/plan_text.h"
#include "planning/plan.h"
#include "tests/planner_exports/picture_checks.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include <algorithm>
#include <string>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

namespace planning = orvenly::planning;
using orvenly::planner::ToColour;

const planning::DiskCatalogue& Catalogue()
{
    static const planning::DiskCatalogue catalogue;
    return catalogue;
}

planning::PlanRow RowFor(const std::string& disk, const std::string& total, int unit = 0,
                         const std::string& groupSize = "14")
{
    planning::PlanInputs inputs;
    inputs.total = total;
    inputs.unitSelection = unit;
    inputs.groupSize = groupSize;
    return planning::Plan(inputs, *Catalogue().Find(disk));
}

std::string Utf8(const wxString& text)
{
    return text.utf8_str().data();
}


class PictureTest : public ::testing::Test
{
protected:
    PictureTest()
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Picture"));
        picture = new CapacityPicture(frame);
        table = new CapacityTable(frame);
    }
    ~PictureTest() override { frame->Destroy(); }

    wxFrame* frame = nullptr;
    CapacityPicture* picture = nullptr;
    CapacityTable* table = nullptr;
};

TEST_F(PictureTest, RendersSharpAtScaleOneAndTwo)
{
    const planning::PlanRow row = RowFor("2TB SATA", "107");
    picture->SetBreakdown(&row);
    const wxSize natural = picture->NaturalSize();
    EXPECT_GT(natural.x, 400);
    EXPECT_GT(natural.y, 200);
    for (const double scale : {1.0, 2.0}) {
        std::optional<planning::ChartLayout> layout;
        const wxImage image = picture->Render(natural, scale, &layout).ConvertToImage();
        ASSERT_TRUE(layout);
        EXPECT_EQ(image.GetWidth(), static_cast<int>(natural.x * scale));
        EXPECT_EQ(image.GetHeight(), static_cast<int>(natural.y * scale));
        EXPECT_LE(layout->width, natural.x);
        EXPECT_LE(layout->height, natural.y);
        ExpectSharpEdges([&](int x, int y) {
            return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
        }, *picture->Chart(), *layout, scale);
    }
}

// One frame at 60 Hz, where the build runs natively. Under an emulator (Wine's GDI+ is its own
// software renderer, and each paint goes out to the X server) and under the sanitizers the
// times are printed only.
bool WithinAFrame(double milliseconds)
{
    return milliseconds < 16.0 || std::getenv("ORVENLY_EMULATED_TIMES") != nullptr;
}

TEST_F(PictureTest, RepaintsWellWithinAFrame)
{
    const planning::PlanRow row = RowFor("2TB SATA", "107");
    picture->SetBreakdown(&row);
    const wxSize natural = picture->NaturalSize();
    for (const double scale : {1.0, 2.0}) {
        std::vector<double> times;
        for (int run = 0; run < 31; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const wxBitmap bitmap = picture->Render(natural, scale);
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ASSERT_TRUE(bitmap.IsOk());
        }
        std::sort(times.begin(), times.end());
        std::printf("repaint of %dx%d at scale %g: median %.2f ms, slowest %.2f ms\n", natural.x,
                    natural.y, scale, times[times.size() / 2], times.back());
        EXPECT_PRED1(WithinAFrame, times[times.size() / 2]) << "scale " << scale;
    }

    // On the screen, through the window's own paint.
    picture->SetClientSize(picture->FromDIP(natural));
    frame->Show();
    for (int wait = 0; wait < 100 && !picture->PaintedLayout(); ++wait) {
        wxYield();
        wxMilliSleep(10);
    }
    int paints = 0;
    picture->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    std::vector<double> times;
    for (int run = 0; run < 31; ++run) {
        const auto start = std::chrono::steady_clock::now();
        picture->Refresh(false);
        picture->Update();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    ASSERT_TRUE(picture->PaintedLayout());
    EXPECT_EQ(paints, 31);
    std::sort(times.begin(), times.end());
    std::printf("repaint on the screen: median %.2f ms, slowest %.2f ms\n", times[times.size() / 2], times.back());
    EXPECT_PRED1(WithinAFrame, times[times.size() / 2]);
}

TEST_F(PictureTest, FollowsEveryRowItIsGivenAndSaysWhyWhereThereIsNoPicture)
{
    const planning::PlanRow first = RowFor("2TB SATA", "107");
    const planning::PlanRow second = RowFor("600GB SAS", "24", 1, "best");
    const planning::PlanRow bad = RowFor("600GB SAS", "x");
    const planning::PlanRow wrapped = RowFor("600GB SAS", "-2147483648");
    for (const planning::PlanRow* row : {&first, &second, &bad, &wrapped, &first,
                                         static_cast<const planning::PlanRow*>(nullptr)}) {
        picture->SetBreakdown(row);
        table->SetBreakdown(row);
        const std::optional<planning::CapacityChart> expected =
            row ? planning::ChartOf(*row) : std::nullopt;
        ASSERT_EQ(picture->Chart().has_value(), expected.has_value());
        const std::size_t steps = expected ? expected->steps.size() : 0;
        ASSERT_EQ(table->GetItemCount(), static_cast<int>(steps));
        for (std::size_t index = 0; index < steps; ++index) {
            const planning::ChartStep& step = expected->steps[index];
            EXPECT_EQ(picture->Chart()->steps[index].amount, step.amount);
            const int line = static_cast<int>(index);
            EXPECT_EQ(Utf8(table->GetTextValue(line, 0)), step.label);
            EXPECT_EQ(Utf8(table->GetTextValue(line, 1)), step.amount);
            EXPECT_EQ(Utf8(table->GetTextValue(line, 2)), step.share);
        }
        if (expected) {
            EXPECT_EQ(Utf8(table->GetColumn(1)->GetTitle()), "Amount (" + expected->unit + ")");
        }
    }
    EXPECT_EQ(Utf8(table->GetColumn(1)->GetTitle()), "Amount");

    // A row without a result: a note in the picture's text colour, and no bars.
    picture->SetBreakdown(&bad);
    const wxImage note = picture->Render(wxSize(400, 60), 1).ConvertToImage();
    const planning::ChartPalette palette = orvenly::planner::SystemChartPalette();
    const wxColour disks = ToColour(palette.fill[static_cast<std::size_t>(planning::ChartTone::Disks)]);
    int text = 0;
    int bars = 0;
    for (int y = 0; y < note.GetHeight(); ++y) {
        for (int x = 0; x < note.GetWidth(); ++x) {
            const wxColour c(note.GetRed(x, y), note.GetGreen(x, y), note.GetBlue(x, y));
            text += c == ToColour(palette.text);
            bars += c == disks && disks != ToColour(palette.background);
        }
    }
    EXPECT_GT(text, 20);
    EXPECT_EQ(bars, 0);
}

// Narrower than its texts, the picture cuts some with an ellipsis; each cut text shows whole under
// the pointer, and a screen reader is given every text whole.
TEST_F(PictureTest, ACutTextIsWholeUnderThePointerAndToAScreenReader)
{
    const planning::PlanRow row = RowFor("4TB SATA X477A", "2147483647");
    picture->SetBreakdown(&row);
    const wxSize natural = picture->NaturalSize();
    frame->SetClientSize(picture->FromDIP(wxSize(picture->LeastWidth() * 3 / 4, natural.y)));
    picture->SetSize(frame->GetClientSize());
    frame->Show();
    for (int wait = 0; wait < 200 && !picture->PaintedLayout(); ++wait) {
        wxYield();
        wxMilliSleep(10);
    }
    ASSERT_TRUE(picture->PaintedLayout());
    const planning::ChartLayout& layout = *picture->PaintedLayout();
    int cut = 0;
    for (const planning::ChartText* text : layout.Texts()) {
        const wxPoint middle(static_cast<int>(text->box.x + text->box.width / 2),
                             static_cast<int>(text->box.y + text->box.height / 2));
        if (text->Elided()) {
            ++cut;
            EXPECT_EQ(Utf8(picture->WholeTextAt(middle)), text->whole);
        } else if (!text->text.empty()) {
            EXPECT_EQ(Utf8(picture->WholeTextAt(middle)), "") << text->text;
        }
    }
    EXPECT_GE(cut, 3);
    // The figures are whole: the labels gave way for them.
    for (const planning::ChartRowLayout& shown : layout.rows)
        EXPECT_FALSE(shown.amount.Elided()) << shown.amount.whole;

#ifdef __WXGTK__
    const char* description =
        atk_object_get_description(gtk_widget_get_accessible(static_cast<GtkWidget*>(picture->GetHandle())));
    ASSERT_NE(description, nullptr);
    for (const planning::ChartText* text : layout.Texts())
        EXPECT_NE(std::string(description).find(text->whole), std::string::npos) << text->whole;
#endif
    frame->Hide();
}

TEST_F(PictureTest, PngExportHoldsThePictureAtTwiceItsSize)
{
    const planning::PlanRow row = RowFor("2TB SATA", "107");
    picture->SetBreakdown(&row);
    const wxSize natural = picture->NaturalSize();
    const wxString path = wxFileName::CreateTempFileName(wxS("orvenly-picture"));
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(orvenly::planner::ExportPng(Utf8(path), row), std::nullopt);

    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image;
    ASSERT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetWidth(), 2 * natural.x);
    EXPECT_EQ(image.GetHeight(), 2 * natural.y);
    const wxImage rendered = picture->Render(natural, 2).ConvertToImage();
    ASSERT_EQ(rendered.GetWidth(), image.GetWidth());
    EXPECT_EQ(std::memcmp(rendered.GetData(), image.GetData(), 3u * image.GetWidth() * image.GetHeight()), 0);

    // Nothing to picture, or nowhere to write: an error, and the file as it was.
    const planning::PlanRow bad = RowFor("600GB SAS", "x");
    EXPECT_NE(orvenly::planner::ExportPng(Utf8(path), bad), std::nullopt);
    EXPECT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_PNG));
    EXPECT_NE(orvenly::planner::ExportPng(Utf8(path) + "-missing/picture.png", row), std::nullopt);
    wxRemoveFile(path);
}

// The planner's export command, here with the toolkit running, as the planner runs it from its
// window's process: every file written, each whole; a bad command line or scenario is a usage
// error, a file that cannot be written its own status.
TEST(ExportCommand, WritesEveryFileOrSaysWhy)
{
    const std::string base = Utf8(wxFileName::CreateTempFileName(wxS("orvenly-export")));
    ASSERT_FALSE(base.empty());
    const std::string scenario = base + "-scenario.json";
    ASSERT_EQ(planning::WriteFileAtomically(
                  scenario, R"({"disk": "all", "total": "24", "spares": "2", "root": "3"})"),
              std::nullopt);
    const std::string report = base + ".html";
    const std::string csv = base + ".csv";
    const std::string svg = base + ".svg";
    const std::string png = base + ".png";
    using orvenly::planner::RunExportCommand;
    EXPECT_EQ(RunExportCommand({"orvenly-planner", "--scenario", scenario, "--export-report", report,
                                "--export-csv=" + csv, "--export-svg", svg, "--export-png", png}),
              std::optional<int>(0));
    const auto read = [](const std::string& path) {
        return planning::ReadWholeFile(path).contents.value_or("");
    };
    EXPECT_EQ(read(report).rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(read(report).find("</html>"), std::string::npos);
    EXPECT_EQ(read(svg).rfind("<?xml", 0), 0u);
    // Every model, fewest disks first (then more usable): the table's rows.
    const std::string table = read(csv);
    EXPECT_EQ(table.rfind(std::string(planning::kCsvFileStart) + planning::PlanCsvHeader(orvenly::OutputUnit::Gb), 0), 0u);
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 1 + static_cast<long>(Catalogue().Disks().size()));
    wxImage image;
    EXPECT_TRUE(image.LoadFile(wxString::FromUTF8(png), wxBITMAP_TYPE_PNG));

    EXPECT_EQ(RunExportCommand({"orvenly-planner"}), std::nullopt);
    EXPECT_EQ(RunExportCommand({"orvenly-planner", "--scenario", scenario}), std::nullopt);
    EXPECT_EQ(RunExportCommand({"orvenly-planner", "--export-csv", csv, "--colour", "red"}),
              std::optional<int>(2));
    EXPECT_EQ(RunExportCommand({"orvenly-planner", "--export-csv"}), std::optional<int>(2));
    EXPECT_EQ(RunExportCommand({"orvenly-planner", "--scenario", base + "-none.json", "--export-csv", csv}),
              std::optional<int>(2));
    EXPECT_EQ(RunExportCommand({"orvenly-planner", "--export-csv", base + "-none/plan.csv"}),
              std::optional<int>(3));
    EXPECT_EQ(read(csv), table);  // untouched by the failures

    for (const std::string& file : {scenario, report, csv, svg, png, base})
        wxRemoveFile(wxString::FromUTF8(file));
}

} // namespace
