// One run from options to plans: a scenario's paths from its folder, the options given over the
// scenario's, the disks a scenario carries, the messages naming where a value came from, and
// the order a table of every model is shown in.

#include "planning/files.h"
#include "planning/run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace orvenly::planning {
namespace {

namespace fs = std::filesystem;

std::string Utf8(const fs::path& path)
{
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

class RunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() /
                 fs::u8path("orvenly-run-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder / "sub" / "more");
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(folder / fs::u8path(name), std::ios::binary) << text;
        return Utf8(folder / fs::u8path(name));
    }

    fs::path folder;
};

constexpr const char* kCatalogue = R"({"disks": [{"name": "Mine 8TB", "class": "SATA", "raw_gb": 8000,
    "base2_gb": 7450.6, "right_sized_gb": 7300}, {"name": "600GB SAS", "price": 120}]})";

TEST_F(RunTest, PathsAreFromTheScenariosFolderAndStoredFromIt)
{
    const std::string scenario = Utf8(folder / "sub" / "plan.json");
    EXPECT_EQ(ResolvedPath("more/disks.json", scenario), Utf8(folder / "sub" / "more/disks.json"));
    EXPECT_EQ(ResolvedPath(Utf8(folder / "x.json"), scenario), Utf8(folder / "x.json"));
    EXPECT_EQ(ResolvedPath("disks.json", ""), "disks.json");
    const struct {
        fs::path file;
        std::string stored;
    } rows[] = {
        {folder / "sub" / "disks.json", "disks.json"},
        {folder / "sub" / "more" / "disks.json", "more/disks.json"},
        {folder / "sub" / "more" / ".." / "disks.json", "disks.json"},
        // Above or beside the scenario's folder: the whole path.
        {folder / "disks.json", Utf8((folder / "disks.json").lexically_normal())},
        {folder / "subway" / "disks.json", Utf8((folder / "subway" / "disks.json").lexically_normal())},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StoredPath(Utf8(row.file), scenario), row.stored) << Utf8(row.file);
    EXPECT_EQ(StoredPath("", scenario), "");
}

TEST_F(RunTest, TheOptionsGivenGoOverTheScenariosAndItsCatalogueIsFromItsFolder)
{
    Write("sub/more/disks.json", kCatalogue);
    const std::string scenario =
        Write("sub/plan.json", R"({"catalogue": "more/disks.json", "disk": "mine 8tb", "need": "40TB", "spares": 3})");

    RunRead read = ReadRun(Scenario(), scenario);
    ASSERT_TRUE(read.run) << CommandLineText(*read.problem);
    const planning::Run run = *read.run;  // read is used again below
    EXPECT_EQ(*run.values.Find("catalogue"), Utf8(folder / "sub" / "more/disks.json"));
    ASSERT_EQ(run.request.disks.size(), 1u);
    EXPECT_EQ(run.catalogue.catalogue.Disks()[run.request.disks[0]].name, "Mine 8TB");
    EXPECT_TRUE(run.request.plan.need);
    EXPECT_TRUE(run.breakdown);
    EXPECT_EQ(run.request.plan.spares, "3");

    // A total given replaces the scenario's question; other values given replace its values.
    Scenario given;
    given.Set("total", "30");
    given.Set("spares", "1");
    read = ReadRun(given, scenario);
    ASSERT_TRUE(read.run);
    EXPECT_FALSE(read.run->request.plan.need);
    EXPECT_EQ(read.run->request.plan.total, "30");
    EXPECT_EQ(read.run->request.plan.spares, "1");
    EXPECT_FALSE(read.run->breakdown);

    // Saved again elsewhere in the folder, the catalogue is named from there, the disks inside.
    const Scenario saved = ScenarioOfRun(run, Utf8(folder / "sub" / "more" / "again.json"));
    EXPECT_EQ(*saved.Find("catalogue"), "disks.json");
    EXPECT_FALSE(saved.Find("total"));
    EXPECT_EQ(*saved.Find("need"), "40TB");
    EXPECT_EQ(*saved.Find("raid"), "dp");  // the default, written out
    ASSERT_TRUE(saved.disks);
    EXPECT_EQ(saved.disks->size(), 2u);
}

