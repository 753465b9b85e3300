// Disks needed for a target, against brute force: every total from 1 up to the answer is tried
// with the dialog's own calculation, and the answer must be the first that reaches the target.

#include "planning/disks_needed.h"
#include "planning/plan.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <string>

namespace orvenly::planning {
namespace {

// The first total from 1 to `limit` whose calculation, as the dialog runs it, reaches the
// amount without a count wrapping; 0 if none.
std::int64_t BruteForce(const NeedQuery& query, const Amount& amount, std::int64_t limit)
{
    for (std::int64_t total = 1; total <= limit; ++total) {
        const std::int64_t disks = total - query.spareDisks - query.rootDisks;
        if (disks < 1 || disks > INT32_MAX)
            continue;
        const std::optional<std::int32_t> data =
            DataDisksWithoutWrap(query, static_cast<std::int32_t>(disks));
        if (data && Reaches(ComputeTotals(static_cast<std::int32_t>(total), *data, query.disk,
                                          query.reserves).usableGb,
                            amount))
            return total;
    }
    return 0;
}

NeedQuery Query(std::size_t disk, RaidType raid, std::int32_t groupSize, std::int32_t spares = 2,
                std::int32_t root = 2, Reserves reserves = {5, 20, 10})
{
    NeedQuery query;
    query.spareDisks = spares;
    query.rootDisks = root;
    query.raidGroupSize = groupSize;
    query.raidType = raid;
    query.disk = kDiskCatalogue[disk].capacities;
    query.reserves = reserves;
    return query;
}

// Trying tens of millions of totals one by one takes seconds with the hardware's extended type
// and minutes with the software one; where the software type computes, the longest brute-force
// runs are left to the trees that have both (the differential test shows the two agree).
#if defined(ORVENLY_PORTABLE_EXTENDED) && ORVENLY_PORTABLE_EXTENDED
constexpr std::int64_t kLongestBruteForce = 10'000'000;
#else
constexpr std::int64_t kLongestBruteForce = INT32_MAX;
#endif

constexpr std::size_t k72GbFc = 0;
constexpr std::size_t k600GbSas = 4;
constexpr std::size_t k2TbSata = 10;
constexpr std::size_t k4TbSata = 13;
constexpr std::size_t k200GbSsd = 17;

TEST(DisksNeeded, IsTheFirstTotalThatReachesTheTarget)
{
    NeedQuery ownDisk = Query(k4TbSata, kRaidDp, 20);
    ownDisk.disk = {16763.8f, 16704.0f, 18000.0f};  // a current 18 TB drive
    const struct {
        const char* what;
        NeedQuery query;
        const char* amount;
    } rows[] = {
        {"the dialog's defaults give exactly this", Query(k72GbFc, kRaidDp, 14), "363.34"},
        {"a cent more", Query(k72GbFc, kRaidDp, 14), "363.35"},
        {"a TB target", Query(k72GbFc, kRaidDp, 14), "1 TB"},
        {"SAS, groups of 16, 3 root disks", Query(k600GbSas, kRaidDp, 16, 2, 3), "5610.17"},
        {"RAID 4, groups of 7", Query(k2TbSata, kRaid4, 7, 1, 1), "10 TB"},
        {"a disk of one's own", ownDisk, "100 TB"},
        {"negative spares", Query(k200GbSsd, kRaidDp, 23, -5, 0), "2 TB"},
        {"groups larger than the disks", Query(k72GbFc, kRaidDp, 5000), "100"},
        {"groups of 3, the smallest that carries data", Query(k72GbFc, kRaidDp, 3), "1000"},
        // A reserve over 100 % makes the factor negative: RAID-DP groups of 1, whose data disks
        // are negative, give a positive usable capacity.
        {"reserve over 100 with groups of 1", Query(k72GbFc, kRaidDp, 1, 2, 2, {5, 150, 10}), "100"},
        // Past 2^24 disks the group count is rounded to single precision; RAID 4 groups of one
        // then keep a data disk now and then.
        {"RAID 4 groups of one past 2^24", Query(k72GbFc, kRaid4, 1), "1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const Amount amount = *ParseAmount(row.amount, OutputUnit::Gb);
        const NeedAnswer answer = FindDisksNeeded(row.query, amount, OutputUnit::Gb);
        ASSERT_TRUE(answer.totalDisks) << answer.unreachable;
        if (*answer.totalDisks > kLongestBruteForce)
            continue;
        EXPECT_EQ(BruteForce(row.query, amount, *answer.totalDisks), *answer.totalDisks);
    }
}

// Beyond 2^25 disks in groups of 20 the group count can round up, and the usable capacity then
// falls when one disk is added. A target at the top of such a fall is met there, not later.
TEST(DisksNeeded, FindsTheFirstTotalWhereUsableCapacityIsNotMonotone)
{
    if (kLongestBruteForce < (std::int64_t{1} << 26))
        GTEST_SKIP() << "the brute force over 2^25 totals is left to the hardware extended type";
    const NeedQuery query = Query(k4TbSata, kRaidDp, 20);
    const auto usable = [&](std::int64_t total) {
        const auto data = DataDisksWithoutWrap(query, static_cast<std::int32_t>(total - 4));
        return ComputeTotals(static_cast<std::int32_t>(total), *data, query.disk, query.reserves).usableGb;
    };
    std::int64_t peak = (std::int64_t{1} << 25) + 4;
    while (usable(peak + 1) >= usable(peak))
        ++peak;
    // The peak's exact value, so that the target is met at the peak itself.
    char digits[128];
    const auto written = std::to_chars(digits, digits + sizeof digits, usable(peak),
                                       std::chars_format::fixed, 60);
    const Amount amount = *ParseAmount(std::string(digits, written.ptr), OutputUnit::Gb);

    const NeedAnswer answer = FindDisksNeeded(query, amount, OutputUnit::Gb);
    ASSERT_TRUE(answer.totalDisks);
    EXPECT_LE(*answer.totalDisks, peak);
    EXPECT_EQ(BruteForce(query, amount, *answer.totalDisks), *answer.totalDisks);
    EXPECT_LT(answer.rangesVisited, 2000) << "the search should not scan";
}

TEST(DisksNeeded, SaysWhyNoTotalReachesTheTarget)
{
    const struct {
        NeedQuery query;
        const char* amount;
        const char* reason;
    } rows[] = {
        {Query(k72GbFc, kRaidDp, 14, 2, 2, {5, 20, 100}), "1",
         "No number of disks gives usable capacity: a WAFL Reserve of 100 % leaves none."},
        {Query(k72GbFc, kRaidDp, 1), "1",
         "No total up to 2,147,483,647 disks reaches 1 GB usable without a count wrapping: with "
         "RAID-DP and a RAID-group size of 1 the data disks never come to the 1 it needs."},
        // Rounding keeps at most 64 data disks in these layouts, fewer than 10 TB needs.
        {Query(k72GbFc, kRaidDp, 2), "10 TB",
         "No total up to 2,147,483,647 disks reaches 10 TB usable without a count wrapping: with "
         "RAID-DP and a RAID-group size of 2 the data disks never come to the 226 it needs."},
        {Query(k72GbFc, kRaid4, 1), "10 TB",
         "No total up to 2,147,483,647 disks reaches 10 TB usable without a count wrapping: with "
         "RAID 4 and a RAID-group size of 1 the data disks never come to the 226 it needs."},
        {Query(k72GbFc, kRaidDp, 14), "1000000000000000 TB",
         "No total up to 2,147,483,647 disks reaches 1000000000000000 TB usable: the most any "
         "number of data disks gives is 97533553173.04 GB."},
        // With a factor below zero the data disks must be fewer than none, which groups of 14
        // never leave.
        {Query(k72GbFc, kRaidDp, 14, 2, 2, {5, 150, 10}), "1",
         "No total up to 2,147,483,647 disks reaches 1 GB usable without a count wrapping: with "
         "RAID-DP and a RAID-group size of 14 the data disks never come to the -1 it needs."},
        {Query(k72GbFc, kRaidDp, 14, 2147483647, 1), "1",
         "No total up to 2,147,483,647 disks reaches 1 GB usable: 2,147,483,647 spare and 1 "
         "root-volume disks leave no disk for RAID groups."},
    };
    for (const auto& row : rows) {
        const Amount amount = *ParseAmount(row.amount, OutputUnit::Gb);
        const NeedAnswer answer = FindDisksNeeded(row.query, amount, OutputUnit::Gb);
        EXPECT_FALSE(answer.totalDisks) << row.amount;
        EXPECT_EQ(answer.unreachable, row.reason);
    }
}

// "best" is the size that needs fewest disks of all the class's sizes, ties going to more usable
// capacity, then to the size nearer the default, then to the smaller.
TEST(DisksNeeded, BestGroupSizeIsTheBestOfTryingEverySize)
{
    const DiskCatalogue catalogue;
    for (const char* target : {"100 TB", "7 TB", "512 GB"}) {
        for (int raid : {0, 1}) {
            for (const DiskModelEntry& disk : catalogue.Disks()) {
                PlanInputs inputs;
                inputs.need = ParseAmount(target, OutputUnit::Gb);
                inputs.raidSelection = raid;
                inputs.groupSizeChoice = GroupSizeChoice::Best;
                const PlanRow best = Plan(inputs, disk);
                ASSERT_TRUE(HasResult(best)) << disk.name;

                RaidGroupLimits limits{};
                ASSERT_TRUE(LookUpRaidGroupLimits(disk.diskClass, raid, limits));
                std::int32_t bestSize = 0, bestTotal = 0;
                double bestUsable = 0;
                for (std::int32_t size = limits.minSize; size <= limits.maxSize; ++size) {
                    inputs.groupSizeChoice = GroupSizeChoice::Given;
                    inputs.groupSize = std::to_string(size);
                    const PlanRow row = Plan(inputs, disk);
                    if (!HasResult(row))
                        continue;
                    const std::int32_t total = row.evaluation.counts->totalDisks;
                    const double usable = row.evaluation.totals.usableGb;
                    const auto distance = [&](std::int32_t s) { return std::abs(s - limits.defaultSize); };
                    if (bestSize == 0 || total < bestTotal ||
                        (total == bestTotal && usable > bestUsable) ||
                        (total == bestTotal && usable == bestUsable && distance(size) < distance(bestSize))) {
                        bestSize = size;
                        bestTotal = total;
                        bestUsable = usable;
                    }
                }
                EXPECT_EQ(best.groupSize, bestSize) << disk.name << " " << target << " raid " << raid;
                EXPECT_EQ(best.evaluation.counts->totalDisks, bestTotal) << disk.name;
            }
        }
    }
}

} // namespace
} // namespace orvenly::planning
