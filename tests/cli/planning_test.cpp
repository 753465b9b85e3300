// The twin's planning as a user runs it: disks needed for a target, every model side by side,
// disks of one's own and saved scenarios. Every answer is a calculation a single run prints.

#include "tests/cli/CliJson.h"
#include "tests/cli/RunCli.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class CliPlanning : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A folder outside ASCII, as a user's profile folder may be.
        folder = fs::temp_directory_path() / fs::u8path("orvenly-José-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string PathOf(const std::string& name) const { return (folder / fs::u8path(name)).u8string(); }

    std::string WriteFile(const std::string& name, const std::string& text) const
    {
        std::ofstream(folder / fs::u8path(name), std::ios::binary) << text;
        return PathOf(name);
    }

    std::string ReadFile(const std::string& name) const
    {
        std::ifstream in(folder / fs::u8path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path folder;
};

// The answer is printed as a single run with that total and size prints it, the breakdown after.
TEST_F(CliPlanning, NeedPrintsTheSingleRunAtTheAnswer)
{
    const std::vector<std::string> common{"--disk", "2TB SATA", "--raid", "4", "--spares", "1"};
    for (const char* groupSize : {"7", "recommended", "best"}) {
        const CliRun planned = RunCli(Joined(common, {"--need", "50 tb", "--group-size", groupSize}));
        ASSERT_EQ(planned.status, 0) << planned.out;
        const std::string total = JsonAt(RunCli(Joined(common, {"--need", "50TB", "--group-size", groupSize,
                                                                "--format", "json"})).out,
                                         "/total_disks");
        const std::string size = JsonAt(RunCli(Joined(common, {"--need", "50TB", "--group-size", groupSize,
                                                               "--format", "json"})).out,
                                        "/raid_group_size");
        ASSERT_FALSE(total.empty() || total == "null") << planned.out;
        const CliRun single = RunCli(Joined(common, {"--total", total, "--group-size", size}));
        EXPECT_EQ(planned.out.substr(0, single.out.size()), single.out) << groupSize;
        EXPECT_NE(planned.out.find("Disks needed for 50 TB usable: " + total + " (RAID-group size " + size),
                  std::string::npos)
            << planned.out;
        // One disk fewer does not give the amount.
        const CliRun fewer = RunCli(Joined(common, {"--total", std::to_string(std::stoi(total) - 1),
                                                   "--group-size", size, "--unit", "TB", "--format", "json"}));
        EXPECT_LT(std::stod(JsonAt(fewer.out, "/usable_capacity/value")), 50.0) << groupSize;
    }
}

TEST_F(CliPlanning, AnUnreachableTargetIsOneSentenceAndStatusOne)
{
    const CliRun run = RunCli({"--need", "1", "--group-size", "1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(LinesOf(run.out).size(), 1u) << run.out;
    EXPECT_EQ(run.out.rfind("No total up to 2,147,483,647 disks reaches 1 GB usable", 0), 0u) << run.out;

    const CliRun reserve = RunCli({"--need", "1", "--wafl-reserve", "100", "--format", "json"});
    EXPECT_EQ(reserve.status, 1);
    EXPECT_EQ(JsonAt(reserve.out, "/message"),
              "\"No number of disks gives usable capacity: a WAFL Reserve of 100 % leaves none.\"");
    EXPECT_EQ(JsonAt(reserve.out, "/total_disks"), "null");
    // A bad input is the dialog's message, as in a single run.
    const CliRun bad = RunCli({"--need", "1", "--spares", "x"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(LinesOf(bad.out).front(), "Invalid Spare Disks Value");
}

TEST_F(CliPlanning, PlanningUsageErrorsGiveStatusTwo)
{
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--need", "100TB", "--total", "40"}, {"--need", "0"}, {"--need", "-5"},
             {"--need", "12 PB"}, {"--need", "1e3"}, {"--need", ""}, {"--disk", "all", "--total", "3..5"},
             {"--group-size", "best", "--raid", "5"}, {"--disk", "8TB NVMe"},
             {"--scenario", PathOf("missing.json")}}) {
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.status, 2) << arguments[0] << " " << arguments[1] << ": " << run.out;
    }
    const CliRun nearest = RunCli({"--disk", "4TB SATA"});
    EXPECT_NE(nearest.out.find("the nearest are \"4TB SATA X477A\", \"4TB SATA X480A\""), std::string::npos)
        << nearest.out;
}

// Case and blanks do not matter where a user would not expect them to.
TEST_F(CliPlanning, OptionsTakeAnyCase)
{
    const CliRun canonical = RunCli({"--disk", "72 GB FC", "--unit", "TB", "--raid", "dp",
                                     "--basis", "recommended", "--format", "json"});
    const CliRun loose = RunCli({"--disk", "72gbfc", "--unit", "tb", "--raid", "DP",
                                 "--basis", "Recommended", "--format", "JSON"});
    EXPECT_EQ(canonical.status, 0);
    EXPECT_EQ(loose.out, canonical.out);
}

TEST_F(CliPlanning, EveryModelSideBySide)
{
    const std::vector<std::string> need{"--disk", "all", "--need", "100TB", "--group-size", "best"};
    const CliRun json = RunCli(Joined(need, {"--format", "json"}));
    ASSERT_EQ(json.status, 0) << json.out;
    const std::vector<std::string> rows = JsonElements(json.out);
    ASSERT_EQ(rows.size(), 18u);

    // Catalogue order in JSON and CSV; each row is the single run for its model, digit for digit.
    const CliRun list = RunCli({"--list-disks"});
    const std::vector<std::string> listed = LinesOf(list.out);
    const CliRun csv = RunCli(Joined(need, {"--format", "csv"}));
    const std::vector<std::string> csvLines = LinesOf(csv.out);
    ASSERT_EQ(csvLines.size(), 19u);
    EXPECT_EQ(csvLines.front().substr(0, csvLines.front().find(",Total Raw")),
              "Disk,Total Disks,RAID Group Size,RAID Groups,Spare Disks,Root Disks,Parity Disks,Data Disks");
    EXPECT_NE(csvLines.front().find("Usable Capacity (GB)"), std::string::npos);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string disk = JsonAt(rows[i], "/disk");
        EXPECT_EQ(disk, "\"" + listed[i + 1].substr(0, listed[i + 1].find("  ")) + "\"");
        const std::string name = disk.substr(1, disk.size() - 2);
        const CliRun one = RunCli({"--disk", name, "--need", "100TB", "--group-size", "best", "--format", "json"});
        EXPECT_EQ(JsonAt(one.out, ""), rows[i]) << name;
        // Plain numbers a spreadsheet can sum: the usable capacity without its unit.
        const std::string usable = JsonAt(rows[i], "/usable_capacity/text");
        EXPECT_NE(csvLines[i + 1].find("," + usable.substr(1, usable.find(' ') - 1) + ","), std::string::npos)
            << csvLines[i + 1];
    }

    // The text table: fewest disks first, then more usable capacity.
    const CliRun text = RunCli(need);
    const std::vector<std::string> table = LinesOf(text.out);
    ASSERT_EQ(table.size(), 2u + 18u) << text.out;
    std::vector<std::pair<long, double>> order;
    for (std::size_t line = 2; line < table.size(); ++line) {
        std::istringstream words(table[line].substr(table[line].find("  ")));
        long disks = 0, groups = 0;
        double raw = 0, usable = 0;
        words >> disks >> groups >> raw >> usable;
        order.emplace_back(disks, -usable);
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << text.out;
}

TEST_F(CliPlanning, DisksOfOnesOwnWorkEverywhereANameDoes)
{
    const std::string catalogue = WriteFile("disks.json", R"({"disks": [
        {"name": "Café 18TB SATA", "class": "sata", "raw_gb": 18000, "base2_gb": 16763.8,
         "right_sized_gb": 16704.0, "price": 310},
        {"name": "600GB SAS", "price": 120}]})");
    const CliRun list = RunCli({"--catalogue", catalogue, "--list-disks"});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(LinesOf(list.out).size(), 1u + 19u) << list.out;
    EXPECT_NE(list.out.find("Café 18TB SATA"), std::string::npos);

    const CliRun run = RunCli({"--catalogue", catalogue, "--disk", "café 18tb sata", "--need", "1 PB"});
    EXPECT_EQ(run.status, 2) << "a petabyte is not a unit here";
    const CliRun own = RunCli({"--catalogue", catalogue, "--disk", "CAFÉ 18TB SATA", "--need", "500 TB",
                               "--format", "json"});
    ASSERT_EQ(own.status, 0) << own.out;
    EXPECT_EQ(JsonAt(own.out, "/disk"), "\"Café 18TB SATA\"");
    // Its class is what the file says, so the SATA rules apply.
    EXPECT_EQ(JsonAt(own.out, "/recommended_rg_sizes/text"), "\"Default - 14 , Max - 20 , Min - 3\"");
    EXPECT_EQ(JsonAt(own.out, "/price/per_disk"), "310.0");
    const std::string total = JsonAt(own.out, "/total_disks");
    EXPECT_EQ(JsonAt(own.out, "/price/total"), std::to_string(310 * std::stoi(total)) + ".0");

    // A price for a built-in model joins it.
    const CliRun priced = RunCli({"--catalogue", catalogue, "--disk", "600GB SAS", "--breakdown", "--format", "json"});
    EXPECT_EQ(JsonAt(priced.out, "/price/total"), "1680.0");

    // A bad file names the file, the entry and the field, and nothing runs.
    const std::string bad = WriteFile("bad.json", R"({"disks": [{"name": "X", "class": "SATA", "raw_gb": -1,
        "base2_gb": 1, "right_sized_gb": 1}]})");
    const CliRun refused = RunCli({"--catalogue", bad});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.out.find(bad + ": disks[0] (\"X\"): raw_gb: must be a number of GB above zero"),
              std::string::npos)
        << refused.out;
}

