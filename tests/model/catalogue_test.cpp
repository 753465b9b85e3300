#include "model/disk_catalogue.h"

#include <gtest/gtest.h>

namespace orvenly {
namespace {

TEST(DiskCatalogue, HoldsEighteenModelsAsSinglePrecision)
{
    ASSERT_EQ(kDiskCatalogue.size(), 18u);
    EXPECT_EQ(kDiskCatalogue[0].name, "72 GB FC");
    EXPECT_EQ(kDiskCatalogue[1].name, "144GB FC");
    EXPECT_EQ(kDiskCatalogue[17].name, "200GB SSD");
    // 66.4 is held as the float 66.40000153, and the arithmetic starts from that.
    EXPECT_EQ(static_cast<double>(kDiskCatalogue[0].capacities.rightSizedGb), 66.400001525878906);
    // The two 3 TB models differ only in right-sized capacity.
    EXPECT_EQ(kDiskCatalogue[11].capacities.rawGb, kDiskCatalogue[12].capacities.rawGb);
    EXPECT_EQ(kDiskCatalogue[11].capacities.base2Gb, kDiskCatalogue[12].capacities.base2Gb);
    EXPECT_NE(kDiskCatalogue[11].capacities.rightSizedGb, kDiskCatalogue[12].capacities.rightSizedGb);
}

TEST(DiskCatalogue, EveryModelHasTheClassOfItsName)
{
    int counts[4] = {};
    for (const DiskModel& model : kDiskCatalogue) {
        const DiskClass diskClass = DiskClassOf(model.name);
        ASSERT_GE(diskClass, 0) << model.name;
        ASSERT_LE(diskClass, 3) << model.name;
        ++counts[diskClass];
    }
    EXPECT_EQ(counts[kDiskClassSsd], 3);
    EXPECT_EQ(counts[kDiskClassSas], 5);
    EXPECT_EQ(counts[kDiskClassFc], 2);
    EXPECT_EQ(counts[kDiskClassSata], 8);
}

TEST(DiskClassOf, FirstClassWordAnywhereIgnoringCase)
{
    const struct {
        const char* name;
        DiskClass expected;
    } cases[] = {
        {"1.2TB SAS", kDiskClassSas},
        {"500GB SATA", kDiskClassSata},
        {"72 GB FC", kDiskClassFc},
        {"200GB SSD", kDiskClassSsd},
        {"500gb sata", kDiskClassSata},
        {"100gb ssd x441a-r5", kDiskClassSsd},
        {"SATA and SAS", kDiskClassSas},  // the first test decides
        {"xfcx", kDiskClassFc},           // a substring, not a word
        {"", kDiskClassUnknown},
        {"NVMe", kDiskClassUnknown},
        {"\xC3\xA7" "sas", kDiskClassSas},  // other bytes stay as they are
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiskClassOf(c.name), c.expected) << c.name;
}

} // namespace
} // namespace orvenly
