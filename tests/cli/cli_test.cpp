// The command-line twin on its own: defaults, messages, usage errors, the formats, the sweep and
// the list.

#include "tests/cli/CliJson.h"
#include "tests/cli/RunCli.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

int LinesOf(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(Cli, DefaultsPrintTheDialogsFirstResults)
{
    const CliRun run = RunCli({});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "Total Raw Capacity: 1008.00 GB\n"
              "Total Base 2 Capacity: 966.00 GB\n"
              "Total Right Size  Capacity: 929.60 GB\n"
              "Usable Capacity: 363.34 GB\n"
              "NetApp Recommended RG Size Values: Default - 16 , Max - 28 , Min - 3\n"
              "Best RG Size Values Based on Selection: 0 Raid Group(s) of Size 28 and 1 RAID "
              "group of size 10\n");
}

TEST(Cli, BadInputGivesTheMessageAndStatusOne)
{
    const CliRun run = RunCli({"--spares", "2 ", "--wafl-reserve", "x"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Invalid Spare Disks Value");
    EXPECT_NE(run.out.find("Best RG Size Values Based on Selection:\n"), std::string::npos)
        << "the layout line is empty when a count does not parse";
}

TEST(Cli, UsageErrorsGiveStatusTwo)
{
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--raid", "5"}, {"--unit", "PB"}, {"--disk", "8TB NVMe"}, {"--basis", "best"},
             {"--total", "96..12"}, {"--total", "1..x"}, {"--total", ".."},
             {"--total", "0..2000000"}, {"--no-such-option"}, {"stray"}, {"--format", "xml"},
             {"--format", "text", "--total", "3..5"}, {"--format", "json", "--list-disks"}}) {
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.status, 2) << arguments[0] << " " << run.out;
        EXPECT_NE(run.out.find("orvenly-cli"), std::string::npos) << run.out;
    }
}

TEST(Cli, RangeSweepsOneCsvRowPerTotal)
{
    const CliRun run = RunCli({"--total", "12..96", "--disk", "600GB SAS", "--unit", "TB"});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(LinesOf(run.out), 1 + 85);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "Total Disks,Total Raw Capacity,Total Base 2 Capacity,Total Right Size  Capacity,"
              "Usable Capacity,NetApp Recommended RG Size Values,Best RG Size Values Based on "
              "Selection,Message");
    EXPECT_NE(run.out.find("\n24,14.06 TB,13.10 TB,12.82 TB,"), std::string::npos);
    // A row whose counts leave no disks carries the message and the lines.
    const CliRun small = RunCli({"--total", "3..4"});
    EXPECT_NE(small.out.find("\n4,,,,,\"Default - 16 , Max - 28 , Min - 3\",,Invalid Value Total Disks\n"),
              std::string::npos)
        << small.out;
}

TEST(Cli, VersionIsTheProjects)
{
    const CliRun run = RunCli({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "orvenly-cli " ORVENLY_VERSION "\n");
}

TEST(Cli, CsvForOneCalculationIsTheSweepsRow)
{
    for (const char* total : {"14", "4", "2147483647"}) {
        const CliRun one = RunCli({"--format", "csv", "--total", total, "--unit", "TB"});
        const CliRun sweep = RunCli({"--total", std::string(total) + ".." + total, "--unit", "TB"});
        EXPECT_EQ(one.out, sweep.out);
        EXPECT_EQ(LinesOf(one.out), 2);
        EXPECT_EQ(one.status, one.out.find("Invalid") == std::string::npos ? 0 : 1) << one.out;
    }
    // A total that does not read as a number leaves its column empty.
    const CliRun bad = RunCli({"--format", "csv", "--total", "x"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out.substr(bad.out.find('\n') + 1),
              ",,,,,\"Default - 16 , Max - 28 , Min - 3\",,Invalid Total Disks Value\n");
}

// One array with an object per total and per line, each the object that total prints alone.
TEST(Cli, JsonSweepIsOneArrayOfTheSingleObjects)
{
    const std::vector<std::string> common{"--disk", "4TB SATA X477A", "--raid", "4",
                                          "--group-size", "7"};
    std::vector<std::string> arguments = common;
    arguments.insert(arguments.end(), {"--total", "3..40", "--format", "json"});
    const CliRun run = RunCli(arguments);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(LinesOf(run.out), 38 + 2);
    const std::vector<JsonResult> sweep = ParseJsonSweep(run.out);
    ASSERT_EQ(sweep.size(), 38u);
    for (std::size_t i = 0; i < sweep.size(); ++i)
        EXPECT_EQ(sweep[i].totalDisks, 3 + static_cast<int>(i));
    for (int total : {3, 4, 5, 17, 40}) {
        arguments = common;
        arguments.insert(arguments.end(), {"--total", std::to_string(total), "--format", "json"});
        const CliRun one = RunCli(arguments);
        const JsonResult& row = sweep[static_cast<std::size_t>(total - 3)];
        EXPECT_EQ(ParseJsonResult(one.out).canonical, row.canonical) << total;
        EXPECT_EQ(one.status, row.message ? 1 : 0);
    }
}

TEST(Cli, ListsTheCatalogue)
{
    const CliRun run = RunCli({"--list-disks"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(LinesOf(run.out), 1 + 18);
    EXPECT_NE(run.out.find("100GB SSD X442A-R5"), std::string::npos);
}

} // namespace