TEST_F(CliPlanning, AScenarioSavedAndReadBackIsTheIdenticalRun)
{
    const std::string scenario = PathOf("plan.json");
    const std::vector<std::string> arguments{"--disk", "900gb sas", "--need", "20 TB", "--spares", "3",
                                             "--group-size", "best", "--wafl-reserve", "5", "--unit", "tb"};
    const CliRun saved = RunCli(Joined(arguments, {"--save-scenario", scenario}));
    ASSERT_EQ(saved.status, 0) << saved.out;
    const CliRun direct = RunCli(arguments);
    EXPECT_EQ(saved.out, direct.out) << "saving still runs";
    const CliRun replayed = RunCli({"--scenario", scenario});
    EXPECT_EQ(replayed.out, direct.out);
    EXPECT_EQ(JsonAt(ReadFile("plan.json"), "/need"), "\"20 TB\"");
    EXPECT_EQ(JsonAt(ReadFile("plan.json"), "/total"), "");

    // The command line overrides the scenario, a total replacing its amount.
    const CliRun overridden = RunCli({"--scenario", scenario, "--total", "40"});
    EXPECT_EQ(overridden.out, RunCli({"--disk", "900gb sas", "--total", "40", "--spares", "3",
                                      "--group-size", "best", "--wafl-reserve", "5", "--unit", "tb"})
                                  .out);

    // A bad key is a usage error that names it.
    const std::string bad = WriteFile("bad.json", R"({"spares": "2", "colour": "blue"})");
    const CliRun refused = RunCli({"--scenario", bad});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.out.find("key \"colour\""), std::string::npos) << refused.out;
    // A scenario from a file that said "raid": "5" names where the bad value came from.
    const std::string badValue = WriteFile("raid.json", R"({"raid": "5"})");
    const CliRun wrongRaid = RunCli({"--scenario", badValue});
    EXPECT_EQ(wrongRaid.status, 2);
    EXPECT_NE(wrongRaid.out.find("key \"raid\": dp, 4 or all, not \"5\""), std::string::npos) << wrongRaid.out;

    // A scenario that cannot be written whole leaves what is there.
    fs::create_directory(folder / "taken");
    const CliRun unwritable = RunCli(Joined(arguments, {"--save-scenario", PathOf("taken")}));
    EXPECT_EQ(unwritable.status, 3) << unwritable.out;
    EXPECT_TRUE(fs::is_directory(folder / "taken"));
}