TEST_F(RunTest, AScenarioCarriesItsDisksAndPlansTheSameAlone)
{
    Write("sub/disks.json", kCatalogue);
    Scenario given;
    given.Set("catalogue", Utf8(folder / "sub" / "disks.json"));
    given.Set("disk", "all");
    given.Set("total", "24");
    const RunRead first = ReadRun(given, "");
    ASSERT_TRUE(first.run);
    const std::string file = Utf8(folder / "sub" / "plan.json");
    ASSERT_FALSE(WriteFileAtomically(file, ScenarioText(ScenarioOfRun(*first.run, file))));

    fs::rename(folder / "sub" / "plan.json", folder / "alone.json");
    fs::remove(folder / "sub" / "disks.json");
    const RunRead alone = ReadRun(Scenario(), Utf8(folder / "alone.json"));
    ASSERT_TRUE(alone.run) << CommandLineText(*alone.problem);
    // Its catalogue, not read, is still a path from its folder when it is saved once more.
    const Scenario again = ScenarioOfRun(*alone.run, Utf8(folder / "sub" / "again.json"));
    ASSERT_TRUE(again.Find("catalogue"));
    EXPECT_EQ(*again.Find("catalogue"), Utf8((folder / "disks.json").lexically_normal()));
    const std::deque<PlanRow> before = PlanEvery(first.run->request, first.run->catalogue.catalogue);
    const std::deque<PlanRow> after = PlanEvery(alone.run->request, alone.run->catalogue.catalogue);
    ASSERT_EQ(before.size(), after.size());
    ASSERT_EQ(after.size(), DiskCatalogue().Disks().size() + 1);
    for (std::size_t index = 0; index < before.size(); ++index) {
        EXPECT_EQ(after[index].disk->name, before[index].disk->name);
        EXPECT_EQ(after[index].disk->price, before[index].disk->price);
        EXPECT_EQ(after[index].shown.usable, before[index].shown.usable);
        EXPECT_EQ(after[index].shown.raw, before[index].shown.raw);
    }
}

TEST_F(RunTest, AProblemNamesWhereTheValueCameFrom)
{
    const std::string scenario = Write("s.json", R"({"catalogue": "none.json", "raid": "5"})");
    const std::string formats = Write("f.json", R"({"format": "xml"})");
    const std::string disks = Write("d.json", R"({"disks": [{"name": "X", "class": "SATA", "raw_gb": 0,
        "base2_gb": 1, "right_sized_gb": 1}]})");
    Scenario raid;
    raid.Set("raid", "5");
    Scenario catalogue;
    catalogue.Set("catalogue", "none.json");
    const struct {
        Scenario given;
        std::string scenario;
        std::string text;  // the start of what a command line says
    } rows[] = {
        {Scenario(), scenario, "--scenario " + scenario + ": key \"catalogue\": " + Utf8(folder / "none.json") +
                                   ": cannot be read"},
        {catalogue, "", "--catalogue none.json: cannot be read"},
        {raid, "", "--raid: dp, 4 or all, not \"5\""},
        {Scenario(), formats, "--scenario " + formats + ": key \"format\": text, csv or json, not \"xml\""},
        {Scenario(), disks, "--scenario " + disks + ": disks[0] (\"X\"): raw_gb: must be a number"},
        {Scenario(), Utf8(folder / "missing.json"), "--scenario " + Utf8(folder / "missing.json") + ": cannot be read"},
    };
    for (const auto& row : rows) {
        const RunRead read = ReadRun(row.given, row.scenario);
        ASSERT_TRUE(read.problem) << row.text;
        EXPECT_FALSE(read.run);
        EXPECT_EQ(CommandLineText(*read.problem).substr(0, row.text.size()), row.text);
    }
}

TEST(DisplayOrder, FewerDisksFirstThenMoreUsableAndRowsWithoutAResultLast)
{
    const DiskCatalogue catalogue;
    Scenario values;
    values.Set("disk", "all");
    values.Set("need", "30TB");
    const RunRead read = ReadRun(values, nullptr, "");
    ASSERT_TRUE(read.run);
    const std::deque<PlanRow> rows = PlanEvery(read.run->request, read.run->catalogue.catalogue);
    const std::vector<const PlanRow*> shown = DisplayOrderOf(rows);
    ASSERT_EQ(shown.size(), rows.size());
    for (std::size_t index = 1; index < shown.size(); ++index) {
        const PlanRow& upper = *shown[index - 1];
        const PlanRow& lower = *shown[index];
        if (!HasResult(upper)) {
            EXPECT_FALSE(HasResult(lower));
            continue;
        }
        if (!HasResult(lower))
            continue;
        const std::int32_t above = upper.evaluation.counts->totalDisks;
        const std::int32_t below = lower.evaluation.counts->totalDisks;
        EXPECT_LE(above, below);
        if (above == below) {
            EXPECT_GE(upper.evaluation.totals.usableGb, lower.evaluation.totals.usableGb);
        }
    }
}

} // namespace
} // namespace orvenly::planning
