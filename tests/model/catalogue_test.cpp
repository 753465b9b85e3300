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
    int counts[kDiskClasses.size()] = {};
    for (const DiskModel& model : kDiskCatalogue) {
        const DiskClass diskClass = DiskClassOf(model.name);
        ASSERT_GE(diskClass, 0) << model.name;
        ASSERT_LT(diskClass, kDiskClassCount) << model.name;
        ++counts[diskClass];
    }
    EXPECT_EQ(counts[kDiskClassSsd], 3);
    EXPECT_EQ(counts[kDiskClassSas], 5);
    EXPECT_EQ(counts[kDiskClassFc], 2);
    EXPECT_EQ(counts[kDiskClassSata], 8);
}

// The class table is the only list of classes: each row's word finds its own row, the ranks
// order the words without a tie, and the constants name the rows they say.
TEST(DiskClasses, OneRowPerClassThatEveryReaderFinds)
{
    const auto order = ClassesByWordRank();
    for (std::size_t rank = 1; rank < order.size(); ++rank)
        EXPECT_LT(kDiskClasses[static_cast<std::size_t>(order[rank - 1])].wordRank,
                  kDiskClasses[static_cast<std::size_t>(order[rank])].wordRank);
    for (DiskClass diskClass = 0; diskClass < kDiskClassCount; ++diskClass) {
        const DiskClassRow& row = kDiskClasses[static_cast<std::size_t>(diskClass)];
        EXPECT_EQ(DiskClassOf(row.word), diskClass) << row.name;
        EXPECT_EQ(ClassNamed(row.name), diskClass);
        EXPECT_EQ(DiskClassRowOf(diskClass), &row);
        EXPECT_GT(row.rebuildMbPerSecond, 0) << row.name;
    }
    EXPECT_EQ(DiskClassRowOf(kDiskClassCount), nullptr);
    EXPECT_EQ(DiskClassRowOf(kDiskClassUnknown), nullptr);
    EXPECT_EQ(kDiskClasses[static_cast<std::size_t>(kDiskClassSsd)].name, "SSD");
    EXPECT_EQ(kDiskClasses[static_cast<std::size_t>(kDiskClassSas)].name, "SAS");
    EXPECT_EQ(kDiskClasses[static_cast<std::size_t>(kDiskClassFc)].name, "FC");
    EXPECT_EQ(kDiskClasses[static_cast<std::size_t>(kDiskClassSata)].name, "SATA");
    EXPECT_EQ(kDiskClasses[static_cast<std::size_t>(kDiskClassSata)].readErrorsPerBit, 1e-15);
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
