// The command-line twin shows exactly what the dialog shows for the same inputs, as text and as
// JSON.

#include "tests/cli/CliJson.h"
#include "tests/dialog/DialogFixture.h"
#include "tests/cli/RunCli.h"

#include "model/parse_count.h"

#include <charconv>
#include <cstdio>
#include <vector>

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
    {13, "2147483647", "0", "0", 0, "20", "0", "0", "-2147483648", 0, 0},
    {3, "1x", "2", "2", 0, "14", "20", "5", "10", 0, 0},
    {2, "30", "2", "2", 0, "14", "20", "5", "10", 1, 0},
    {0, "20", "2", "2", 0, "14", "20", "5", "10", 0, 1},
};
// clang-format on

std::string Line(const char* caption, const std::string& text)
{
    return std::string(caption) + ":" + (text.empty() ? "" : " " + text) + "\n";
}

// What the dialog shows, read from its controls.
struct Shown {
    bool totals;
    std::string raw, base2, rightSize, usable; // when the totals are shown
    std::string status;                        // when they are not
    std::string limits, layout;
};

// "929.60" as the shortest JSON number of the same value writes it: "929.6", "14400.0".
std::string ShortestDigits(std::string digits)
{
    while (digits.back() == '0' && digits[digits.size() - 2] != '.')
        digits.pop_back();
    return digits;
}

// Up to 15 significant digits a decimal survives the trip through a double unchanged.
bool SurvivesADouble(const std::string& digits)
{
    const std::size_t first = digits.find_first_not_of("-0.");
    return first == std::string::npos ||
           digits.size() - first - (digits.find('.') > first ? 1 : 0) <= 15;
}

void ExpectCapacity(const std::optional<JsonCapacity>& field, const std::string& shown,
                    const std::string& raw)
{
    ASSERT_TRUE(field) << shown;
    EXPECT_EQ(field->text, shown);
    const std::string digits = shown.substr(0, shown.find(' '));
    double number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The number the text shows, not the unrounded value behind it.
    EXPECT_EQ(field->value, number) << shown;
    if (SurvivesADouble(digits)) {
        EXPECT_NE(raw.find("\"value\": " + ShortestDigits(digits) + ",\n"), std::string::npos)
            << shown << " is not written with its digits";
    }
    EXPECT_EQ(field->unit, shown.substr(shown.find(' ') + 1));
}

// The numbers written into one of the dialog's line formats.
std::string Printed(const char* format, std::optional<std::int32_t> a, std::optional<std::int32_t> b,
                    std::optional<std::int32_t> c = 0)
{
    if (!a || !b || !c)
        return "a number is missing";
    char text[128];
    std::snprintf(text, sizeof text, format, *a, *b, *c);
    return text;
}

// The JSON object carries the dialog's texts, and its numbers are the ones those texts show;
// after them, the disk model and the RAID-group size it used.
void ExpectJsonShows(const CliRun& run, const Shown& shown, const char* total,
                     const std::string& disk, const char* groupSize)
{
    const JsonResult json = ParseJsonResult(run.out);
    EXPECT_EQ(json.fields,
              (std::vector<std::string>{"total_disks", "total_raw_capacity", "total_base2_capacity",
                                        "total_right_size_capacity", "usable_capacity",
                                        "recommended_rg_sizes", "best_rg_sizes", "message",
                                        "disk", "raid_group_size"}));
    EXPECT_EQ(json.totalDisks, orvenly::ParseCount(total)) << total;
    EXPECT_EQ(json.disk, disk);
    const std::optional<std::int32_t> size = orvenly::ParseCount(groupSize);
    EXPECT_EQ(json.raidGroupSize, size && *size > 0 ? size : std::nullopt) << groupSize;

    if (shown.totals) {
        ExpectCapacity(json.raw, shown.raw, run.out);
        ExpectCapacity(json.base2, shown.base2, run.out);
        ExpectCapacity(json.rightSized, shown.rightSize, run.out);
        ExpectCapacity(json.usable, shown.usable, run.out);
        EXPECT_FALSE(json.message);
    } else {
        EXPECT_FALSE(json.raw || json.base2 || json.rightSized || json.usable);
        EXPECT_EQ(json.message, shown.status);
    }

    EXPECT_EQ(json.limitsText, shown.limits);
    if (shown.limits.empty()) {
        EXPECT_FALSE(json.defaultSize || json.maxSize || json.minSize);
    } else {
        EXPECT_EQ(Printed("Default - %d , Max - %d , Min - %d", json.defaultSize, json.maxSize,
                          json.minSize),
                  shown.limits);
    }

    EXPECT_EQ(json.layoutText, shown.layout);
    if (shown.layout.empty() || shown.layout == "Invalid input") {
        EXPECT_FALSE(json.groups || json.groupSize || json.extraGroupSize);
    } else if (!json.extraGroupSize) {
        EXPECT_EQ(Printed("%d Raid Group(s) of Size %d", json.groups, json.groupSize), shown.layout);
    } else {
        EXPECT_EQ(Printed("%d Raid Group(s) of Size %d and 1 RAID group of size %d", json.groups,
                          json.groupSize, json.extraGroupSize),
                  shown.layout);
    }
}

