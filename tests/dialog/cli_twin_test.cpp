// The command-line twin shows exactly what the dialog shows for the same inputs.

#include "DialogFixture.h"
#include "RunCli.h"

namespace {

using CliTwinTest = DialogFixture;

struct TwinCase {
    int disk;
    const char* total;
    const char* spares;
    const char* root;
    int raid;   // selection: 0 RAID-DP, 1 RAID 4
    const char* groupSize;
    const char* volume;
    const char* aggregate;
    const char* wafl;
    int unit;   // 0 GB, 1 TB
    int basis;  // 0 optimal, 1 recommended
};

// clang-format off
const TwinCase kCases[] = {
    {0, "14", "2", "2", 0, "14", "20", "5", "10", 0, 0},
    {4, "24", "2", "3", 0, "16", "20", "5", "10", 1, 0},
    {10, "17", "1", "1", 1, "7", "20", "5", "10", 0, 1},
    {5, "32", "2", "2", 0, "16", "20", "5", "10", 1, 1},
    {17, "100", "2", "2", 0, "23", "0", "0", "0", 0, 1},
    {10, "14", "2", "2", 1, "7", "20", "5", "10", 0, 1},
    {0, " +14", "2", "2", 0, "1", "20", "5", "150", 0, 0},
    {0, "4", "2", "2", 0, "14", "20", "5", "10", 0, 0},
    {0, "14", "2", "2", 0, "", "20", "5", "10", 0, 0},
    {0, "14", "x", "2", 0, "14", "20", "5", "10", 0, 0},
    {0, "2147483647", "-1", "0", 0, "14", "20", "5", "10", 0, 0},
};
// clang-format on

std::string Line(const char* caption, const std::string& text)
{
    return std::string(caption) + ":" + (text.empty() ? "" : " " + text) + "\n";
}

TEST_F(CliTwinTest, SameTextsForTheSameInputs)
{
    for (const TwinCase& c : kCases) {
        Pick(ids::kDiskSizeTypes, c.disk);
        Pick(ids::kRaidGroupType, c.raid);
        Pick(ids::kOutputUnitFormat, c.unit);
        Pick(ids::kOutputBasedOn, c.basis);
        Edit(ids::kTotalDisks, c.total);
        Edit(ids::kSpareDisks, c.spares);
        Edit(ids::kRootDisks, c.root);
        Edit(ids::kRaidGroupSize, c.groupSize);
        Edit(ids::kVolumeReserve, c.volume);
        Edit(ids::kAggregateReserve, c.aggregate);
        Edit(ids::kWaflReserve, c.wafl);

        std::string dialogShows;
        if (ResultsShown()) {
            dialogShows = Line("Total Raw Capacity", TextOf(ids::kRaw)) +
                          Line("Total Base 2 Capacity", TextOf(ids::kBase2)) +
                          Line("Total Right Size  Capacity", TextOf(ids::kRightSize)) +
                          Line("Usable Capacity", TextOf(ids::kUsable));
        } else {
            dialogShows = LabelOf(ids::kStatus) + "\n";
        }
        dialogShows += Line("NetApp Recommended RG Size Values", LabelOf(ids::kRecommended)) +
                       Line("Best RG Size Values Based on Selection", LabelOf(ids::kBestSizes));

        const CliRun run = RunCli({
            "--disk", Choice(ids::kDiskSizeTypes)->GetStringSelection().utf8_string(),
            "--total", c.total, "--spares", c.spares, "--root", c.root,
            "--raid", c.raid == 0 ? "dp" : "4", "--group-size", c.groupSize,
            "--volume-reserve", c.volume, "--aggregate-reserve", c.aggregate,
            "--wafl-reserve", c.wafl, "--unit", c.unit == 0 ? "GB" : "TB",
            "--basis", c.basis == 0 ? "optimal" : "recommended",
        });
        EXPECT_EQ(run.out, dialogShows);
        EXPECT_EQ(run.status, ResultsShown() ? 0 : 1);
    }
}

} // namespace
