// The hardware extended type (x87 long double) and the portable software one must give the
// same totals, factors and group counts bit for bit, and the fast two-decimal formatter the same
// text as the standard library's exact one.

#include "model/capacity_chain.h"
#include "model/decimal_text.h"
#include "model/disk_catalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace orvenly {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the differential test compares against x87 long double");

constexpr int kSamples = 1'000'000;

std::uint64_t BitsOf(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::uint32_t BitsOf(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Counts and percentages: the edges of the 32-bit range and of the float quotient, typical
// values, and uniformly random ones.
class Inputs
{
public:
    std::int32_t Count()
    {
        static constexpr std::int32_t kEdges[] = {
            INT32_MIN, INT32_MIN + 1, -16777217, -5000, -1, 0, 1, 2, 3, 14, 100, 5100,
            16777215, 16777216, 16777217, 33554433, INT32_MAX - 1, INT32_MAX,
        };
        switch (random() % 4) {
        case 0: return kEdges[random() % std::size(kEdges)];
        case 1: return static_cast<std::int32_t>(random() % 2001) - 1000;
        default: return static_cast<std::int32_t>(static_cast<std::uint32_t>(random()));
        }
    }

    std::int32_t Positive()
    {
        const std::int32_t count = Count();
        return count > 0 ? count : static_cast<std::int32_t>(random() % INT32_MAX) + 1;
    }

    float Capacity()
    {
        if (random() % 2 == 0)
            return kDiskCatalogue[random() % kDiskCatalogue.size()].capacities.rightSizedGb;
        // Any finite float, by its bits.
        float value = 0;
        do {
            const auto bits = static_cast<std::uint32_t>(random());
            std::memcpy(&value, &bits, sizeof value);
        } while (!std::isfinite(value));
        return value;
    }

    double AnyDouble()
    {
        if (random() % 2 == 0)
            return static_cast<double>(static_cast<std::int64_t>(random() % 2000000001) - 1000000000) / 1000.0 +
                   static_cast<double>(random() % 8) / 8000.0;
        double value = 0;
        do {
            const std::uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
        } while (!std::isfinite(value) || std::fabs(value) > 1e25);
        return value;
    }

private:
    std::mt19937_64 random{20261222};
};

TEST(Differential, HardwareAndSoftwareExtendedAgreeBitForBit)
{
    Inputs inputs;
    int compared = 0;
    for (int sample = 0; sample < kSamples; ++sample) {
        const std::int32_t total = inputs.Count();
        const std::int32_t data = inputs.Count();
        const DiskCapacities disk{inputs.Capacity(), inputs.Capacity(), inputs.Capacity()};
        const Reserves reserves{inputs.Count(), inputs.Count(), inputs.Count()};

        const CapacityTotals hard = ComputeTotalsIn<long double>(total, data, disk, reserves);
        const CapacityTotals soft = ComputeTotalsIn<SoftExtended>(total, data, disk, reserves);
        ASSERT_EQ(BitsOf(hard.rawGb), BitsOf(soft.rawGb)) << sample;
        ASSERT_EQ(BitsOf(hard.base2Gb), BitsOf(soft.base2Gb)) << sample;
        ASSERT_EQ(BitsOf(hard.rightSizedGb), BitsOf(soft.rightSizedGb)) << sample;
        ASSERT_EQ(BitsOf(hard.usableGb), BitsOf(soft.usableGb))
            << sample << ": " << data << " x " << disk.rightSizedGb << " reserves "
            << reserves.aggregatePercent << ", " << reserves.volumePercent << ", "
            << reserves.waflPercent;

        const std::int32_t percent = inputs.Count();
        ASSERT_EQ(BitsOf(ReserveFactorIn<long double>(percent)),
                  BitsOf(ReserveFactorIn<SoftExtended>(percent)))
            << percent;

        const std::int32_t disks = inputs.Positive();
        const std::int32_t groupSize = inputs.Positive();
        const RaidType raidType = sample % 2 == 0 ? kRaidDp : kRaid4;
        const ParityCount hardParity = CountParityIn<long double>(disks, groupSize, raidType);
        const ParityCount softParity = CountParityIn<SoftExtended>(disks, groupSize, raidType);
        ASSERT_EQ(hardParity.fullGroups, softParity.fullGroups) << disks << " / " << groupSize;
        ASSERT_EQ(hardParity.dataDisks, softParity.dataDisks) << disks << " / " << groupSize;
        // Small counts take the integer quotient; the float one must agree there too.
        ASSERT_EQ(FloatFullGroupsIn<long double>(disks, groupSize),
                  FloatFullGroupsIn<SoftExtended>(disks, groupSize))
            << disks << " / " << groupSize;
        ++compared;
    }
    EXPECT_EQ(compared, kSamples);
    std::printf("compared %d random and boundary samples\n", compared);
}

TEST(Differential, FastTwoDecimalsMatchesTheExactFormatter)
{
    Inputs inputs;
    const double edges[] = {0.0, -0.0, 0.005, 0.015, 0.125, 0.375, 2.675, 28.125, -28.125,
                            1e-300, -1e-300, 9e16, 9.2e16, 1e25, -1e25};
    std::string fast, exact;
    const auto check = [&](double value) {
        fast.clear();
        exact.clear();
        AppendTwoDecimals(fast, value);
        AppendTwoDecimalsPortable(exact, value);
        ASSERT_EQ(fast, exact) << value;
    };
    for (double value : edges)
        check(value);
    for (int sample = 0; sample < kSamples; ++sample)
        check(inputs.AnyDouble());
}

} // namespace
} // namespace orvenly
