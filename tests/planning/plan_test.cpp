// A sweep computes each total from inputs read once; every row must be the row the texts give.

#include "planning/plan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace orvenly::planning {
namespace {

void ExpectSameRow(const PlanRow& swept, const PlanRow& typed)
{
    EXPECT_EQ(swept.totalText, typed.totalText);
    EXPECT_EQ(swept.groupSizeText, typed.groupSizeText);
    EXPECT_EQ(swept.groupSize, typed.groupSize);
    EXPECT_EQ(swept.evaluation.error, typed.evaluation.error);
    EXPECT_EQ(swept.evaluation.totalDisks, typed.evaluation.totalDisks);
    EXPECT_EQ(swept.evaluation.counts.has_value(), typed.evaluation.counts.has_value());
    EXPECT_EQ(swept.shown.status, typed.shown.status);
    EXPECT_EQ(swept.shown.limitsLine, typed.shown.limitsLine);
    EXPECT_EQ(swept.shown.layoutLine, typed.shown.layoutLine);
    EXPECT_EQ(swept.shown.rightSized, typed.shown.rightSized);
    EXPECT_EQ(swept.shown.base2, typed.shown.base2);
    EXPECT_EQ(swept.shown.usable, typed.shown.usable);
    EXPECT_EQ(swept.shown.raw, typed.shown.raw);
    ASSERT_EQ(swept.breakdown.has_value(), typed.breakdown.has_value());
    if (swept.breakdown) {
        EXPECT_EQ(swept.breakdown->capacity.partText, typed.breakdown->capacity.partText);
        EXPECT_EQ(swept.breakdown->disks.parity, typed.breakdown->disks.parity);
    }
    ASSERT_EQ(swept.price.has_value(), typed.price.has_value());
    if (swept.price) {
        EXPECT_EQ(swept.price->total, typed.price->total);
    }
}

TEST(PlanAtTotal, FromInputsReadOnceIsTheRowOfTheTexts)
{
    DiskCatalogue catalogue;
    ASSERT_FALSE(catalogue.Add("own.json", {{"Own SSD", kDiskClassSsd,
                                             DiskCapacities{1788.0f, 1760.5f, 1920.0f}, 250.0}}));
    const struct {
        const char* what;
        void (*change)(PlanInputs&);
    } cases[] = {
        {"defaults", [](PlanInputs&) {}},
        {"RAID 4 in TB, the other basis", [](PlanInputs& inputs) {
             inputs.raidSelection = 1;
             inputs.unitSelection = 1;
             inputs.basisSelection = 1;
         }},
        {"a size written oddly", [](PlanInputs& inputs) { inputs.groupSize = " +09"; }},
        {"a size of zero", [](PlanInputs& inputs) { inputs.groupSize = "0"; }},
        {"a bad reserve", [](PlanInputs& inputs) { inputs.aggregateReserve = "5%"; }},
        {"a bad spare count", [](PlanInputs& inputs) { inputs.spares = ""; }},
        {"negative spares", [](PlanInputs& inputs) { inputs.spares = "-7"; }},
    };
    const std::int32_t totals[] = {-2147483647 - 1, -3, 0, 1, 4, 5, 14, 37, 1000, 16777217,
                                   2147483647};
    for (const auto& c : cases) {
        PlanInputs inputs;
        c.change(inputs);
        for (const DiskModelEntry* disk : {&catalogue.Disks().front(), &catalogue.Disks()[10],
                                           &catalogue.Disks().back()}) {
            const PlanReading reading = ReadPlanInputs(inputs, *disk);
            for (const std::int32_t total : totals) {
                for (const bool withBreakdown : {false, true}) {
                    SCOPED_TRACE(testing::Message() << c.what << ", " << disk->name << ", " << total);
                    ExpectSameRow(PlanAtTotal(reading, total, withBreakdown),
                                  PlanAtTotal(inputs, *disk, std::to_string(total), inputs.groupSize,
                                              withBreakdown));
                }
            }
        }
    }
}

} // namespace
} // namespace orvenly::planning