TEST_F(CliTwinTest, SameTextsForTheSameInputs)
{
    for (const TwinCase& c : kCases) {
        Pick(ids::cbDiskSizeTypes, c.disk);
        Pick(ids::cbRaidGroupType, c.raid);
        Pick(ids::cbOutputUnitFormat, c.unit);
        Pick(ids::cbOutputBasedOn, c.basis);
        Edit(ids::txtTotalDisks, c.total);
        Edit(ids::txtSpareDisksToStartWith, c.spares);
        Edit(ids::txtDisksToAllocated, c.root);
        Edit(ids::txtRaidGroupSize, c.groupSize);
        Edit(ids::txtVolumeReserve, c.volume);
        Edit(ids::txtAggregateReserve, c.aggregate);
        Edit(ids::txtOtherReserve, c.wafl);

        Shown shown{ResultsShown(), {}, {}, {}, {}, {}, LabelOf(ids::lbNetAppRecommendedStatus),
                    LabelOf(ids::lbBestRaidGroupSizesBasedOnSelection)};
        std::string dialogShows;
        if (shown.totals) {
            shown.raw = TextOf(ids::txtTotalRawCapacity);
            shown.base2 = TextOf(ids::txtTotalBase2Capacity);
            shown.rightSize = TextOf(ids::txtTotalRightSizeCapacity);
            shown.usable = TextOf(ids::txtUsableCapacity);
            dialogShows = Line("Total Raw Capacity", shown.raw) +
                          Line("Total Base 2 Capacity", shown.base2) +
                          Line("Total Right Size  Capacity", shown.rightSize) +
                          Line("Usable Capacity", shown.usable);
        } else {
            shown.status = LabelOf(ids::lbStatus);
            dialogShows = shown.status + "\n";
        }
        dialogShows += Line("NetApp Recommended RG Size Values", shown.limits) +
                       Line("Best RG Size Values Based on Selection", shown.layout);

        const std::vector<std::string> arguments{
            "--disk", Choice(ids::cbDiskSizeTypes)->GetStringSelection().utf8_string(),
            "--total", c.total, "--spares", c.spares, "--root", c.root,
            "--raid", c.raid == 0 ? "dp" : "4", "--group-size", c.groupSize,
            "--volume-reserve", c.volume, "--aggregate-reserve", c.aggregate,
            "--wafl-reserve", c.wafl, "--unit", c.unit == 0 ? "GB" : "TB",
            "--basis", c.basis == 0 ? "optimal" : "recommended",
        };
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.out, dialogShows);
        EXPECT_EQ(run.status, shown.totals ? 0 : 1);

        std::vector<std::string> asJson = arguments;
        asJson.insert(asJson.end(), {"--format", "json"});
        const CliRun json = RunCli(asJson);
        EXPECT_EQ(json.status, shown.totals ? 0 : 1);
        SCOPED_TRACE(json.out);
        ExpectJsonShows(json, shown, c.total, arguments[1], c.groupSize);
    }
}

} // namespace
