// File > Export writes the kind the name typed ends in, whatever filter is chosen, and adds the
// chosen filter's extension only to a name that ends in none of the kinds.

#include "tests/planner/PlannerFixture.h"

#include "planner/Exports.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace orvenly;
using ExportKindTest = PlannerFixture;
namespace fs = std::filesystem;

// The kind a file holds, from its first bytes.
std::string KindWritten(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string start(32, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    // A CSV file opens with the byte-order mark spreadsheets read its names by.
    if (start.rfind("\xEF\xBB\xBF", 0) == 0)
        start.erase(0, 3);
    if (start.rfind("<!DOCTYPE html>", 0) == 0)
        return "html";
    if (start.rfind("Disk,Total Disks,", 0) == 0)
        return "csv";
    if (start.rfind("<?xml", 0) == 0 || start.rfind("<svg", 0) == 0)
        return "svg";
    if (start.rfind("\x89PNG", 0) == 0)
        return "png";
    return "(unknown)";
}

TEST_F(ExportKindTest, TheKindFollowsTheNameTypedAndTheFilterOnlyANameWithoutOne)
{
    // The filters in the dialog's order: HTML, CSV, SVG, PNG.
    const struct {
        const char* typed;
        int filter;
        const char* written;
        const char* kind;
    } cases[] = {
        {"plan100.html", 3, "plan100.html", "html"},
        {"plan100.csv", 0, "plan100.csv", "csv"},
        {"PLAN100.PNG", 1, "PLAN100.PNG", "png"},
        {"plan100.Svg", 0, "plan100.Svg", "svg"},
        {"plan100", 2, "plan100.svg", "svg"},
        {"plan100", 0, "plan100.html", "html"},
        {"plan.v2", 1, "plan.v2.csv", "csv"},
        {"notes.txt", 3, "notes.txt.png", "png"},
        {"plans.html/summary", 1, "plans.html/summary.csv", "csv"},  // a folder's name is no kind
        {".csv", 0, ".csv.html", "html"},                             // a hidden file, not an extension
    };
    Open();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.typed);
        const fs::path folder = fs::u8path(Folder()) / "exports";
        fs::remove_all(folder);
        fs::create_directories(folder / "plans.html");
        wxString written;
        const std::string typed = (folder / row.typed).u8string();
        const std::optional<wxString> error =
            frame->ExportTo(wxString::FromUTF8(typed), row.filter, &written);
        ASSERT_FALSE(error) << *error;
        const fs::path expected = folder / fs::u8path(row.written);
        EXPECT_EQ(written.utf8_string(), expected.u8string());
        ASSERT_TRUE(fs::is_regular_file(expected));
        EXPECT_EQ(KindWritten(expected), row.kind);
        // That file alone: nothing beside it under the name typed.
        std::size_t files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            files += entry.is_regular_file();
        EXPECT_EQ(files, 1u);
    }
}

// The dialog's filters, as it has always offered them, and the option each kind is given by.
TEST(ExportKinds, TheDialogsFiltersAndTheOptionsComeFromTheTable)
{
    EXPECT_EQ(planner::ExportFilters(), "HTML report (*.html)|*.html|CSV table (*.csv)|*.csv|"
                                        "SVG picture (*.svg)|*.svg|PNG picture (*.png)|*.png");
    for (const planner::ExportKind& kind : planner::ExportKinds())
        EXPECT_EQ(planner::ExportKindOfName(std::string("x.") + kind.extension), &kind);
    EXPECT_EQ(planner::ExportKindOfName("x.json"), nullptr);
    EXPECT_STREQ(planner::ExportKindOfName("x.html")->option, "--export-report");
    EXPECT_STREQ(planner::ExportKindOfName("x.png")->option, "--export-png");
}

} // namespace
