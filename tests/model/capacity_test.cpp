#include "model/capacity.h"
#include "model/capacity_chain.h"
#include "model/capacity_text.h"
#include "model/recalculation.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace orvenly {
namespace {

constexpr int k72GbFc = 0;
constexpr int k600GbSas = 4;
constexpr int k900GbSas = 5;
constexpr int k2TbSata = 10;

struct TotalsCase {
    const char* what;
    int disk;
    const char* total;
    const char* spare;
    const char* root;
    int raidSelection;
    const char* groupSize;
    const char* aggregate;
    const char* volume;
    const char* wafl;
    int unitSelection;
    std::int32_t parity;
    std::int32_t data;
    const char* rightSized;
    const char* base2;
    const char* usable;
    const char* raw;
};

// clang-format off
const TotalsCase kTotalsCases[] = {
    {"defaults",              k72GbFc,   "14", "2", "2", 0, "14", "5", "20", "10",  0, 2, 8,   "929.60 GB", "966.00 GB", "363.34 GB", "1008.00 GB"},
    {"defaults in TB",        k72GbFc,   "14", "2", "2", 0, "14", "5", "20", "10",  1, 2, 8,   "0.91 TB", "0.94 TB", "0.35 TB", "0.98 TB"},
    {"one full group + 3",    k600GbSas, "24", "2", "3", 0, "16", "5", "20", "10",  0, 4, 15,  "13123.20 GB", "13411.20 GB", "5610.17 GB", "14400.00 GB"},
    {"the same in TB",        k600GbSas, "24", "2", "3", 0, "16", "5", "20", "10",  1, 4, 15,  "12.82 TB", "13.10 TB", "5.48 TB", "14.06 TB"},
    {"RAID 4 remainder 6",    k2TbSata,  "15", "1", "1", 1, "7",  "5", "20", "10",  0, 2, 11,  "24835.50 GB", "27939.00 GB", "12457.49 GB", "30000.00 GB"},
    {"RAID 4 remainder 1",    k2TbSata,  "17", "1", "1", 1, "7",  "5", "20", "10",  0, 3, 12,  "28146.90 GB", "31664.20 GB", "13589.98 GB", "34000.00 GB"},
    {"28.125 TB ties to even",k900GbSas, "32", "2", "2", 0, "16", "5", "20", "10",  1, 4, 24,  "26.15 TB", "26.19 TB", "13.42 TB", "28.12 TB"},
    {"leftover all parity",   k72GbFc,   "4",  "2", "0", 0, "14", "5", "20", "10",  0, 2, 0,   "265.60 GB", "276.00 GB", "0.00 GB", "288.00 GB"},
    {"WAFL 100",              k72GbFc,   "14", "2", "2", 0, "14", "5", "20", "100", 0, 2, 8,   "929.60 GB", "966.00 GB", "0.00 GB", "1008.00 GB"},
    {"WAFL 150",              k72GbFc,   "14", "2", "2", 0, "14", "5", "20", "150", 0, 2, 8,   "929.60 GB", "966.00 GB", "-201.86 GB", "1008.00 GB"},
    {"WAFL -10",              k72GbFc,   "14", "2", "2", 0, "14", "5", "20", "-10", 0, 2, 8,   "929.60 GB", "966.00 GB", "444.08 GB", "1008.00 GB"},
    {"no reserves",           k72GbFc,   "14", "2", "2", 0, "14", "0", "0",  "0",   0, 2, 8,   "929.60 GB", "966.00 GB", "531.20 GB", "1008.00 GB"},
    {"group size 1",          k72GbFc,   "14", "2", "2", 0, "1",  "5", "20", "10",  0, 20, -10, "929.60 GB", "966.00 GB", "-454.18 GB", "1008.00 GB"},
    {"group size 1, RAID 4",  k72GbFc,   "14", "2", "2", 1, "1",  "5", "20", "10",  0, 10, 0,  "929.60 GB", "966.00 GB", "0.00 GB", "1008.00 GB"},
};
// clang-format on

RecalcInputs InputsOf(const TotalsCase& c)
{
    RecalcInputs inputs = DefaultInputs(c.disk);
    inputs.totalDisks = c.total;
    inputs.spareDisks = c.spare;
    inputs.rootDisks = c.root;
    inputs.raidTypeSelection = c.raidSelection;
    inputs.raidGroupSize = c.groupSize;
    inputs.aggregateReserve = c.aggregate;
    inputs.volumeReserve = c.volume;
    inputs.waflReserve = c.wafl;
    inputs.outputUnitSelection = c.unitSelection;
    return inputs;
}

TEST(CapacityTotals, ShownTextsAndParityForKnownCases)
{
    for (const TotalsCase& c : kTotalsCases) {
        SCOPED_TRACE(c.what);
        const RecalcInputs inputs = InputsOf(c);
        const Evaluation evaluation = Evaluate(inputs);
        ASSERT_FALSE(evaluation.error);
        EXPECT_EQ(evaluation.parity.parityDisks, c.parity);
        EXPECT_EQ(evaluation.parity.dataDisks, c.data);

        const DisplayedResult shown = Present(inputs);
        ASSERT_FALSE(shown.status);
        EXPECT_EQ(shown.rightSized, c.rightSized);
        EXPECT_EQ(shown.base2, c.base2);
        EXPECT_EQ(shown.usable, c.usable);
        EXPECT_EQ(shown.raw, c.raw);
    }
}

TEST(CapacityTotals, WorkedExampleToTheLastBit)
{
    const Evaluation evaluation = Evaluate(DefaultInputs(k72GbFc));
    ASSERT_FALSE(evaluation.error);
    const double rightSized = 66.400001525878906;  // the float 66.4f, exactly
    EXPECT_EQ(evaluation.totals.rightSizedGb, 14 * rightSized);
    EXPECT_EQ(evaluation.totals.rawGb, 1008.0);
    EXPECT_EQ(evaluation.totals.base2Gb, 966.0);
    EXPECT_NEAR(evaluation.totals.usableGb, 363.3407996, 5e-8);
}

TEST(ReserveFactor, WorkedExampleFactors)
{
    EXPECT_EQ(ReserveFactor(5), 0.95f);
    EXPECT_EQ(ReserveFactor(20), 0.8f);
    EXPECT_EQ(ReserveFactor(10), 0.9f);
    EXPECT_EQ(static_cast<double>(ReserveFactor(5)), 0.949999988079071044921875);
    EXPECT_EQ(ReserveFactor(100), 0.0f);
    EXPECT_EQ(ReserveFactor(0), 1.0f);
}

// Over the range where the chain is known to give the nearest float to (100 - p) / 100, check
// that it does, by comparing f * 100 (exact in long double) with 100 - p against both neighbours.
TEST(ReserveFactor, NearestFloatFromMinus5000To5100)
{
    for (std::int32_t p = -5000; p <= 5100; ++p) {
        const float f = ReserveFactor(p);
        const long double target = 100.0L - p;
        const auto error = [&](float candidate) {
            return std::fabs(static_cast<long double>(candidate) * 100.0L - target);
        };
        ASSERT_LE(error(f), error(std::nextafter(f, INFINITY))) << p;
        ASSERT_LE(error(f), error(std::nextafter(f, -INFINITY))) << p;
    }
}

struct ParityCase {
    std::int32_t disks;
    std::int32_t groupSize;
    RaidType raidType;
    ParityCount expected;
};

TEST(CountParity, GroupsRemaindersAndWrapping)
{
    // clang-format off
    const ParityCase cases[] = {
        {10, 14, kRaidDp, {0, 10, 2, 8}},
        {19, 16, kRaidDp, {1, 3, 4, 15}},
        {13, 7, kRaid4, {1, 6, 2, 11}},
        {15, 7, kRaid4, {2, 1, 3, 12}},
        {2, 14, kRaidDp, {0, 2, 2, 0}},
        {10, 1, kRaidDp, {10, 0, 20, -10}},
        {10, 1, kRaid4, {10, 0, 10, 0}},
        // From 2^24 on, the group count follows the single-precision quotient.
        {16777217, 1, kRaidDp, {16777216, 0, 33554432, -16777215}},
        // 2147483647 / 1 rounds to 2^31 in single precision, which wraps to the most negative
        // count; the parity arithmetic wraps with it.
        {2147483647, 1, kRaidDp, {INT32_MIN, 0, 0, 2147483647}},
        {2147483647, 1, kRaid4, {INT32_MIN, 0, INT32_MIN, -1}},
        {2147483647, 2147483647, kRaidDp, {1, 0, 2, 2147483645}},
    };
    // clang-format on
    for (const ParityCase& c : cases) {
        const ParityCount got = CountParity(c.disks, c.groupSize, c.raidType);
        SCOPED_TRACE(testing::Message() << c.disks << " / " << c.groupSize);
        EXPECT_EQ(got.fullGroups, c.expected.fullGroups);
        EXPECT_EQ(got.remainder, c.expected.remainder);
        EXPECT_EQ(got.parityDisks, c.expected.parityDisks);
        EXPECT_EQ(got.dataDisks, c.expected.dataDisks);
    }
}

// Below 2^24 disks the group count is taken as the integer quotient, without the float; it must
// be what the float would have given, most of all just below 2^24, where the margin is least.
TEST(CountParity, IntegerQuotientIsTheFloatQuotientsFloorBelowTwoToThe24)
{
    constexpr std::int32_t kLimit = std::int32_t{1} << 24;
    for (std::int32_t groupSize = 1; groupSize <= 64; ++groupSize) {
        for (std::int32_t disks = kLimit - 4096; disks < kLimit; ++disks) {
            ASSERT_EQ(CountParity(disks, groupSize, kRaidDp).fullGroups,
                      FloatFullGroupsIn<Extended>(disks, groupSize))
                << disks << " / " << groupSize;
        }
    }
    std::mt19937 random(20261226);
    std::uniform_int_distribution<std::int32_t> anyDisks(0, kLimit - 1);
    std::uniform_int_distribution<std::int32_t> anyGroup(1, INT32_MAX);
    for (int sample = 0; sample < 200'000; ++sample) {
        const std::int32_t disks = anyDisks(random);
        const std::int32_t groupSize = sample % 2 == 0 ? anyGroup(random) : 1 + sample % 1000;
        ASSERT_EQ(CountParity(disks, groupSize, kRaid4).fullGroups,
                  FloatFullGroupsIn<Extended>(disks, groupSize))
            << disks << " / " << groupSize;
    }
    // From 2^24 on the two part, and the count follows the float.
    const ParityCount above = CountParity(kLimit + 1, 1, kRaid4);
    EXPECT_EQ(above.fullGroups, FloatFullGroupsIn<Extended>(kLimit + 1, 1));
    EXPECT_NE(above.fullGroups, kLimit + 1);
}

TEST(Wrapping, CountsAtTheEdgesOfThe32BitRange)
{
    RecalcInputs inputs = DefaultInputs(k72GbFc);

    inputs.totalDisks = "2147483647";
    inputs.spareDisks = "-1";
    inputs.rootDisks = "0";
    EXPECT_EQ(Evaluate(inputs).error, InputError::NoDataDisks);

    // Two negative counts wrap all the way round to a positive number of disks.
    inputs.spareDisks = "-2147483648";
    inputs.rootDisks = "-2147483648";
    inputs.raidGroupSize = "1";
    Evaluation wrapped = Evaluate(inputs);
    ASSERT_FALSE(wrapped.error);
    EXPECT_EQ(wrapped.parity.fullGroups, INT32_MIN);
    EXPECT_EQ(wrapped.parity.dataDisks, 2147483647);

    inputs.totalDisks = "-2147483648";
    inputs.spareDisks = "1";
    inputs.rootDisks = "0";
    inputs.raidGroupSize = "14";
    const DisplayedResult shown = Present(inputs);
    ASSERT_FALSE(shown.status);
    EXPECT_EQ(shown.raw, "-154618822656.00 GB");

    EXPECT_NEAR(ReserveFactor(INT32_MIN), 21474837.48, 2.0);
    EXPECT_NEAR(ReserveFactor(INT32_MAX), -21474835.47, 2.0);
}

TEST(FormatCapacity, FixedTwoDecimalsTiesToEvenOnTheExactDouble)
{
    const struct {
        double value;
        OutputUnit unit;
        const char* expected;
    } cases[] = {
        {28800.0, OutputUnit::Tb, "28.12 TB"},  // exactly 28.125 TB
        {0.125, OutputUnit::Gb, "0.12 GB"},
        {0.375, OutputUnit::Gb, "0.38 GB"},
        {2.675, OutputUnit::Gb, "2.67 GB"},  // the double is just below 2.675
        {1.005, OutputUnit::Gb, "1.00 GB"},
        {0.005, OutputUnit::Gb, "0.01 GB"},
        {-0.125, OutputUnit::Gb, "-0.12 GB"},
        {-0.0, OutputUnit::Gb, "-0.00 GB"},
        {12345678.125, OutputUnit::Gb, "12345678.12 GB"},
        {1e20, OutputUnit::Gb, "100000000000000000000.00 GB"},
        {929.6000213623046875, OutputUnit::Gb, "929.60 GB"},
        {929.6000213623046875, OutputUnit::Tb, "0.91 TB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCapacity(c.value, c.unit), c.expected) << c.value;
}

TEST(FormatCapacity, IgnoresADecimalCommaLocale)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // As the C library names it on Linux and as the Windows C runtime does.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_ALL, "German_Germany.1252") == nullptr)
        GTEST_SKIP() << "no decimal-comma locale on this machine";
    const std::string text = FormatCapacity(929.6000213623046875, OutputUnit::Gb);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(text, "929.60 GB");
}

} // namespace
} // namespace orvenly