// A path inside a scenario is from the scenario's folder, whatever folder the twin runs in; a
// scenario the twin saves names its catalogue from its own folder and carries the disks in it,
// so that it plans the same alone.
TEST_F(CliPlanning, AScenariosCatalogueIsFromItsFolderWhereverTheTwinRuns)
{
    fs::create_directories(folder / "sub");
    fs::create_directories(folder / "elsewhere");
    WriteFile("sub/disks.json", R"({"disks": [{"name": "Mine 8TB", "class": "SATA", "raw_gb": 8000,
        "base2_gb": 7450.6, "right_sized_gb": 7300, "price": 150}, {"name": "600GB SAS", "price": 120}]})");
    const std::string byHand =
        WriteFile("sub/by-hand.json", R"({"catalogue": "disks.json", "disk": "all", "need": "50TB"})");
    const CliRun direct = RunCli({"--catalogue", PathOf("sub/disks.json"), "--disk", "all", "--need", "50TB"});
    ASSERT_EQ(direct.status, 0) << direct.out;
    ASSERT_NE(direct.out.find("Mine 8TB"), std::string::npos) << direct.out;

    const fs::path before = fs::current_path();
    std::string saved;
    for (const fs::path& here : {folder, folder / "sub", folder / "elsewhere"}) {
        SCOPED_TRACE(here.u8string());
        fs::current_path(here);
        const std::string relative = fs::relative(fs::u8path(byHand), here).u8string();
        const CliRun run = RunCli({"--scenario", relative});
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(run.out, direct.out);
        // Saved from here, with the catalogue named from here.
        const std::string catalogue = fs::relative(folder / "sub" / "disks.json", here).u8string();
        const std::string target = fs::relative(folder / "sub" / "saved.json", here).u8string();
        const CliRun saving = RunCli({"--catalogue", catalogue, "--disk", "all", "--need", "50TB",
                                      "--save-scenario", target});
        EXPECT_EQ(saving.out, direct.out);
        EXPECT_EQ(JsonAt(ReadFile("sub/saved.json"), "/catalogue"), "\"disks.json\"");
        if (!saved.empty()) {
            EXPECT_EQ(ReadFile("sub/saved.json"), saved) << "the same file from every folder";
        }
        saved = ReadFile("sub/saved.json");
    }
    fs::current_path(before);

    // Mailed alone: the disks inside it plan the same without the catalogue file.
    EXPECT_EQ(JsonAt(saved, "/disks/0/name"), "\"Mine 8TB\"");
    const std::string alone = WriteFile("elsewhere/alone.json", saved);
    fs::remove(folder / "sub" / "disks.json");
    const CliRun mailed = RunCli({"--scenario", alone});
    EXPECT_EQ(mailed.status, 0) << mailed.out;
    EXPECT_EQ(mailed.out, direct.out);
    // A catalogue that is not there is named as the scenario's key, not as an option not typed.
    const CliRun missing = RunCli({"--scenario", byHand});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.out.find("--scenario " + byHand + ": key \"catalogue\": "), std::string::npos)
        << missing.out;
    EXPECT_EQ(missing.out.find("--catalogue"), std::string::npos) << missing.out;
}

// A scenario is read by one rule in every face: a format the program does not write is refused.
TEST_F(CliPlanning, AScenariosFormatIsOneTheProgramWrites)
{
    const std::string xml = WriteFile("xml.json", R"({"format": "xml"})");
    const CliRun refused = RunCli({"--scenario", xml});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.out.find("--scenario " + xml + ": key \"format\": text, csv or json, not \"xml\""),
              std::string::npos)
        << refused.out;
    const CliRun json = RunCli({"--scenario", WriteFile("json.json", R"({"format": "JSON"})")});
    EXPECT_EQ(json.status, 0) << json.out;
    EXPECT_EQ(json.out.front(), '{');
}

#ifndef _WIN32
// Output that cannot be written whole is a failure, not a quiet success.
TEST_F(CliPlanning, AFullDiskIsAFailure)
{
    const std::string command = std::string(ORVENLY_CLI_LAUNCHER) + "'" + ORVENLY_CLI +
                                "' --total 0..99999 > /dev/full 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
}
#endif

} // namespace
